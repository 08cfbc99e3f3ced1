#!/usr/bin/env bash
# Writes to standard output a long script for timing the asset and character
# scans on many distinct names: LINES lines (default 100000), cycling through
# a "show" of a known character with a new expression, a new sound effect,
# a new music track and a new background, so that every scan's list of names
# already seen keeps growing. Every eighth line repeats an earlier name.
# The character "m" must be in the name lists of the run.
#
# Usage: make_asset_heavy_script.sh [LINES] > assets.rpy
set -eu
lines=${1:-100000}
awk -v total="$lines" 'BEGIN {
  for (n = 0; n < total; n++) {
    k = (n % 8 == 7) ? int(n / 16) : n
    if (n % 4 == 0) print "show m face" k
    else if (n % 4 == 1) print "play sound sfx" k
    else if (n % 4 == 2) print "play music track" k
    else print "scene bg room" k
  }
}'

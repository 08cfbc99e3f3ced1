#!/usr/bin/env bash
# Writes to standard output a long script for timing the converter on the
# lines that look ahead: LINES lines (default 100000), of which every fifth
# is a "show" of a known character and no line starts with "with", so each
# "show" would search to the end of the script if it searched at all; every
# fiftieth group is a "menu:" block of three choices closed by a label.
# The characters "m" and "e" must be in the name lists of the run.
#
# Usage: make_stage_heavy_script.sh [LINES] > heavy.rpy
set -eu
lines=${1:-100000}
awk -v total="$lines" 'BEGIN {
  n = 0
  while (n < total) {
    if (n % 500 == 250) {
      print "menu:"
      print "    m \"Which way?\""
      print "    \"Left\":"
      print "        jump left"
      print "    \"Right\":"
      print "        jump right"
      print "label ch_after" n ":"
      n += 7
      continue
    }
    if (n % 5 == 0) print "show m happy at left"
    else if (n % 5 == 1) print "m \"Line " n ".\""
    else if (n % 5 == 2) print "play sound door"
    else if (n % 5 == 3) print "hide e"
    else print "scene bg room"
    n++
  }
}'

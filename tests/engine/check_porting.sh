#!/usr/bin/env bash
# Follows the README's porting steps on a copy of the Ren'Py-layout example
# game (scriptfold --init, then scriptfold --renpy --report) and checks the
# port with the README's check command, scripts/check-port: every module and
# the label index run in the engine stand-in, with every asset an entry uses
# declared or preloaded, and every path of the story ends. Every speaker and
# every shown tag must be known after --init: no "unknown speaker" and no
# show passing through. The fifth step writes the engine's folder
# (scriptfold --renpy --assets engine), which must hold every asset.
#
# Usage: check_porting.sh LUA SCRIPTFOLD EXAMPLE_DIR [MODULE SED_SCRIPT]
#   MODULE      a module of the port that SED_SCRIPT changes before it is
#               checked: the check's own test, which must then fail
set -euo pipefail
lua=$1
scriptfold=$2
example=$3
fault_module=${4:-}
fault_script=${5:-}
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -a "$example/game" "$work/"

(cd "$work" && "$scriptfold" --init >/dev/null)
if ! (cd "$work" && "$scriptfold" --renpy --report >"$work/report.txt" 2>"$work/warnings.txt"); then
  echo "scriptfold --renpy --report failed:"
  cat "$work/report.txt" "$work/warnings.txt"
  exit 1
fi
if grep -E "unknown speaker|is no short name \(list it" "$work/warnings.txt"; then
  echo "a speaker or a shown tag is still unknown after --init"
  exit 1
fi
if ! (cd "$work" && "$scriptfold" --renpy --assets engine >"$work/assets.txt" 2>&1); then
  echo "scriptfold --renpy --assets engine failed:"
  cat "$work/assets.txt"
  exit 1
fi
if [ -n "$fault_module" ]; then
  cp "$work/output/$fault_module" "$work/unchanged.lua"
  sed -i -e "$fault_script" "$work/output/$fault_module"
  if cmp -s "$work/unchanged.lua" "$work/output/$fault_module"; then
    echo "the fault was not injected: $fault_script changes nothing in $fault_module"
    exit 2
  fi
fi
LUA=$lua exec "$here/../../scripts/check-port" --assets "$work/engine" "$work"

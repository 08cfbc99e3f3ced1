#!/usr/bin/env bash
# Follows the README's porting steps on a copy of the Ren'Py-layout example
# game (scriptfold --init, then scriptfold --renpy --report) and runs every
# module and the label index in the engine stand-in, with every asset an
# entry uses declared or preloaded. Every speaker and every shown tag must be
# known after --init: no "unknown speaker" and no show passing through.
#
# Usage: check_porting.sh LUA SCRIPTFOLD EXAMPLE_DIR
set -euo pipefail
lua=$1
scriptfold=$2
example=$3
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
if grep -E "unknown speaker|passes through as a plain step" "$work/warnings.txt"; then
  echo "a speaker or a shown tag is still unknown after --init"
  exit 1
fi
mapfile -t files < <(cd "$work/output" && ls -- *.lua)
exec "$lua" "$here/check_scriptfold.lua" --assets "$work/output" "${files[@]}"

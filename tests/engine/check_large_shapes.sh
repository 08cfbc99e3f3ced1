#!/usr/bin/env bash
# Runs both converters on the large shapes (tests/support/large_shapes.h),
# with --verify and in both layouts, and every module, label index and
# output.lua they write in the engine stand-in: a decision past Lua's bound
# on arguments, a table built in parts and labels past the bound on
# functions must give the engine what the plain forms would. A test.py
# nested deeper than Lua's parser takes must write no output.lua, with a
# warning and status 1.
#
# Usage: check_large_shapes.sh LUA SCRIPTFOLD BLOCKWALKER LARGE_SHAPES
set -euo pipefail
lua=$1
scriptfold=$2
blockwalker=$3
large_shapes=$4
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$large_shapes" "$work"
for layout in "" --renpy; do
  rm -f "$work"/game/output/*
  if ! (cd "$work/game" && "$scriptfold" --verify $layout >"$work/console.txt" 2>"$work/warnings.txt"); then
    echo "scriptfold --verify $layout failed:"
    tail -5 "$work/console.txt" "$work/warnings.txt"
    exit 1
  fi
  mapfile -t files < <(cd "$work/game/output" && ls -- *.lua | grep -v '^LabelIndex.lua$')
  "$lua" "$here/check_scriptfold.lua" "$work/game/output" "${files[@]}" LabelIndex.lua
done
for folder in "$work"/testpy/*/; do
  name=$(basename "$folder")
  status=0
  (cd "$folder" && "$blockwalker" >"$work/console.txt" 2>"$work/warnings.txt") || status=$?
  if [[ $name == if-blocks-* ]]; then
    if [ "$status" -ne 1 ] || [ -e "$folder/output.lua" ] || ! grep -q "^test.py:[0-9]*: warning: 'if' block nested" "$work/warnings.txt"; then
      echo "$name: expected no output.lua, a warning and status 1 (status $status)"
      exit 1
    fi
  elif [ "$status" -ne 0 ]; then
    echo "$name: blockwalker failed with status $status"
    cat "$work/console.txt" "$work/warnings.txt"
    exit 1
  else
    "$lua" "$here/check_blockwalker.lua" "$folder/output.lua"
  fi
done
echo "large shapes: every file loads and runs"

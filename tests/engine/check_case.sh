#!/usr/bin/env bash
# Checks the expected output files of one scriptfold end-to-end case in the
# engine stand-in. A module whose script got a "will not load" warning in the
# case's expected standard error must be refused by Lua instead, so that the
# warnings and the engine agree.
#
# Usage: check_case.sh LUA CASE_DIR
set -euo pipefail
lua=$1
case_dir=$2
here=$(cd "$(dirname "$0")" && pwd)
output="$case_dir/expected/files/output"

options=()
if [ -f "$case_dir/expected/stderr" ]; then
  # "PATH:LINE: warning: ... will not load" names the script; its module is
  # the file name without blanks, with ".lua" appended and ".rpy" removed.
  while IFS= read -r script; do
    module=$(basename "$script" | tr -d '[:space:]')
    module="${module}.lua"
    options+=(--refuse "${module//.rpy/}")
  done < <(grep 'will not load$' "$case_dir/expected/stderr" | sed -E 's/(:[0-9]+)?: warning: .*//' | sort -u)

  # A label that scriptfold warned no script defines may be missing from the index.
  while IFS= read -r label; do
    options+=(--missing "$label")
  done < <(sed -nE "s/.* to '(.*)', which no (script of the batch|label of the script) defines.*/\1/p" \
             "$case_dir/expected/stderr")
fi

mapfile -t files < <(cd "$output" && ls)
exec "$lua" "$here/check_scriptfold.lua" "${options[@]}" "$output" "${files[@]}"

#!/usr/bin/env bash
# Plays a Ren'Py game ported by scriptfold --renpy on every path and
# compares the lines shown with what Ren'Py shows for the same choices: the
# reference comes from Ren'Py's own reading of the scripts
# (renpy_reference.py), the port is played in the engine stand-in
# (player.lua). The game is first set up with scriptfold --init.
#
# Usage: check_flow.sh LUA PYTHON SCRIPTFOLD GAME_DIR [MODULE SED_SCRIPT]
#   PYTHON      a Python 3 that imports Debian's python3-renpy
#   MODULE      a module of the port that SED_SCRIPT changes before it is
#               played: the check's own test, which must then fail
set -euo pipefail
lua=$1
python=$2
scriptfold=$3
game=$4
fault_module=${5:-}
fault_script=${6:-}
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -a "$game/game" "$work/"
(cd "$work" && "$scriptfold" --init >/dev/null 2>&1)
if ! (cd "$work" && "$scriptfold" --renpy >"$work/console.txt" 2>"$work/warnings.txt"); then
  echo "scriptfold --renpy failed:"
  cat "$work/console.txt" "$work/warnings.txt"
  exit 1
fi
(cd "$work" && "$python" "$here/renpy_reference.py" .) >"$work/reference.txt"
if [ -n "$fault_module" ]; then
  cp "$work/output/$fault_module" "$work/unchanged.lua"
  sed -i -e "$fault_script" "$work/output/$fault_module"
  if cmp -s "$work/unchanged.lua" "$work/output/$fault_module"; then
    echo "the fault was not injected: $fault_script changes nothing in $fault_module"
    exit 2
  fi
fi

paths=0
faults=0
expected=""
choices=""
compare() {
  local actual
  # shellcheck disable=SC2086
  actual=$("$lua" "$here/player.lua" "$work/output" $choices) || { echo "path $choices: the player failed"; faults=$((faults + 1)); return; }
  if [ "$actual" != "$expected" ]; then
    echo "path $choices: the port shows other lines than Ren'Py:"
    diff <(printf '%s\n' "$expected") <(printf '%s\n' "$actual") || true
    faults=$((faults + 1))
  fi
  paths=$((paths + 1))
}
while IFS= read -r line; do
  case "$line" in
    "path: "*|"path:")
      choices=${line#path:}
      expected="" ;;
    "(end)")
      expected+="(end)"
      compare ;;
    *)
      expected+="$line"$'\n' ;;
  esac
done <"$work/reference.txt"

if [ "$paths" -eq 0 ]; then
  echo "the reference found no path through the game"
  exit 1
fi
echo "$paths path(s) played, $faults differ from Ren'Py"
[ "$faults" -eq 0 ]

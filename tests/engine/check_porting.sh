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
# Usage: check_porting.sh LUA SCRIPTFOLD EXAMPLE_DIR [--game SCRIPT SED_SCRIPT]
#                         [--engine FILE FROM] [--accept LABEL] [--play CHOICES]
#                         [--stage] [MODULE SED_SCRIPT]
#   --game      SED_SCRIPT changes the game's SCRIPT (under game/) first
#   --engine    FILE of the engine's folder is then replaced by the game
#               folder's file FROM, or removed when FROM is -: the check's
#               own test, which must then fail
#   --accept    LABEL is listed in the game folder's unreachable-ok.txt
#   --play      check-port plays this path alone (choice numbers, spaced)
#   --stage     and shows its stage between the lines
#   MODULE      a module of the port that SED_SCRIPT changes before it is
#               checked: the check's own test, which must then fail
set -euo pipefail
lua=$1
scriptfold=$2
example=$3
shift 3
game_script=
game_sed=
engine_file=
engine_from=
accept=
play=
stage=
while [ $# -gt 0 ] && [[ $1 == --* ]]; do
  case $1 in
    --game) game_script=$2 game_sed=$3; shift 3 ;;
    --engine) engine_file=$2 engine_from=$3; shift 3 ;;
    --accept) accept=$2; shift 2 ;;
    --play) play=$2; shift 2 ;;
    --stage) stage=--stage; shift ;;
    *) echo "unknown option $1"; exit 2 ;;
  esac
done
fault_module=${1:-}
fault_script=${2:-}
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work" "$work.unchanged"' EXIT
cp -a "$example/game" "$work/"
if [ -n "$game_script" ]; then
  cp "$work/game/$game_script" "$work.unchanged"
  sed -i -e "$game_sed" "$work/game/$game_script"
  if cmp -s "$work.unchanged" "$work/game/$game_script"; then
    echo "the game was not changed: $game_sed changes nothing in $game_script"
    exit 2
  fi
fi
if [ -n "$accept" ]; then printf '# cut off on purpose\n%s\n' "$accept" >"$work/unreachable-ok.txt"; fi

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
if [ -n "$engine_file" ]; then
  if [ ! -f "$work/engine/$engine_file" ]; then
    echo "the engine's folder holds no $engine_file to replace"
    exit 2
  fi
  rm "$work/engine/$engine_file"
  if [ "$engine_from" != - ]; then cp "$work/$engine_from" "$work/engine/$engine_file"; fi
fi
if [ -n "$fault_module" ]; then
  cp "$work/output/$fault_module" "$work/unchanged.lua"
  sed -i -e "$fault_script" "$work/output/$fault_module"
  if cmp -s "$work/unchanged.lua" "$work/output/$fault_module"; then
    echo "the fault was not injected: $fault_script changes nothing in $fault_module"
    exit 2
  fi
fi
# shellcheck disable=SC2086
LUA=$lua exec "$here/../../scripts/check-port" --assets "$work/engine" $stage "$work" $play

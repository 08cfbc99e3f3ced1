#!/usr/bin/env bash
# Writes the seeds of the fuzz targets from the example game and the
# end-to-end cases: run as `fuzz/make_seeds.sh examples fuzz/corpus` to
# refresh the corpus's seeds.
#
# Usage: make_seeds.sh EXAMPLES_DIR OUT_DIR
# OUT_DIR/script gets one seed per script, seed-NAME for NAME.rpy (the two
# name lists in front, each after a byte with its length), OUT_DIR/blockwalker
# the example test.py as seed-example, and OUT_DIR/whole_run one seed per
# converting end-to-end case of scriptfold, seed-CASE (laid out as
# fuzz/whole_run_fuzz.cpp reads it).
set -euo pipefail
examples=$1
out=$2
cases=$(dirname "$0")/../tests/e2e/scriptfold
mkdir -p "$out/script" "$out/blockwalker" "$out/whole_run"

# Gives the byte whose value is $1 (0 to 255).
byte() { printf "\\$(printf '%03o' "$1")"; }

short=$(grep -v '^//' "$examples/charnames.txt")
display=$(grep -v '^//' "$examples/charnames_fixed.txt")
while IFS= read -r -d '' script; do
  {
    byte "$(printf '%s' "$short" | wc -c)"
    byte "$(printf '%s' "$display" | wc -c)"
    printf '%s%s' "$short" "$display"
    cat "$script"
  } > "$out/script/seed-$(basename "$script" .rpy)"
done < <(find "$examples/game" -name '*.rpy' -print0 | sort -z)
cp "$examples/test.py" "$out/blockwalker/seed-example"

# The paths a whole-run script may have, in the order of kScriptPaths in
# fuzz/whole_run_fuzz.cpp; a case's script of another path takes e.rpy or f.rpy.
paths=("a.rpy" "game/a.rpy" "tl/french/a.rpy" "b.rpy" "game/script.rpy" "game/other.rpy" "chapter1/intro.rpy"
  "chapter2/day2.rpy" "LabelIndex.rpy" "labelindex.rpy" "Flow.rpy" "flow.rpy" "my script.rpy"
  "game/chapters/market.rpy" "bad.rpy" "x.lua" "c" "-x.rpy" "d.lua.rpy" "game/chapters/tower.rpy"
  "game/definitions.rpy" "s.rpy" "menus.rpy" "game/b.rpy" "Game/a.rpy" "a.RPY" "e.rpy" "f.rpy" "game/c.rpy"
  "chapter1/day2.rpy" "stage.rpy" "tl/french/script.rpy")

# Gives the index of path $1 in `paths`, or $2 when it is not there.
slot() {
  local k
  for k in "${!paths[@]}"; do
    if [ "${paths[$k]}" = "$1" ]; then echo "$k"; return; fi
  done
  echo "$2"
}

# Gives a file of the case $1: from its input/, else from its input_from folder.
case_file() {
  if [ -e "$1/input/$2" ]; then echo "$1/input/$2"
  elif [ -f "$1/input_from" ]; then echo "$1/$(cat "$1/input_from")/$2"
  else echo "$1/input/$2"; fi
}

# Gives the bytes of file $1 as a chunk (a byte with its length first), or
# an empty chunk when there is no such file.
chunk() {
  if [ -f "$1" ]; then byte "$(wc -c < "$1")"; cat "$1"; else byte 0; fi
}

# Writes the whole-run seed of case $1 to $2: its options, name lists and
# up to four listed scripts that exist, each line as it is; the list's other
# lines (comments, missing scripts) go in front of the scripts' lines.
whole_run_seed() {
  local case=$1 options=128 graph=0 listed=() extra="" line path argument
  local -a arguments=()
  [ -f "$case/args" ] && mapfile -t arguments < "$case/args"
  for argument in "${arguments[@]}"; do
    case $argument in
      --renpy) options=$((options | 1)) ;;
      --verify) options=$((options | 2)) ;;
      --report) options=$((options | 4)) ;;
      --graph) graph=2 ;;
      -*|story.dot) ;;
      *) [ ${#listed[@]} -eq 0 ] && listed+=("$argument") ;;
    esac
  done
  [ -f "$(case_file "$case" charnames.txt)" ] || options=$((options | 16))
  [ -f "$(case_file "$case" charnames_fixed.txt)" ] || options=$((options | 32))
  [ -d "$(case_file "$case" game/images)" ] && graph=$((graph | 8))
  if [ ${#listed[@]} -eq 0 ]; then
    while IFS= read -r line || [ -n "$line" ]; do
      path=${line%$'\r'}
      if [ -f "$(case_file "$case" "$path")" ] && [ ${#listed[@]} -lt 4 ] && [ "${path:0:2}" != "//" ]; then
        listed+=("$path")
      else
        extra+="$line"$'\n'
      fi
    done < "$(case_file "$case" scriptfiles.txt)"
  fi
  {
    byte "$options"
    byte "$graph"
    chunk "$(case_file "$case" charnames.txt)"
    chunk "$(case_file "$case" charnames_fixed.txt)"
    byte "$(printf '%s' "$extra" | wc -c)"
    printf '%s' "$extra"
    byte $((${#listed[@]} - 1))
    local k=0
    for path in "${listed[@]}"; do
      byte "$(slot "$path" $((26 + k)))"
      local -a lines=()
      mapfile -t lines < "$(case_file "$case" "$path")"
      byte ${#lines[@]}
      # Every line is a raw line (a byte from 0xC0 on, then its bytes).
      for line in "${lines[@]}"; do printf '\377%s\n' "$line"; done
      k=$((k + 1))
    done
  } > "$2"
}

for case in "$cases"/*/; do
  name=$(basename "$case")
  # The cases that convert a small game in batch mode, or one script that can be listed.
  case $name in
    batch-failures|batch-label-index|bom-crlf-latin1-names|menus|mended-module|renpy-example|renpy-flow|renpy-losses|stale-modules|stage_commands)
      whole_run_seed "${case%/}" "$out/whole_run/seed-$name" ;;
  esac
done

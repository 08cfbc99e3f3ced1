#!/usr/bin/env bash
# Writes the seeds of both fuzz targets from the example game: run as
# `fuzz/make_seeds.sh examples fuzz/corpus` to refresh the corpus's seeds.
#
# Usage: make_seeds.sh EXAMPLES_DIR OUT_DIR
# OUT_DIR/script gets one seed per script, seed-NAME for NAME.rpy (the two
# name lists in front, each after a byte with its length), OUT_DIR/blockwalker
# the example test.py as seed-example.
set -euo pipefail
examples=$1
out=$2
mkdir -p "$out/script" "$out/blockwalker"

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

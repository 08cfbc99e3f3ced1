#!/usr/bin/env bash
# Builds the fuzz targets with clang, replays the corpus kept in the
# repository (fuzz/corpus/TARGET: the seeds of the example game and the
# end-to-end cases, and every past finding) and the large shapes (written by
# the large_shapes tool: a menu of 1,000 choices, a label of 200,000 lines,
# 10,000 labels, a 1 MB line, brackets and blocks hundreds deep), each input
# once, then fuzzes each target for a bounded time starting from those. The
# two pipeline targets load what they make with Lua's parser; the whole-run
# target runs scriptfold itself over a small game and judges what it leaves
# with Lua. Fails on any crash, leak, sanitizer report, module or label index
# that Lua refuses, or input that takes over a second. A kept input that
# fails is named; an input that fuzzing found is left under
# build/fuzz/artifacts/.
#
# Usage: fuzz/run.sh [SECONDS]   fuzz each target for SECONDS (default 60),
#                                 from what earlier runs added and a new seed
#        fuzz/run.sh --runs N     fuzz each target for N inputs from the kept
#                                 corpus alone, with a fixed seed: the same
#                                 inputs on every machine, so that a run that
#                                 passed here passes in CI
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/fuzz
if [ "${1:-}" = --runs ]; then
  [ -n "${2:-}" ] || { echo "usage: fuzz/run.sh --runs N" >&2; exit 2; }
  bound=(-runs="$2" -seed=1)
  what="$2 inputs, seed 1"
  fresh=true
else
  bound=(-max_total_time="${1:-60}")
  what="${1:-60}s"
  fresh=false
fi

CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSCRIPTFOLD_TESTS=OFF -DSCRIPTFOLD_FUZZ=ON >/dev/null
cmake --build "$build" -j2 --target script_pipeline_fuzz blockwalker_fuzz whole_run_fuzz large_shapes
rm -rf "$build/seeds"
"$build/fuzz/large_shapes" "$build/seeds"

limits=(-timeout=1 -rss_limit_mb=2048)
status=0
for target in script_pipeline_fuzz:script blockwalker_fuzz:blockwalker whole_run_fuzz:whole_run; do
  fuzzer=${target%%:*}
  name=${target##*:}
  kept=fuzz/corpus/$name
  # The whole-run target works in folders of its own: the places it writes
  # to are named in full.
  corpus=$PWD/$build/corpus/$name  # what fuzzing adds; the kept corpus is only read
  if $fresh; then
    corpus=$PWD/$build/corpus-fixed/$name
    rm -rf "$corpus"
  fi
  artifacts=$PWD/$build/artifacts/$name/
  mkdir -p "$corpus" "$artifacts"

  seeds=$build/seeds/$name  # the large shapes, made anew by every run (none for whole runs)
  mkdir -p "$seeds"

  # The kept inputs with the fuzzing's limits; the large shapes, which take
  # seconds each under the sanitizers, with room for their size.
  replayed=true
  for set in "$kept:${limits[*]}" "$seeds:-timeout=300 -rss_limit_mb=8192"; do
    folder=${set%%:*}
    inputs=("$folder"/*)
    [ -e "${inputs[0]}" ] || continue
    echo "== replay $fuzzer (${#inputs[@]} inputs of $folder)"
    # shellcheck disable=SC2086
    if ! "$build/fuzz/$fuzzer" ${set#*:} -artifact_prefix="$artifacts" "${inputs[@]}" \
         >"$build/$fuzzer.replay.log" 2>&1; then
      failing=$(grep '^Running: ' "$build/$fuzzer.replay.log" | tail -1 | cut -d' ' -f2-)
      echo "$fuzzer fails on $failing (replay it: $build/fuzz/$fuzzer $failing):"
      grep -v '^"' "$build/$fuzzer.replay.log" | tail -40
      replayed=false
      break
    fi
  done
  if ! $replayed; then
    status=1
    continue
  fi

  echo "== fuzz $fuzzer ($what)"
  if ! "$build/fuzz/$fuzzer" "${limits[@]}" "${bound[@]}" -max_len=20000 \
       -print_final_stats=1 -artifact_prefix="$artifacts" "$corpus" "$kept" "$seeds" \
       >"$build/$fuzzer.log" 2>&1; then
    echo "$fuzzer found a fault; the input is in $artifacts:"
    grep -v '^"' "$build/$fuzzer.log" | tail -40
    status=1
  else
    grep -E '^stat::number_of_executed_units' "$build/$fuzzer.log" || true
  fi
done
exit $status

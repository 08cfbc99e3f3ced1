#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a bounded time on a
# corpus seeded from the example game. Fails on any crash, leak, sanitizer
# report, module that does not load without a warning saying so, or input
# that takes over a second.
#
# Usage: fuzz/run.sh [SECONDS]   (default 60 per target)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=build/fuzz

CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSCRIPTFOLD_TESTS=OFF -DSCRIPTFOLD_FUZZ=ON >/dev/null
cmake --build "$build" -j2 --target script_pipeline_fuzz blockwalker_fuzz

rm -rf "$build/seeds"
bash fuzz/make_seeds.sh examples "$build/seeds"
status=0
for target in script_pipeline_fuzz:script blockwalker_fuzz:blockwalker; do
  fuzzer=${target%%:*}
  seeds=${target##*:}
  corpus="$build/corpus/$seeds"
  artifacts="$build/artifacts/$seeds/"
  mkdir -p "$corpus" "$artifacts"
  echo "== fuzz $fuzzer (${seconds}s)"
  if ! "$build/fuzz/$fuzzer" -max_total_time="$seconds" -timeout=1 -rss_limit_mb=2048 -max_len=20000 \
       -print_final_stats=1 -artifact_prefix="$artifacts" "$corpus" "$build/seeds/$seeds" \
       >"$build/$fuzzer.log" 2>&1; then
    echo "$fuzzer found a fault; the input is in $artifacts:"
    grep -v '^"' "$build/$fuzzer.log" | tail -40
    status=1
  else
    grep -E '^stat::number_of_executed_units' "$build/$fuzzer.log" || true
  fi
done
exit $status

#!/usr/bin/env bash
# Runs one fuzzer from its committed seeds for a number of seconds. New inputs go to a scratch corpus, never
# into the sources; a finding is kept there as crash-*, to be added to the seeds once fixed.
#   run_fuzzer.sh FUZZER SEEDS SCRATCH SECONDS [more libFuzzer options]
set -euo pipefail
fuzzer=$1 seeds=$2 scratch=$3 seconds=$4
shift 4
mkdir -p "$scratch/corpus"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
exec "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 -print_final_stats=1 \
  -artifact_prefix="$scratch/" "$@" "$scratch/corpus" "$seeds"

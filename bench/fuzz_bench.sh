#!/usr/bin/env bash
# Runs every fuzzer for as long as asked, from its seeds and what earlier runs found, and reports each one's
# executions, coverage and findings.
#   bench/fuzz_bench.sh BUILD_DIR [SECONDS_EACH=300] [JOBS=1]
set -euo pipefail
build=$(cd "$1" && pwd)
seconds=${2:-300}
jobs=${3:-1}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
status=0
for target in settingsfile settingscodec referral commandline; do
  fuzzer=$build/tests/fuzz/fuzz_$target
  [ -x "$fuzzer" ] || { echo "no $fuzzer: configure with clang and libFuzzer installed" >&2 && exit 1; }
  scratch=$build/fuzz-bench/$target
  log=$scratch.log
  mkdir -p "$scratch"
  parallel=() && [ "$jobs" -gt 1 ] && parallel=(-jobs="$jobs" -workers="$jobs")
  # Parallel jobs write their logs to the current folder: the scratch one.
  (cd "$scratch" && bash "$here/tests/fuzz/run_fuzzer.sh" "$fuzzer" "$here/tests/fuzz/corpus/$target" "$scratch" \
    "$seconds" "${parallel[@]}" >"$log" 2>&1) || status=1
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | awk '{s += $2} END {print s + 0}')
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1 | cut -d' ' -f2)
  ft=$(grep -o 'ft: [0-9]*' "$log" | tail -n 1 | cut -d' ' -f2)
  found=$(find "$scratch" -maxdepth 1 -name 'crash-*' -o -maxdepth 1 -name 'leak-*' -o -maxdepth 1 -name 'timeout-*' | wc -l)
  printf '%-14s %10s execs in %ss  cov %s  ft %s  corpus %s  findings %s\n' "$target" "$runs" "$seconds" \
    "${cov:-?}" "${ft:-?}" "$(find "$scratch/corpus" -type f | wc -l)" "$found"
done
exit $status

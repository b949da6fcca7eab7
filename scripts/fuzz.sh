#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in their own tree (build-fuzz) and runs
# each for a short, bounded time from its seed corpus. A crash, a sanitizer report,
# a time-out, running out of memory or one allocation past the malloc limit fails the script; the input that did it is
# kept under build-fuzz/fuzz-artifacts/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=$top/build-fuzz

CXX=clang++ "$top/scripts/build.sh" "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DTW_WERROR=ON -DTW_FUZZ=ON -DTW_TESTS=OFF -DTW_BENCH=OFF -DTW_LINE_TABLES=ON -- fuzzers

mkdir -p "$dir/fuzz-artifacts"
for fuzzer in "$dir"/fuzz/bin/fuzz_*; do
  name=${fuzzer##*/fuzz_}
  # New inputs go to the build tree; the seeds in the source tree stay as they are.
  mkdir -p "$dir/fuzz-corpus/$name"
  echo "Fuzzing $name"
  # The framings hold at most a line of what comes, however much that is: no
  # single allocation comes near the malloc limit.
  "$fuzzer" -max_total_time=30 -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=64 -max_len=4096 \
    -print_final_stats=1 \
    -artifact_prefix="$dir/fuzz-artifacts/$name-" "$dir/fuzz-corpus/$name" "$top/fuzz/corpus/$name"
done

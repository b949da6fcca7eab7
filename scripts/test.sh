#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in a normal build,
# once under AddressSanitizer and UndefinedBehaviorSanitizer, then the fuzzers
# for a short, bounded time. Each phase's wall time is printed at the end, also
# when a phase fails.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
# Most server tests wait on their servers rather than on a core.
test_jobs=$((jobs * 2))

phases=()
report() {
  local status=$?
  if [[ ${#phases[@]} -gt 0 ]]; then
    echo
    echo "Phase times:"
    printf '  %s\n' "${phases[@]}"
  fi
  return $status
}
trap report EXIT

phase() { # name, command...
  local name=$1 start=$SECONDS
  shift
  "$@"
  phases+=("$(printf '%-18s %4d s' "$name" $((SECONDS - start)))")
}

phase install "$top/scripts/deps.sh" test

# Both trees compile their libraries in batches of sources, one translation
# unit each, and each test suite as one: a batch reads the Qt headers and the
# layer's own large headers once. Batches of 24 cost about 40 % less than
# batches of 8 and still leave two cores enough to build side by side.
unity=(-DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=24)

phase build "$top/scripts/build.sh" "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTW_WERROR=ON -DTW_LINE_TABLES=ON \
  "${unity[@]}"
phase tests ctest --test-dir "$top/build" --output-on-failure -j "$test_jobs"

phase "sanitizer build" "$top/scripts/build.sh" "$top/build-asan" -DCMAKE_BUILD_TYPE=Debug -DTW_WERROR=ON \
  -DTW_SANITIZE=ON -DTW_BENCH=OFF -DTW_LINE_TABLES=ON "${unity[@]}"
phase "sanitizer tests" ctest --test-dir "$top/build-asan" --output-on-failure -j "$test_jobs"

phase fuzzers "$top/scripts/fuzz.sh"

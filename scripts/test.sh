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

source "$top/scripts/tree-options.sh"

phase build "$top/scripts/build.sh" "$top/build" "${release[@]}"
# The trees build in unity batches, which hide a source that leans on what a
# batch-mate includes: what changed since the last such check passed (or, the
# first time, what the branch changed) is compiled alone as well.
phase "sources alone" python3 "$top/scripts/compile-alone.py" "$top/build" -j "$jobs" \
  --stamp "${XDG_CACHE_HOME:-$HOME/.cache}/tarnwell-checks/compiled-alone"
phase tests ctest --test-dir "$top/build" --output-on-failure -j "$test_jobs"

phase "sanitizer build" "$top/scripts/build.sh" "$top/build-asan" -DCMAKE_BUILD_TYPE=Debug -DTW_WERROR=ON \
  -DTW_SANITIZE=ON -DTW_BENCH=OFF -DTW_LINE_TABLES=ON "${unity[@]}"
phase "sanitizer tests" ctest --test-dir "$top/build-asan" --output-on-failure -j "$test_jobs"

phase fuzzers "$top/scripts/fuzz.sh"

#!/usr/bin/env bash
# Installs what is missing, builds the program alone (no tests, no benchmarks)
# in its own tree and starts it.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
source "$top/scripts/tree-options.sh"
"$top/scripts/deps.sh"
"$top/scripts/build.sh" "$top/build-run" "${release[@]}" -DTW_TESTS=OFF -DTW_BENCH=OFF -- tarnwell
exec "$top/build-run/bin/tarnwell" "$@"

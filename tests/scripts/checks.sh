# What the script checks share, sourced by each after its `set -uo pipefail`:
# the source tree as top, a work folder removed at the end, check() to count a
# result and report to end with the counts and the status.
top=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
passed=0

check() { # name, expected, actual
  if [[ $2 == "$3" ]]; then
    passed=$((passed + 1))
  else
    echo "FAIL: $1: expected '$2', got '$3'"
    failures=$((failures + 1))
  fi
}

report() {
  echo "$passed passed, $failures failed"
  [[ $failures -eq 0 ]]
}

# What the script checks share, sourced by each: the source tree ($top), a
# work folder removed at the end ($work), `check NAME EXPECTED ACTUAL`, and
# `checks_end`, which tells the tally and ends with the outcome.
set -uo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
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

checks_end() {
  echo "$passed passed, $failures failed"
  [[ $failures -eq 0 ]]
}

#!/usr/bin/env bash
# Runs a command while the machine is kept busy, as other builds on a shared
# machine keep it: FACTOR busy processes per core, at the command's own
# priority. Prints the load on the way. Exits with the command's status.
#
#   tests/scripts/under-load.sh 5 ctest --test-dir build -L 'display|servers' -j 4
set -u
if [ $# -lt 2 ]; then
  echo "usage: $0 FACTOR COMMAND [ARGUMENTS...]" >&2
  exit 2
fi
factor=$1
shift
cores=$(nproc)
busy=()
# shellcheck disable=SC2317 # called by the trap
stop() { kill "${busy[@]}" 2> /dev/null; wait "${busy[@]}" 2> /dev/null; }
trap stop EXIT
for _ in $(seq $((cores * factor))); do
  bash -c 'while :; do :; done' &
  busy+=($!)
done
echo "under load: ${#busy[@]} busy processes on $cores cores; $(cut -d' ' -f1-3 /proc/loadavg)"
"$@"
status=$?
echo "load at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
exit $status

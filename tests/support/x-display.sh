#!/bin/sh
# Runs a command on an X display of its own, as a user's desktop shows the
# program: a virtual X server on a free display number with a window manager
# that frames the windows. Both are stopped when the command ends, however it
# ends. Usage: x-display.sh COMMAND...
set -eu
work=$(mktemp -d)
server=
manager=
stop() {
    status=$?
    trap - EXIT HUP INT TERM
    for pid in $manager $server; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
    exit "$status"
}
trap stop EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# The server picks the free display number and writes it once it accepts
# clients; if it fails, the pipe closes with nothing written.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
number=
read -r number <"$work/display" || true
if [ -z "$number" ]; then
    echo "x-display.sh: Xvfb did not start:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi
export DISPLAY=":$number" QT_QPA_PLATFORM=xcb

# The window manager runs its start-up command once it manages the screen.
openbox --sm-disable --startup "touch $work/managing" 2>"$work/openbox.log" &
manager=$!
while [ ! -e "$work/managing" ]; do
    if ! kill -0 "$manager" 2>/dev/null; then
        echo "x-display.sh: openbox did not start:" >&2
        cat "$work/openbox.log" >&2
        exit 1
    fi
    sleep 0.05
done

"$@"

#!/bin/sh
# Runs a test with HOME and the XDG folders in a fresh folder of its own, so no
# test reads or writes the real home. Usage: isolated-home.sh HOME COMMAND...
set -eu
home=$1
shift
rm -rf "$home"
mkdir -p "$home/.config" "$home/.cache" "$home/.local/share" "$home/Documents" "$home/runtime"
chmod 700 "$home/runtime"
export HOME="$home"
export XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" XDG_DATA_HOME="$home/.local/share"
export XDG_RUNTIME_DIR="$home/runtime"
cd "$home"
exec "$@"

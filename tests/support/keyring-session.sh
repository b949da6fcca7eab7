#!/bin/sh
# Runs a test's phases one after another in a D-Bus session of their own, with
# a keyring daemon whose login collection is unlocked by a test password, as
# two runs of the program on one desktop would find it.
# Usage: keyring-session.sh SUITE TEST PHASE...
set -eu
exec dbus-run-session -- sh -c '
  printf testpw | gnome-keyring-daemon --unlock --replace --components=secrets >/dev/null
  suite=$1 test=$2
  shift 2
  for phase in "$@"; do
    "$suite" "$test" "$phase"
  done
' keyring-session "$@"

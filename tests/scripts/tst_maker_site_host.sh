#!/usr/bin/env bash
# Checks the build setting of the maker's site: configured trees compile the
# application layer with the host they were given, the default one when none
# is, and a value that is no host name stops the configuration. Nothing is
# compiled.
source "$(dirname "$0")/checks.sh"

# The host the application layer's sources are compiled with, or the
# configuration's last words when it failed.
configured_host() { # tree, cmake options...
  local tree=$work/$1
  shift
  if ! cmake -S "$top" -B "$tree" -G Ninja "$@" > "$tree.log" 2>&1; then
    grep -o 'TW_MAKER_SITE_HOST is no host name' "$tree.log" | head -n 1
    return
  fi
  grep -A 3 '^build src/app/CMakeFiles/tw_app.dir/' "$tree/build.ninja" \
    | grep -o 'TW_MAKER_SITE_HOST=\\"[^\\]*\\"' | sort -u | sed 's/.*=\\"\(.*\)\\"/\1/'
}

while IFS='|' read -r name option expected; do
  # shellcheck disable=SC2086 # the table's option is one word or none
  check "$name" "$expected" "$(configured_host "${name// /-}" $option)"
done <<'TABLE'
default|-UTW_MAKER_SITE_HOST|corvane.example
a host name|-DTW_MAKER_SITE_HOST=updates.example.org|updates.example.org
an address|-DTW_MAKER_SITE_HOST=192.0.2.7|192.0.2.7
a path|-DTW_MAKER_SITE_HOST=example.org/x|TW_MAKER_SITE_HOST is no host name
a quote|-DTW_MAKER_SITE_HOST=a"b|TW_MAKER_SITE_HOST is no host name
TABLE

checks_end

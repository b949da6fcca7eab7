#!/usr/bin/env bash
# Checks the build's settings of the maker's site and of the ticket token:
# configured trees compile their layer with the value they were given, the
# default one when none is, and a value the program would refuse stops the
# configuration. Nothing is compiled.
source "$(dirname "$0")/checks.sh"

# The value a layer's sources are compiled with for a setting, or the
# configuration's refusal when it failed.
configured() { # tree, library folder, setting, refusal, cmake options...
  local tree=$work/$1 folder=$2 setting=$3 refusal=$4
  shift 4
  if ! cmake -S "$top" -B "$tree" -G Ninja "$@" > "$tree.log" 2>&1; then
    grep -o "$refusal" "$tree.log" | head -n 1
    return
  fi
  # The definition's value with the quoting of its compile line taken off.
  grep -A 3 "^build $folder/" "$tree/build.ninja" \
    | grep -o "$setting=[^ ]*" | sort -u | sed 's/^[^=]*=//; s/[\\"]//g'
}

host_refusal='TW_MAKER_SITE_HOST is no host name'
while IFS='|' read -r name option expected; do
  check "$name" "$expected" \
    "$(configured "host-${name// /-}" src/app/CMakeFiles/tw_app.dir TW_MAKER_SITE_HOST "$host_refusal" "$option")"
done <<'TABLE'
default|-UTW_MAKER_SITE_HOST|corvane.example
a host name|-DTW_MAKER_SITE_HOST=updates.example.org|updates.example.org
an address|-DTW_MAKER_SITE_HOST=192.0.2.7|192.0.2.7
a path|-DTW_MAKER_SITE_HOST=example.org/x|TW_MAKER_SITE_HOST is no host name
a quote|-DTW_MAKER_SITE_HOST=a"b|TW_MAKER_SITE_HOST is no host name
TABLE

token_refusal='TW_SUPPORT_TICKET_TOKEN must be empty or 26 letters, digits, ! or \*'
while IFS='|' read -r name option expected; do
  check "$name" "$expected" \
    "$(configured "token-${name// /-}" src/support/CMakeFiles/tw_support.dir TW_SUPPORT_TICKET_TOKEN \
      "$token_refusal" "$option")"
done <<'TABLE'
no token|-UTW_SUPPORT_TICKET_TOKEN|
a token|-DTW_SUPPORT_TICKET_TOKEN=abcdefghijklmnopqrstuvw!*9|abcdefghijklmnopqrstuvw!*9
a token of 8|-DTW_SUPPORT_TICKET_TOKEN=abcdefgh|TW_SUPPORT_TICKET_TOKEN must be empty or 26 letters, digits, ! or *
a token of 27|-DTW_SUPPORT_TICKET_TOKEN=abcdefghijklmnopqrstuvwxyz0|TW_SUPPORT_TICKET_TOKEN must be empty or 26 letters, digits, ! or *
a blank in it|-DTW_SUPPORT_TICKET_TOKEN=abcdefghijklm opqrstuvwxyz|TW_SUPPORT_TICKET_TOKEN must be empty or 26 letters, digits, ! or *
TABLE

checks_end

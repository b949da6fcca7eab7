#!/usr/bin/env bash
# Runs one compile through the compiler cache. GCC making a precompiled header
# loads the old one beside it, and the cache keys the new one on those bytes,
# which differ from tree to tree: a tree built before would never share entries
# with a fresh clone. Removed just before it is made again, the header is one
# cache entry for every clone, and so are the files that read it; a header that
# is up to date is never made again, so a build with nothing changed does nothing.
set -euo pipefail
previous=
for arg in "$@"; do
  if [[ $previous == -o && ( $arg == *.gch || $arg == *.pch ) ]]; then
    rm -f -- "$arg"
  fi
  previous=$arg
done
exec ccache "$@"

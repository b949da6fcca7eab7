#!/usr/bin/env bash
# Configures and builds one build tree. Usage: build.sh DIR [cmake options...] [-- ninja targets...]
# A tree is configured again whenever the options differ from those it was
# configured with, so each script's options hold for its own tree whatever ran
# there before.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=$1
shift
options=()
while [[ $# -gt 0 && $1 != -- ]]; do
  options+=("$1")
  shift
done
[[ ${1:-} == -- ]] && shift
targets=("$@")

# The compiler cache lives outside the tree; paths below the source tree are
# hashed relative to it, so a clone in another folder hits the same entries.
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/tarnwell-ccache}
export CCACHE_BASEDIR=$top
export CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-8G}
if command -v ccache >/dev/null; then
  options+=("-DCMAKE_CXX_COMPILER_LAUNCHER=$top/cmake/ccache-launcher.sh")
fi

stamp=$dir/.tarnwell-options
wanted=$(printf '%s\n' "${options[@]}")
if [[ ! -f $dir/build.ninja || ! -f $stamp || $(cat "$stamp") != "$wanted" ]]; then
  # --fresh drops the cache, so an option left out now is not kept from before.
  fresh=()
  [[ -f $dir/CMakeCache.txt ]] && fresh=(--fresh)
  cmake ${fresh[@]+"${fresh[@]}"} -S "$top" -B "$dir" -G Ninja "${options[@]}"
  printf '%s\n' "$wanted" > "$stamp"
fi
cmake --build "$dir" ${targets[@]+--target "${targets[@]}"}

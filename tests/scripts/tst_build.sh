#!/usr/bin/env bash
# Checks build.sh and its compiler launcher: a second build of a tree leaves
# its precompiled headers in place (so nothing is built again), a tree is
# configured again only when its options change, and the launcher removes a
# precompiled header only in the compile that makes it again. cmake and ccache
# are fakes on PATH; nothing is compiled.
set -uo pipefail
# shellcheck source=checks.sh
source "$(dirname "$0")/checks.sh"

fakes=$work/bin
mkdir -p "$fakes"
cat > "$fakes/cmake" <<'FAKE'
#!/usr/bin/env bash
# Records "configure" or "build" and, configuring, writes the tree's build.ninja.
if [[ $1 == --build ]]; then
  echo build >> "$FAKE_LOG"
  exit 0
fi
echo configure >> "$FAKE_LOG"
while [[ $# -gt 0 ]]; do
  [[ $1 == -B ]] && touch "$2/build.ninja"
  shift
done
FAKE
cat > "$fakes/ccache" <<'FAKE'
#!/usr/bin/env bash
# Records its arguments and which of the files named in FAKE_WATCH exist.
present=()
for file in $FAKE_WATCH; do
  [[ -e $file ]] && present+=("${file##*/}")
done
echo "$* | ${present[*]}" >> "$FAKE_LOG"
exit "${FAKE_STATUS:-0}"
FAKE
chmod +x "$fakes"/*

# build.sh: a second build with the same options only builds, and the
# precompiled header it made stays.
tree=$work/tree
mkdir -p "$tree/CMakeFiles/lib.dir"
build() { # options...
  rm -f "$work/cmake.log"
  PATH="$fakes:$PATH" FAKE_LOG=$work/cmake.log CCACHE_DIR=$work/cache bash "$top/scripts/build.sh" "$tree" "$@" \
    >"$work/out.log" 2>&1
  echo "$?:$(paste -sd, "$work/cmake.log")"
}
check "first build" "0:configure,build" "$(build -DA=1)"
header=$tree/CMakeFiles/lib.dir/cmake_pch.hxx.gch
touch "$header"
check "second build" "0:build" "$(build -DA=1)"
check "second build: header kept" yes "$([[ -e $header ]] && echo yes || echo no)"
check "other options" "0:configure,build" "$(build -DA=2)"
check "compiles through the launcher" yes \
  "$(grep -qxF -- "-DCMAKE_CXX_COMPILER_LAUNCHER=$top/cmake/ccache-launcher.sh" "$tree/.tarnwell-options" && echo yes || echo no)"

# The launcher: arguments, what exists when ccache runs, exit status.
launch() { # status, arguments...
  local status=$1
  shift
  rm -f "$work/ccache.log"
  touch "$work/old.gch" "$work/old.pch" "$work/old.o"
  PATH="$fakes:$PATH" FAKE_LOG=$work/ccache.log FAKE_STATUS=$status \
    FAKE_WATCH="$work/old.gch $work/old.pch $work/old.o" bash "$top/cmake/ccache-launcher.sh" "$@"
  echo "$?:$(sed "s|$work/||g" "$work/ccache.log")"
}
while IFS='|' read -r name status arguments expected; do
  # shellcheck disable=SC2086 # the table's arguments are words
  check "launcher: $name" "$expected" "$(launch "$status" ${arguments//@/$work/})"
done <<'TABLE'
makes a GCC header|0|c++ -x c++-header -o @old.gch -c h.cxx|0:c++ -x c++-header -o old.gch -c h.cxx | old.pch old.o
makes a clang header|0|clang++ -Xclang -emit-pch -o @old.pch -c h.cxx|0:clang++ -Xclang -emit-pch -o old.pch -c h.cxx | old.gch old.o
reads a header|0|clang++ -Xclang -include-pch -Xclang @old.pch -o @old.o -c a.cpp|0:clang++ -Xclang -include-pch -Xclang old.pch -o old.o -c a.cpp | old.gch old.pch old.o
a failed compile|1|c++ -o @old.o -c a.cpp|1:c++ -o old.o -c a.cpp | old.gch old.pch old.o
TABLE

report

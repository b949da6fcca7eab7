#!/usr/bin/env bash
# Checks compile-alone.py on a small project built in unity batches: a source
# that compiles only after its batch-mate, and a header that compiles only
# after what its includer read first, are named; self-sufficient ones pass;
# without names it takes what changed since the branch left main, or the last
# commit on main, uncommitted files included, and nothing without history.
source "$(dirname "$0")/checks.sh"

project=$work/project
mkdir -p "$project/src"
cat > "$project/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.25)
project(alone LANGUAGES CXX)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
add_library(parts STATIC src/a.cpp src/b.cpp src/d.cpp)
target_include_directories(parts PRIVATE src)
EOF
printf '#include <string>\nstd::string a() { return "a"; }\n' > "$project/src/a.cpp"
# b.cpp uses std::string from a.cpp's include: it builds only in their batch.
printf 'std::string b() { return "b"; }\n' > "$project/src/b.cpp"
printf '#pragma once\nint c();\n' > "$project/src/c.h"
# e.h uses std::string from what d.cpp includes before it.
printf '#pragma once\nstd::string e();\n' > "$project/src/e.h"
printf '#include <string>\n#include "c.h"\n#include "e.h"\nint d() { return c() + int(e().size()); }\n' \
  > "$project/src/d.cpp"
build=$work/build
if ! cmake -S "$project" -B "$build" -G Ninja -DCMAKE_UNITY_BUILD=ON >"$work/cmake.log" 2>&1 \
  || ! cmake --build "$build" >>"$work/cmake.log" 2>&1; then
  cat "$work/cmake.log"
  echo "FAIL: the project does not build in its batch"
  exit 1
fi

alone() { # arguments...: status, then the files named as not compiling
  local status
  python3 "$top/scripts/compile-alone.py" "$build" --source "$project" -j 2 "$@" >"$work/out.log" 2>"$work/err.log"
  status=$?
  echo "$status:$(sed -n 's/^Not compiling on their own: //p' "$work/err.log")"
}
checked() { sed -n 's/^Compiling alone \([0-9]*\) of .*/\1/p' "$work/out.log"; }

check "a source that needs its batch" "1:src/b.cpp" "$(alone "$project/src/b.cpp")"
check "a source of its own" "0:" "$(alone "$project/src/a.cpp")"
check "a header of its own" "0:" "$(alone "$project/src/c.h")"
check "a header that needs its includer" "1:src/e.h" "$(alone "$project/src/e.h")"
check "a file of no batch is passed over" "0:" "$(alone "$project/CMakeLists.txt")"
check "passed over: none checked" "0" "$(checked)"

# Without history nothing is compared, and it says so: every source would
# cost more than the whole run may.
check "no history" "0:" "$(alone)"
check "no history: said" yes "$(grep -q '^No base commit' "$work/out.log" && echo yes || echo no)"

# What changed: on a branch, since it left main; on main, the last commit.
git -C "$project" init -q -b main
git -C "$project" -c user.name=t -c user.email=t@t add -A
git -C "$project" -c user.name=t -c user.email=t@t commit -q -m base
git -C "$project" checkout -q -b topic
printf '// touched\n' >> "$project/src/c.h"
git -C "$project" -c user.name=t -c user.email=t@t commit -q -am "c.h"
check "the branch's header" "0:" "$(alone)"
check "the branch's header: one checked" "1" "$(checked)"
printf '// touched\n' >> "$project/src/b.cpp"
check "an uncommitted source" "1:src/b.cpp" "$(alone)"
git -C "$project" checkout -q -- src/b.cpp
git -C "$project" checkout -q main
printf '// touched\n' >> "$project/src/a.cpp"
git -C "$project" -c user.name=t -c user.email=t@t commit -q -am "a.cpp"
check "main's last commit" "0:" "$(alone)"
check "main's last commit: one checked" "1" "$(checked)"

checks_end

#!/usr/bin/env bash
# Checks compile-alone.py on a small project built in unity batches: a source
# that compiles only after its batch-mate, and a header that compiles only
# after what its includer read first, are named, in the program, its tests and
# its benchmarks alike; self-sufficient ones pass; without names it takes what
# changed since the branch left main, or the last commit on main, uncommitted
# files included, and nothing without history.
source "$(dirname "$0")/checks.sh"

project=$work/project
mkdir -p "$project/src" "$project/tests" "$project/bench"
cat > "$project/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.25)
project(alone LANGUAGES CXX)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
add_library(parts STATIC src/a.cpp src/b.cpp src/d.cpp)
target_include_directories(parts PRIVATE src)
add_library(checks STATIC tests/tst_a.cpp tests/tst_b.cpp tests/tst_d.cpp)
target_include_directories(checks PRIVATE tests src)
add_executable(bench_a bench/bench_a.cpp)
target_include_directories(bench_a PRIVATE bench)
EOF
printf '#include <string>\nstd::string a() { return "a"; }\n' > "$project/src/a.cpp"
# b.cpp uses std::string from a.cpp's include: it builds only in their batch.
printf 'std::string b() { return "b"; }\n' > "$project/src/b.cpp"
printf '#pragma once\nint c();\n' > "$project/src/c.h"
# e.h uses std::string from what d.cpp includes before it.
printf '#pragma once\nstd::string e();\n' > "$project/src/e.h"
printf '#include <string>\n#include "c.h"\n#include "e.h"\nint d() { return c() + int(e().size()); }\n' \
  > "$project/src/d.cpp"
# The same in a test suite: tst_b.cpp leans on tst_a.cpp, tst_e.h on tst_d.cpp.
printf '#include <string>\nstd::string ta() { return "a"; }\n' > "$project/tests/tst_a.cpp"
printf 'std::string tb() { return "b"; }\n' > "$project/tests/tst_b.cpp"
printf '#pragma once\nstd::string te();\n' > "$project/tests/tst_e.h"
printf '#include <string>\n#include "c.h"\n#include "tst_e.h"\nint td() { return c() + int(te().size()); }\n' \
  > "$project/tests/tst_d.cpp"
# A benchmark's header that leans on its includer.
printf '#pragma once\nstd::string f();\n' > "$project/bench/bench_f.h"
printf '#include <string>\n#include "bench_f.h"\nstd::string f() { return "f"; }\nint main() { return int(f().size()); }\n' \
  > "$project/bench/bench_a.cpp"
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
check "a test source that needs its batch" "1:tests/tst_b.cpp" "$(alone "$project/tests/tst_b.cpp")"
check "a test source of its own" "0:" "$(alone "$project/tests/tst_a.cpp")"
check "a test header that needs its includer" "1:tests/tst_e.h" "$(alone "$project/tests/tst_e.h")"
check "a benchmark of its own" "0:" "$(alone "$project/bench/bench_a.cpp")"
check "a benchmark's header that needs its includer" "1:bench/bench_f.h" "$(alone "$project/bench/bench_f.h")"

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
printf '// touched\n' >> "$project/tests/tst_b.cpp"
check "an uncommitted test source" "1:tests/tst_b.cpp" "$(alone)"
git -C "$project" checkout -q -- tests/tst_b.cpp
printf '// touched\n' >> "$project/src/b.cpp"
check "an uncommitted source" "1:src/b.cpp" "$(alone)"
git -C "$project" checkout -q -- src/b.cpp
git -C "$project" checkout -q main
printf '// touched\n' >> "$project/src/a.cpp"
git -C "$project" -c user.name=t -c user.email=t@t commit -q -am "a.cpp"
check "main's last commit" "0:" "$(alone)"
check "main's last commit: one checked" "1" "$(checked)"

checks_end

#!/usr/bin/env python3
"""Compiles sources and headers of src/, tests/ and bench/ each on its own, as
no unity batch and no precompiled header would, so that none leans on what a
batch-mate or the precompiled header happens to include. Only the syntax is
checked: nothing is written. A source takes the compile command of its batch
from the build tree's compile_commands.json; a header, that of a source
including it (else of a source beside it), reading the header alone.

Usage: compile-alone.py BUILD_DIR [--source DIR] [--base REV | --all] [--stamp FILE] [-j N] [FILE...]

Which files: the FILEs named; else, with --all, every source of the three
folders; else the sources and headers changed since --base, by default since
the commit named in the --stamp file when HEAD descends from it, else since
the branch left main (the first parent of HEAD when HEAD is on main),
uncommitted and new files included; without such a commit, nothing. A check
that passes on a clean work tree writes HEAD into the --stamp file, so the
next check takes up where this one ended however many commits come between."""

import argparse
import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys

# The folders whose files are checked, and below which an include is looked up.
ROOTS = ("src", "tests", "bench")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
SOURCE_SUFFIXES = (".cpp",)
# Fragments (.inc) are read only where they are included.
HEADER_SUFFIXES = (".h",)
# What a batch's command holds that a source alone must not take: its output,
# its dependency file and the precompiled header.
DROPPED_WITH_VALUE = {"-o", "-MT", "-MF", "-MQ"}
DROPPED = {"-c", "-MD", "-MMD", "-Winvalid-pch"}


def git(source, *arguments):
    try:
        result = subprocess.run(["git", "-C", source, *arguments], capture_output=True, text=True)
    except FileNotFoundError:
        return None
    return result.stdout.strip() if result.returncode == 0 else None


def default_base(source):
    """The commit the branch left main from; on main, the first parent of HEAD."""
    head = git(source, "rev-parse", "HEAD")
    if head is None:
        return None
    for main in ("main", "origin/main"):
        if git(source, "rev-parse", "--verify", "-q", main) is None:
            continue
        base = git(source, "merge-base", "HEAD", main)
        if base and base != head:
            return base
        break
    return git(source, "rev-parse", "--verify", "-q", "HEAD^1")


def stamped_base(source, stamp):
    """The commit the stamp names, when HEAD descends from it."""
    if not stamp or not os.path.exists(stamp):
        return None
    with open(stamp, encoding="utf-8") as text:
        commit = text.read().strip()
    if not commit or git(source, "merge-base", "--is-ancestor", commit, "HEAD") is None:
        return None
    return commit


def write_stamp(source, stamp):
    """HEAD, when the work tree is HEAD's: every change since the stamp was checked."""
    if not stamp or git(source, "status", "--porcelain", "--untracked-files=normal", "--", *ROOTS) != "":
        return
    head = git(source, "rev-parse", "HEAD")
    if head is None:
        return
    os.makedirs(os.path.dirname(os.path.abspath(stamp)), exist_ok=True)
    with open(stamp, "w", encoding="utf-8") as text:
        text.write(head + "\n")


def changed_files(source, base):
    listed = git(source, "diff", "--name-only", "--diff-filter=ACMR", base)
    new = git(source, "ls-files", "--others", "--exclude-standard")
    if listed is None or new is None:
        return None
    return [name for name in (listed.splitlines() + new.splitlines()) if name]


def program_files(source):
    """Every source and header below the roots, relative to the source tree."""
    files = []
    for root in ROOTS:
        for folder, _, names in os.walk(os.path.join(source, root)):
            for name in names:
                if name.endswith(SOURCE_SUFFIXES + HEADER_SUFFIXES):
                    files.append(os.path.relpath(os.path.join(folder, name), source))
    return sorted(files)


def root_of(name):
    return name.split(os.sep, 1)[0]


def carriers(source, files, commands):
    """For each header, the source built in this tree whose command reads it
    alone: one that includes it by name, one of the header's own top folder
    first (a library's header is written for the library's flags, not a
    test's), else one in its folder."""
    built = [name for name in files
             if name.endswith(SOURCE_SUFFIXES) and os.path.join(source, name) in commands]
    includers = {}
    for name in built:
        with open(os.path.join(source, name), encoding="utf-8", errors="replace") as text:
            content = text.read()
        for included in INCLUDE.findall(content):
            for candidate in (os.path.join(os.path.dirname(name), included),
                              *(os.path.join(root, included) for root in ROOTS)):
                candidate = os.path.normpath(candidate)
                if candidate.endswith(HEADER_SUFFIXES):
                    includers.setdefault(candidate, []).append(name)
    beside = {}
    for name in built:
        beside.setdefault(os.path.dirname(name), name)
    chosen = {}
    for name in files:
        if not name.endswith(HEADER_SUFFIXES):
            continue
        found = includers.get(name, [])
        own = [includer for includer in found if root_of(includer) == root_of(name)]
        if found:
            chosen[name] = (own or found)[0]
        elif os.path.dirname(name) in beside:
            chosen[name] = beside[os.path.dirname(name)]
    return chosen


def commands_by_source(build):
    """Each source's compile command (its batch's, or its own), and whether
    the build compiles it alone already: its own, without a precompiled header."""
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as text:
        entries = json.load(text)
    commands = {}
    for entry in entries:
        arguments = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
        compiled = entry["file"]
        if "/Unity/unity_" in compiled:
            with open(compiled, encoding="utf-8") as text:
                for included in INCLUDE.findall(text.read()):
                    commands[os.path.normpath(included)] = (entry["directory"], arguments, compiled, False)
        else:
            alone_already = not any("cmake_pch" in argument for argument in arguments)
            commands[os.path.normpath(compiled)] = (entry["directory"], arguments, compiled, alone_already)
    return commands


def alone(arguments, batch, source):
    """The batch's command made to check source alone: a header is read
    through an empty file, as it would be included first."""
    read = [source] if source.endswith(SOURCE_SUFFIXES) else ["-x", "c++", "-include", source, "/dev/null"]
    kept = []
    skip = False
    for index, argument in enumerate(arguments):
        if skip:
            skip = False
            continue
        if argument in DROPPED_WITH_VALUE:
            skip = True
            continue
        if argument == "-include" and index + 1 < len(arguments) and "cmake_pch" in arguments[index + 1]:
            skip = True
            continue
        if argument in DROPPED or (argument.startswith("-include") and "cmake_pch" in argument):
            continue
        if argument == batch:
            kept.extend(read)
        else:
            kept.append(argument)
    return kept + ["-fsyntax-only"]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build")
    parser.add_argument("files", nargs="*")
    parser.add_argument("--source", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser.add_argument("--base")
    parser.add_argument("--all", action="store_true")
    parser.add_argument("--stamp")
    parser.add_argument("-j", "--jobs", type=int, default=os.cpu_count() or 1)
    options = parser.parse_intermixed_args()
    source = os.path.abspath(options.source)
    files = program_files(source)

    if options.files:
        wanted = [os.path.relpath(os.path.abspath(name), source) for name in options.files]
        what = "the files named"
    elif options.all:
        wanted = [name for name in files if name.endswith(SOURCE_SUFFIXES)]
        what = "every source of " + ", ".join(root + "/" for root in ROOTS)
    else:
        base = options.base or stamped_base(source, options.stamp) or default_base(source)
        changed = changed_files(source, base) if base else None
        if changed is None:
            # Every source would take longer than the whole test run may.
            print("No base commit to compare with (no history, or no git): nothing compiled alone; "
                  "--all checks every source.")
            return 0
        wanted = changed
        what = "the files of " + ", ".join(root + "/" for root in ROOTS) + " changed since " + base[:12]
    known = set(files)
    chosen = sorted({os.path.normpath(name) for name in wanted} & known)
    commands = commands_by_source(os.path.abspath(options.build))
    carried = carriers(source, files, commands)
    runs = []
    for name in chosen:
        command = commands.get(os.path.join(source, carried.get(name, name)))
        if not command or (command[3] and name.endswith(SOURCE_SUFFIXES)):
            continue
        directory, arguments, compiled, _ = command
        runs.append((name, directory, alone(arguments, compiled, os.path.join(source, name))))
    print(f"Compiling alone {len(runs)} of {len(chosen)} files ({what}); "
          "the others are built alone already or not in this tree.")

    def check(run):
        name, directory, arguments = run
        result = subprocess.run(arguments, cwd=directory, capture_output=True, text=True)
        return name, result.returncode, result.stdout + result.stderr

    failed = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, options.jobs)) as pool:
        for name, status, output in pool.map(check, runs):
            if status != 0:
                failed.append(name)
                print(f"--- {name} does not compile on its own:\n{output}", file=sys.stderr)
    if failed:
        print("Not compiling on their own: " + " ".join(failed), file=sys.stderr)
        return 1
    if not options.files and not options.base:
        write_stamp(source, options.stamp)
    return 0


if __name__ == "__main__":
    sys.exit(main())

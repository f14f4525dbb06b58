#!/usr/bin/env python3
"""Counts the mutable file-scope variables of the launcher and the host, per
source folder, from the object files of a configured and built tree.

A variable counts when its object lives in a writable section (.data, .bss,
.tdata, .tbss; not .data.rel.ro). Function-local statics, guard variables,
vtables and type information do not count. A const object initialised at
run time (a const std::string) also lands in .bss, so a symbol whose
declaration in its source reads const (and is not a pointer to const) is
left out. A variable with external linkage counts once per folder.

Usage: scripts/count_globals.py <build dir> [source root] [--list]
"""
import collections
import os
import re
import subprocess
import sys

WRITABLE = (".data", ".bss", ".tdata", ".tbss")
SKIP = ("_ZZ", "_ZGV", "_ZTV", "_ZTI", "_ZTS", "__", ".", "DW.ref")
SYMBOL = re.compile(r"^[0-9a-f]+ (.{7}) (\S+)\s+[0-9a-f]+\s+(?:\.hidden\s+)?(\S+)$")


def folder_of(source):
    parts = source.split("/")
    if parts[0] == "host":
        return "host"
    if parts[1] == "ui":
        return "launcher/ui/" + parts[2]
    return "launcher/" + parts[1]


def declared_const(path, name):
    try:
        lines = open(path, errors="replace").read().splitlines()
    except OSError:
        return False
    pattern = re.compile(r"(^|[\s*&])" + re.escape(name) + r"\s*(\[[^\]]*\])*\s*(=|;|\{|\()")
    for line in lines:
        m = pattern.search(line)
        if not m:
            continue
        decl = line[:m.start() + len(m.group(1))].strip()
        if "(" in decl or "return" in decl or decl.startswith(("//", "*")):
            continue
        return bool(re.search(r"\bconst(expr)?\b", decl)) and not decl.endswith(("*", "&"))
    return False


def objects(build):
    """The objects of the current build graph, with the source each is built from."""
    targets = subprocess.run(["ninja", "-C", build, "-t", "targets", "all"], capture_output=True, text=True,
                             check=True).stdout
    for line in targets.splitlines():
        target = line.split(":")[0]
        m = re.match(r"(?:(.*)/)?CMakeFiles/[^/]+\.dir/(.*)\.o$", target)
        if m:
            yield os.path.join(build, target), os.path.normpath(os.path.join(m.group(1) or "", m.group(2)))


def main():
    args = [a for a in sys.argv[1:] if a != "--list"]
    build = args[0]
    root = args[1] if len(args) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    found = collections.defaultdict(dict)
    for path, source in objects(build):
        if not source.startswith(("launcher/", "host/")) or not os.path.isfile(os.path.join(root, source)):
            continue
        table = subprocess.run(["objdump", "-t", path], capture_output=True, text=True).stdout
        for line in table.splitlines():
            m = SYMBOL.match(line)
            if not m:
                continue
            flags, section, name = m.groups()
            if "O" not in flags or section.startswith(".data.rel.ro") or not section.startswith(WRITABLE):
                continue
            if name.startswith(SKIP):
                continue
            shown = subprocess.run(["c++filt", name], capture_output=True, text=True).stdout.strip()
            local = flags[0] == "l" or "_GLOBAL__N" in name or name.startswith("_ZL")
            key = (source if local else "*", shown)
            if key not in found[folder_of(source)]:
                short = re.sub(r"\[.*$", "", shown).split("::")[-1]
                found[folder_of(source)][key] = not declared_const(os.path.join(root, source), short)
    total = 0
    for folder in sorted(found):
        kept = sorted(k for k, mutable in found[folder].items() if mutable)
        total += len(kept)
        print(f"{folder:28s} {len(kept)}")
        if "--list" in sys.argv:
            for source, shown in kept:
                print(f"    {'(external)' if source == '*' else source} {shown}")
    print(f"{'total':28s} {total}")


if __name__ == "__main__":
    main()

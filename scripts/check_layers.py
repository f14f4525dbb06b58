#!/usr/bin/env python3
"""Fails when a source file includes a header of a layer its own layer does
not link, or Dear ImGui's internal header outside the UI kit (itself or
through a header of the project that includes it).

The launcher links as a graph of libraries, one per line of
launcher/layers.txt, which CMake builds from the same table; a layer may
include the headers of the layers it links, directly or through the layers
they link. Every layer has launcher/ as its include folder, so for a header
this check is the only guard. The host sees only the public headers and the
platform layer that stands in for the operating system; the runtime overlay
sees only the theme. The library's internals change between its releases;
the build pins the release the UI kit was written for, and everything else
uses the kit's functions or the public interface.

Usage: scripts/check_layers.py [source root]   (default: this checkout)
"""
import functools
import os
import re
import sys

TABLE = "launcher/layers.txt"
# Code beside the layers: the layers whose headers it may include besides its
# own folder's.
OUTSIDE = {
    "host/": ["palvo_api", "palvo_files", "palvo_platform"],
    "runtime_overlay/": ["palvo_theme"],
}
SOURCE = (".c", ".cpp", ".h")
# Every spelling the compiler takes: quotes or angle brackets, with or
# without a space after "include".
INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)')
IMGUI_INTERNAL = re.compile(r'^\s*#\s*include\s*[<"](?:[^>"]*/)?imgui_internal\.h[>"]')
IMGUI_INTERNAL_USER = "launcher/ui/shell/kit/"


class Layers:
    """The table: each layer's folders and the layers it may include."""

    def __init__(self, root, faults):
        self.order = []        # libraries, bottom first
        self.folder_of = {}    # "launcher/<folder>" -> library
        self.reach = {}        # library -> the libraries it links, directly or not
        with open(os.path.join(root, TABLE), encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                words = line.split("#", 1)[0].split()
                if not words:
                    continue
                library, rest = words[0], words[1:]
                folders, uses = (rest[:rest.index("uses")], rest[rest.index("uses") + 1:]) if "uses" in rest \
                    else (rest, [])
                reach = set()
                for used in uses:
                    if used not in self.reach:
                        faults.append(f"{TABLE}:{number}: {library} uses {used}, which is no layer listed above it")
                        continue
                    reach |= {used} | self.reach[used]
                for folder in folders:
                    self.folder_of[os.path.normpath(os.path.join("launcher", folder))] = library
                self.order.append(library)
                self.reach[library] = reach

    def of(self, path):
        """A file's layer: the one whose folder holds it directly."""
        return self.folder_of.get(os.path.dirname(path))

    def may_include(self, own, theirs):
        return own == theirs or theirs in self.reach[own]


def resolve(root, including, target, quoted):
    """A quoted include looks in the including file's folder first; both
    spellings then look in launcher/, the include path of every layer."""
    for base in ((os.path.dirname(including),) if quoted else ()) + ("launcher",):
        path = os.path.normpath(os.path.join(base, target))
        if os.path.isfile(os.path.join(root, path)):
            return path
    return None


@functools.lru_cache(maxsize=None)
def includes_imgui_internal(root, path):
    """Whether the project file includes Dear ImGui's internal header itself
    (the kit's header that pins the release does)."""
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        return any(IMGUI_INTERNAL.match(line) for line in f)


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    if not os.path.isfile(os.path.join(root, TABLE)):
        print(f"{root}: no {TABLE}, the table of layers")
        return 2
    faults = []
    layers = Layers(root, faults)
    for top in ["launcher"] + list(OUTSIDE):
        for folder, _, names in os.walk(os.path.join(root, top)):
            for name in sorted(names):
                if not name.endswith(SOURCE):
                    continue
                path = os.path.relpath(os.path.join(folder, name), root)
                own = layers.of(path)
                outside = next((p for p in OUTSIDE if path.startswith(p)), None)
                if own is None and outside is None:
                    faults.append(f"{path}: in no layer (add its folder to {TABLE})")
                    continue
                with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        name = m and (m.group(1) or m.group(2))
                        target = m and resolve(root, path, name, m.group(1) is not None)
                        if not path.startswith(IMGUI_INTERNAL_USER):
                            kit_only = f"imgui_internal.h, which only the UI kit ({IMGUI_INTERNAL_USER}) may use"
                            if IMGUI_INTERNAL.match(line):
                                faults.append(f"{path}:{number}: includes {kit_only}")
                                continue
                            if target and includes_imgui_internal(root, target):
                                faults.append(f"{path}:{number}: includes {name}, which includes {kit_only}")
                                continue
                        if not target:
                            continue
                        theirs = layers.of(target)
                        if outside:
                            if target.startswith(outside) or theirs in OUTSIDE[outside]:
                                continue
                            faults.append(f"{path}:{number}: includes {name}, outside what {outside} may use")
                        elif theirs and not layers.may_include(own, theirs):
                            faults.append(f"{path}:{number}: {own} includes {name} of {theirs}, "
                                          f"which {own} does not link")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} fault(s): includes of a layer not linked, by {TABLE}, or of Dear ImGui's "
              "internals outside the UI kit")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Fails when a source file includes a header of a layer above its own, or
Dear ImGui's internal header outside the UI kit (itself or through a header
of the project that includes it).

The launcher links as a stack of libraries (launcher/CMakeLists.txt); each
may use only the layers listed before it here. The host sees only the public
headers and the platform layer that stands in for the operating system; the
runtime overlay sees only the theme. The library's internals change between
its releases; the build pins the release the UI kit was written for, and
everything else uses the kit's functions or the public interface.

Usage: scripts/check_layers.py [source root]   (default: this checkout)
"""
import functools
import os
import re
import sys

# Bottom first; a folder belongs to the layer of its longest listed prefix.
LAYERS = [
    ("public headers", ["launcher/core/api/"]),
    ("file access", ["launcher/platform/files/"]),
    ("core floor", ["launcher/core/"]),
    ("platform", ["launcher/platform/"]),
    ("media", ["launcher/media/"]),
    ("model", ["launcher/model/"]),
    ("bindings", ["launcher/bindings/"]),
    ("netplay", ["launcher/netplay/"]),
    ("desktop", ["launcher/desktop/"]),
    ("ui theme", ["launcher/ui/shell/theme/"]),
    ("ui kit", ["launcher/ui/shell/kit/"]),
    ("ui pages", ["launcher/ui/shell/", "launcher/ui/settings/", "launcher/ui/mods/", "launcher/ui/cards/",
                  "launcher/ui/netplay/"]),
    ("ui root", ["launcher/ui/shell/root/", "launcher/core/driver/"]),
]
# Code beside the stack: what it may include besides its own folder.
OUTSIDE = {
    "host/": ["public headers", "file access", "platform"],
    "runtime_overlay/": ["ui theme"],
}
SOURCE = (".c", ".cpp", ".h")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
IMGUI_INTERNAL = re.compile(r'^\s*#\s*include\s*[<"](?:[^>"]*/)?imgui_internal\.h[>"]')
IMGUI_INTERNAL_USER = "launcher/ui/shell/kit/"


def layer_of(path):
    best = None
    for rank, (name, prefixes) in enumerate(LAYERS):
        for prefix in prefixes:
            if path.startswith(prefix) and (best is None or len(prefix) > len(best[2])):
                best = (rank, name, prefix)
    return best


def resolve(root, including, target):
    """The including file's folder first, then launcher/ (the include path)."""
    for base in (os.path.dirname(including), "launcher"):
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
    faults = []
    for top in ["launcher"] + list(OUTSIDE):
        for folder, _, names in os.walk(os.path.join(root, top)):
            for name in sorted(names):
                if not name.endswith(SOURCE):
                    continue
                path = os.path.relpath(os.path.join(folder, name), root)
                own = layer_of(path)
                outside = next((p for p in OUTSIDE if path.startswith(p)), None)
                if own is None and outside is None:
                    faults.append(f"{path}: in no layer (add its folder to {os.path.basename(__file__)})")
                    continue
                with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        target = m and resolve(root, path, m.group(1))
                        if not path.startswith(IMGUI_INTERNAL_USER):
                            kit_only = f"imgui_internal.h, which only the UI kit ({IMGUI_INTERNAL_USER}) may use"
                            if IMGUI_INTERNAL.match(line):
                                faults.append(f"{path}:{number}: includes {kit_only}")
                                continue
                            if target and includes_imgui_internal(root, target):
                                faults.append(f"{path}:{number}: includes {m.group(1)}, which includes {kit_only}")
                                continue
                        if not target:
                            continue
                        theirs = layer_of(target)
                        if outside:
                            if target.startswith(outside) or (theirs and theirs[1] in OUTSIDE[outside]):
                                continue
                            faults.append(f"{path}:{number}: includes {m.group(1)}, outside what {outside} may use")
                        elif theirs and theirs[0] > own[0]:
                            faults.append(f"{path}:{number}: {own[1]} includes {m.group(1)} of {theirs[1]}, "
                                          "a layer above it")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) against the layers (bottom first: "
              + ", ".join(name for name, _ in LAYERS) + ") or of Dear ImGui's internals outside the UI kit")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

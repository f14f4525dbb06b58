#!/usr/bin/env python3
"""scripts/check_layers.py on small source trees and on a copy of this
checkout: Dear ImGui's internal header is refused outside the UI kit, however
it is reached, and allowed inside it; an include of a layer that CMake does
not link to the including one fails.

Usage: check_layers_test.py <path of check_layers.py> [test names]
"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

CHECK = None
TABLE = "launcher/layers.txt"

# A tree within the rule: the kit's header that pins the release, kit files
# that include it or the library's header itself, and a page that uses the
# kit's functions.
CLEAN = {
    "launcher/ui/shell/kit/imgui_internal_186.h": "#include <imgui.h>\n#include <imgui_internal.h>\n",
    "launcher/ui/shell/kit/imgui_state.cpp": '#include "ui/shell/kit/imgui_internal_186.h"\n',
    "launcher/ui/shell/kit/imgui_nav.cpp": "#include <imgui.h>\n  #  include \"imgui_internal.h\"\n",
    "launcher/ui/mods/mod_widgets.cpp": "#include <imgui.h>\n#include \"ui/shell/kit/imgui_state.h\"\n",
    "launcher/ui/shell/kit/imgui_state.h": "#include <imgui.h>\n",
}


def checkout():
    return os.path.dirname(os.path.dirname(os.path.abspath(CHECK)))


def check(root):
    r = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True, timeout=60)
    return r.returncode, r.stdout


def write_files(root, files):
    for path, text in files.items():
        os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
        with open(os.path.join(root, path), "w", encoding="utf-8") as f:
            f.write(text)


def run_check(files):
    """The check on a tree of the given files and this checkout's table."""
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, "launcher"))
        shutil.copy(os.path.join(checkout(), TABLE), os.path.join(root, TABLE))
        for path, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                f.write(text)
        return check(root)


class ImGuiInternals(unittest.TestCase):
    def test_only_the_kit_includes_them(self):
        self.assertEqual(run_check(CLEAN), (0, ""))

    def test_an_include_outside_the_kit_fails(self):
        kit_only = "imgui_internal.h, which only the UI kit (launcher/ui/shell/kit/) may use"
        cases = [
            ("launcher/ui/netplay/lobby_page.cpp", "#include <imgui.h>\n#include <imgui_internal.h>\n",
             f"launcher/ui/netplay/lobby_page.cpp:2: includes {kit_only}"),
            ("launcher/ui/shell/root/launcher_backend.cpp", '// frame loop\n#include "imgui_internal.h"\n',
             f"launcher/ui/shell/root/launcher_backend.cpp:2: includes {kit_only}"),
            ("runtime_overlay/runtime_render_imgui.cpp", "# include <imgui/imgui_internal.h>\n",
             f"runtime_overlay/runtime_render_imgui.cpp:1: includes {kit_only}"),
            ("host/qvds_host.cpp", "#include <imgui_internal.h>\n", f"host/qvds_host.cpp:1: includes {kit_only}"),
            ("launcher/ui/mods/mod_list.cpp", '#include "ui/shell/kit/imgui_internal_186.h"\n',
             "launcher/ui/mods/mod_list.cpp:1: includes ui/shell/kit/imgui_internal_186.h, which includes "
             + kit_only),
        ]
        for path, text, fault in cases:
            with self.subTest(path=path):
                code, out = run_check({**CLEAN, path: text})
                self.assertEqual(code, 1)
                self.assertEqual(out.splitlines()[0], fault)
                self.assertEqual(len(out.splitlines()), 2, out)


class LinkedLayers(unittest.TestCase):
    """On a copy of what the check reads of this checkout (the sources beside
    the layers and in them, and the table)."""

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.root = os.path.join(cls.tmp.name, "tree")
        os.makedirs(cls.root)
        keep = (".c", ".cpp", ".h", os.path.basename(TABLE))
        for top in ("launcher", "host", "runtime_overlay"):
            shutil.copytree(os.path.join(checkout(), top), os.path.join(cls.root, top),
                            ignore=lambda folder, names: [n for n in names if not n.endswith(keep)
                                                          and not os.path.isdir(os.path.join(folder, n))])

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_the_tree_passes(self):
        self.assertEqual(check(self.root), (0, ""))

    def test_an_include_of_a_layer_not_linked_fails(self):
        # Each passed the straight order the check held before the table;
        # headers included by no source file are checked too.
        cases = [
            ("launcher/ui/shell/theme/theme_probe.cpp", "model/launcher_model.h", "palvo_theme", "palvo_model"),
            ("launcher/ui/shell/kit/kit_probe.h", "bindings/bind_lines.h", "palvo_ui_kit", "palvo_bindings"),
            ("launcher/ui/shell/kit/kit_probe.cpp", "model/launcher_model.h", "palvo_ui_kit", "palvo_model"),
            ("launcher/netplay/netplay_probe.h", "bindings/bind_lines.h", "palvo_netplay", "palvo_bindings"),
            ("launcher/desktop/desktop_probe.cpp", "netplay/emoji_display.h", "palvo_desktop", "palvo_netplay"),
        ]
        # Every spelling the compiler takes: angle brackets, and no space.
        spellings = ['#include "{}"', "#include <{}>", '#include"{}"', "#include<{}>", '  #  include "{}"']
        for (path, header, own, theirs), spelling in [(c, s) for c in cases[:1] for s in spellings[1:]] + \
                [(c, spellings[0]) for c in cases]:
            with self.subTest(path=path, spelling=spelling):
                write_files(self.root, {path: "#include <string>\n" + spelling.format(header) + "\n"})
                try:
                    code, out = check(self.root)
                finally:
                    os.remove(os.path.join(self.root, path))
                self.assertEqual(code, 1)
                self.assertEqual(out.splitlines()[0],
                                 f"{path}:2: {own} includes {header} of {theirs}, which {own} does not link")
                self.assertEqual(len(out.splitlines()), 2, out)


if __name__ == "__main__":
    CHECK = sys.argv.pop(1)
    unittest.main()

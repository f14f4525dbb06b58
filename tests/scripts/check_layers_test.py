#!/usr/bin/env python3
"""scripts/check_layers.py on small source trees: Dear ImGui's internal header
is refused outside the UI kit, however it is reached, and allowed inside it.

Usage: check_layers_test.py <path of check_layers.py>
"""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = None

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


def run_check(files):
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                f.write(text)
        r = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True, timeout=60)
        return r.returncode, r.stdout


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


if __name__ == "__main__":
    CHECK = sys.argv.pop(1)
    unittest.main()

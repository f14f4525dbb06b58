// The mods pages drawn without a window: a model of a Nintendo DS game with
// the fake provider, a headless GUI with a scripted mouse and keyboard, and
// no desktop dialog, so every pick goes to the built-in browser, which the
// test answers.
#ifndef PALVO_TEST_MOD_PAGE_BENCH_H
#define PALVO_TEST_MOD_PAGE_BENCH_H

#include <imgui.h>
#include <imgui_internal.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "core/api/palvo_launcher_api.h"
#include "fake_mod_fixtures.h"
#include "fake_mod_provider.h"
#include "drawn_text.h"
#include "headless_imgui.h"
#include "model/launcher_model.h"
#include "test_files.h"
#include "ui/mods/mod_binding_capture.h"
#include "ui/mods/mod_editor_parts.h"
#include "ui/settings/builtin_picker.h"

class ModPageBench {
  public:
    explicit ModPageBench(FakeModScenario scenario) : fake(std::move(scenario)) {
        std::memset(&settings_, 0, sizeof settings_);
        std::memset(&descriptor_, 0, sizeof descriptor_);
        descriptor_.title = "Mods Bench";
        descriptor_.console_name = "NINTENDO DS";
        descriptor_.console_key = "nds";
        descriptor_.mod_provider = &fake.table;
        launcher_model_init(model.get(), &settings_, &descriptor_, "");
        fake_mods::register_text_paths(fake.scenario, &fake.table);
        ImGuiIO &io = ImGui::GetIO();
        io.KeyMap[ImGuiKey_Enter] = 13;
        io.KeyMap[ImGuiKey_A] = 'a';
        mod_binding_set_focus_probe([] { return true; });
        s_mod_binding_capture = ModBindingCapture{};
        g_picker = BuiltinPicker{};
    }
    ~ModPageBench() {
        palvo_launcher_unregister_mod_text_paths(&fake.table);
        g_picker = BuiltinPicker{};
        s_mod_binding_capture = ModBindingCapture{};
    }
    ModPageBench(const ModPageBench &) = delete;
    ModPageBench &operator=(const ModPageBench &) = delete;

    // What each frame draws; body runs inside the window "test".
    void draw(std::function<void()> body) { body_ = std::move(body); }

    // One frame with the mouse at p; the buttons as given.
    void frame(ImVec2 p = ImVec2(-1, -1), bool left = false, bool right = false) {
        ImGui::GetIO().MouseDown[1] = right;
        gui.frame(body_, p, left);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void click(ImVec2 p) {
        frame(p);
        frame(p, true);
        frame(p);
    }
    void right_click(ImVec2 p) {
        frame(p);
        frame(p, false, true);
        frame(p);
    }
    // Types text into the active field and presses Enter (ctrl+A first
    // selects what was there).
    void type(const char *text, bool select_all = true) {
        ImGuiIO &io = ImGui::GetIO();
        if (select_all) {
            io.KeyCtrl = true;
            io.KeysDown['a'] = true;
            frame(mouse_);
            io.KeysDown['a'] = false;
            io.KeyCtrl = false;
            frame(mouse_);
        }
        io.AddInputCharactersUTF8(text);
        frame(mouse_);
        io.KeysDown[13] = true;
        frame(mouse_);
        io.KeysDown[13] = false;
        frame(mouse_);
    }
    void click_field(ImVec2 p) {
        mouse_ = p;
        click(p);
    }

    HeadlessImGui gui;
    FakeModProvider fake;
    std::unique_ptr<LauncherModel> model = std::make_unique<LauncherModel>();

  private:
    testfs::ScopedEnv display_{"DISPLAY", nullptr}, wayland_{"WAYLAND_DISPLAY", nullptr};
    PalvoLauncherCSettings settings_;
    PalvoLauncherCGameDescriptor descriptor_;
    std::function<void()> body_ = [] {};
    ImVec2 mouse_ = ImVec2(-1, -1);
};

// Where a list row's check box sits: left of the row's title.
inline ImVec2 checkbox_of(const std::string &title) {
    const ImVec2 t = drawn_at(title);
    return ImVec2(t.x - 20.0f, t.y);
}

#endif

// The controller view in a page too short for it, drawn without a window:
// whichever capture waits (a map-all button, a key's alternate slot, a 3D
// camera key, a fixed shortcut's pad), armed while its section shows only
// its top at the page's lower edge, the page scrolls until the cell and the
// prompt that says what it waits for are both in sight, whole, a prompt too
// long for a narrow page included.
#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <functional>
#include <string>

#include "controller_page.h"
#include "fake_mod_provider.h"
#include "model/model_seats.h"
#include "text_in_sight.h"

namespace {

const char *const kShortcuts[] = {"Virtual Stylus", "Virtual Stylus Tap", "Swap Screens", "Quick Save"};

TEST_F(Page, AWaitingCaptureKeepsItsCellAndItsPromptInSight) {
    FakeModProvider mods;
    PalvoLauncherCModFeature voxel = FakeModProvider::feature("pack", "voxel", "Voxel", 1);
    voxel.camera_controls = 1;
    mods.scenario.features = {voxel};
    struct Case {
        const char *name;
        const char *section;
        const LauncherSystemProfile *profile;
        bool pad;
        std::function<void(LauncherModel *)> arm;
        const char *cell, *prompt;
        float width = 1100.0f;
    } cases[] = {
        {"map-all's first button", "cfg_binds", &kSystemProfilePsx, true, [](LauncherModel *m) { launcher_model_begin_map_all(m); },
         "[ press a button... ]", "Map an input to Up"},
        {"map-all's last button", "cfg_binds", &kSystemProfilePsx, true,
         [](LauncherModel *m) {
             launcher_model_begin_map_all(m);
             for (int step = 0; step < 23; ++step) launcher_model_map_all_advance(m);
             m->map_all_release_wait = 0;
         },
         "[ press a button... ]", "Map an input to R3"},
        {"an alternate key", "cfg_binds", &kSystemProfilePsx, false,
         [](LauncherModel *m) { launcher_model_begin_capture_slot(m, 13, 1); }, "[ press... ]",
         "Map an alternate key / mouse button to R3"},
        {"an alternate key in a narrow page", "cfg_binds", &kSystemProfilePsx, false,
         [](LauncherModel *m) { launcher_model_begin_capture_slot(m, 23, 1); }, "[ press... ]",
         "Map an alternate key / mouse button to R-Stick Right (Esc cancels, Backspace unbinds)", 640.0f},
        {"a camera key", "cfg_camera", &kSystemProfileSnes, false,
         [](LauncherModel *m) { launcher_model_begin_camera_capture(m, 11); },
         "[ press a key... ]", "Listening... (Esc cancels, Backspace unbinds)"},
        {"a fixed shortcut's pad", "cfg_assist_binds", &kSystemProfileNds, true,
         [](LauncherModel *m) { launcher_model_begin_assist_capture(m, 3, 1); },
         "[ press a button... ]", "Listening... (Esc cancels, Backspace unbinds)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ImGui::GetIO().DisplaySize = ImVec2(c.width, 300);
        LauncherModel *m = start(c.profile, 4);
        m->host_shortcut_labels = kShortcuts;
        m->host_shortcut_keys_fixed = 1;
        m->mod_provider = &mods.table;
        if (c.pad) launcher_model_set_source(m, 0, LAUNCHER_SRC_GAMEPAD, 3, "DualShock", kGuidA);
        // Regions as tall as their content take a few frames to grow.
        frames(view(m), 4);
        ImGuiWindow *body = HeadlessImGui::window_named("test/body");
        const ImGuiWindow *section = HeadlessImGui::window_named(c.section);
        ASSERT_TRUE(body && section);
        body->Scroll.y = ImClamp(body->Scroll.y + section->Pos.y - (body->InnerRect.Max.y - 40.0f), 0.0f,
                                 body->ScrollMax.y);
        frames(view(m), 2);
        c.arm(m);
        frames(view(m), 3);
        EXPECT_EQ(text_sight(c.cell).find(unspaced(c.cell) + " in sight"), 0u) << text_sight(c.cell);
        EXPECT_EQ(text_sight(c.prompt).find(unspaced(c.prompt) + " in sight"), 0u) << text_sight(c.prompt);
        launcher_model_cancel_capture(m);
        launcher_model_cancel_camera_capture(m);
    }
}

}  // namespace

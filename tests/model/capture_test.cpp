// Arming captures, the PlayStation map-all sequence, storing captured codes
// into the settings record and resetting bindings.
#include <gtest/gtest.h>

#include <memory>
#include <string.h>
#include <vector>

#include "model/launcher_model.h"
#include "model/model_capture.h"

namespace {

std::unique_ptr<LauncherModel> capture_model(const LauncherSystemProfile *profile) {
    auto m = std::make_unique<LauncherModel>();
    m->profile = profile;
    m->max_players = 2;
    return m;
}

TEST(Capture, ArmingReplacesTheOtherKinds) {
    auto m = capture_model(&kSystemProfilePsx);
    EXPECT_EQ(launcher_model_begin_capture(m.get(), 24), 24) << "out of range: the button count";
    EXPECT_EQ(m->capture_armed, 0);
    launcher_model_begin_camera_capture(m.get(), 3);
    launcher_model_begin_hk_capture(m.get(), 21); // out of range: nothing
    EXPECT_EQ(m->camera_capture_armed, 1);

    EXPECT_EQ(launcher_model_begin_capture_slot(m.get(), 5, 1), 1);
    EXPECT_EQ(m->capture_armed, 1);
    EXPECT_EQ(m->capture_index, 5);
    EXPECT_EQ(m->capture_secondary, 1);
    EXPECT_EQ(m->capture_click_ok, 1);
    EXPECT_EQ(m->camera_capture_armed, 0);

    launcher_model_begin_hk_capture(m.get(), 20);
    EXPECT_EQ(m->capture_armed, 0);
    EXPECT_EQ(m->hk_capture_armed, 1);
    launcher_model_begin_camera_capture(m.get(), 11);
    EXPECT_EQ(m->hk_capture_armed, 0);
    EXPECT_EQ(m->camera_capture_index, 11);

    // A pad capture with a bad button turns the armed capture into a pad capture.
    launcher_model_begin_capture(m.get(), 2);
    EXPECT_EQ(launcher_model_begin_pad_capture(m.get(), 30), 24);
    EXPECT_EQ(m->capture_pad, 1);
    EXPECT_EQ(m->capture_index, 2);

    auto none = capture_model(nullptr);
    EXPECT_EQ(launcher_model_begin_capture(none.get(), 12), 12);

    // A host shortcut capture disarms only a hotkey capture.
    m->host_shortcut_count = 2;
    launcher_model_begin_camera_capture(m.get(), 1);
    launcher_model_begin_assist_capture(m.get(), 2, 1); // beyond the shortcuts: nothing
    EXPECT_EQ(m->capture_assist, 0);
    launcher_model_begin_assist_capture(m.get(), 1, 1);
    EXPECT_EQ(m->capture_assist, 1);
    EXPECT_EQ(m->capture_pad, 1);
    EXPECT_EQ(m->camera_capture_armed, 1);
}

// The order of the 24 buttons, and the pad or keys the seat captures with.
TEST(Capture, MapAllVisitsTheTwentyFourButtonsInOrder) {
    const std::vector<int> order = {0, 1, 2, 3, 16, 17, 18, 19, 6, 5, 7, 4, 20, 21, 22, 23, 8, 9, 10, 11, 14, 15, 12, 13};
    for (bool pad : {false, true}) {
        auto m = capture_model(&kSystemProfilePsx);
        m->config_player = 1;
        if (pad) {
            m->settings.source[1] = LAUNCHER_SRC_GAMEPAD;
            strcpy(m->settings.gamepad_guid[1], "0300abcd");
        }
        launcher_model_begin_map_all(m.get());
        std::vector<int> seen;
        while (m->map_all_active && seen.size() < 30) {
            EXPECT_EQ(m->capture_armed, 1);
            EXPECT_EQ(m->capture_pad, pad ? 1 : 0);
            EXPECT_EQ(m->map_all_release_wait, pad && !seen.empty() ? 1 : 0);
            seen.push_back(m->capture_index);
            launcher_model_map_all_advance(m.get());
        }
        EXPECT_EQ(seen, order);
        EXPECT_EQ(m->capture_armed + m->capture_pad + m->map_all_step + m->map_all_release_wait, 0);
    }
    // A gamepad seat without a known pad maps from the keyboard.
    auto m = capture_model(&kSystemProfilePsx);
    m->settings.source[0] = LAUNCHER_SRC_GAMEPAD;
    launcher_model_begin_map_all(m.get());
    EXPECT_EQ(m->capture_pad, 0);
    launcher_model_cancel_capture(m.get());
    EXPECT_EQ(m->map_all_active + m->capture_armed, 0);

    auto snes = capture_model(&kSystemProfileSnes);
    launcher_model_begin_map_all(snes.get());
    EXPECT_EQ(snes->map_all_active, 0) << "PlayStation only";
}

// A capture armed from a pad waits five seconds from its first reading,
// then ends with nothing stored; map-all keeps the mark and starts the wait
// again with each button, and ends with it. A capture armed otherwise has no
// wait. A hotkey's and a camera action's capture wait as a binding's does.
TEST(Capture, ACaptureArmedFromAPadEndsAfterFiveQuietSeconds) {
    auto m = capture_model(&kSystemProfilePsx);
    launcher_model_begin_pad_capture(m.get(), 3);
    EXPECT_EQ(launcher_model_pad_capture_left(m.get(), 10.0), -1.0) << "armed by keys or mouse";
    launcher_model_capture_from_pad(m.get());
    EXPECT_DOUBLE_EQ(launcher_model_pad_capture_left(m.get(), 100.0), 5.0);
    EXPECT_DOUBLE_EQ(launcher_model_pad_capture_left(m.get(), 104.5), 0.5);
    EXPECT_EQ(m->capture_armed, 1);
    EXPECT_EQ(launcher_model_pad_capture_left(m.get(), 105.0), 0.0);
    EXPECT_EQ(m->capture_armed + m->capture_pad + m->capture_from_pad, 0);
    EXPECT_EQ(m->settings.pad_binds[0][3], 0);

    // Arming again, by any way, drops the mark.
    launcher_model_begin_assist_capture(m.get(), 0, 1);  // no shortcuts: nothing armed
    launcher_model_capture_from_pad(m.get());
    EXPECT_EQ(m->capture_from_pad, 0);
    launcher_model_begin_capture(m.get(), 1);
    launcher_model_capture_from_pad(m.get());
    launcher_model_begin_capture(m.get(), 2);
    EXPECT_EQ(launcher_model_pad_capture_left(m.get(), 0.0), -1.0);

    m->config_player = 0;
    m->settings.source[0] = LAUNCHER_SRC_GAMEPAD;
    strcpy(m->settings.gamepad_guid[0], "0300abcd");
    launcher_model_begin_map_all(m.get());
    launcher_model_capture_from_pad(m.get());
    EXPECT_DOUBLE_EQ(launcher_model_pad_capture_left(m.get(), 20.0), 5.0);
    EXPECT_DOUBLE_EQ(launcher_model_pad_capture_left(m.get(), 24.0), 1.0);
    launcher_model_map_all_advance(m.get());
    EXPECT_DOUBLE_EQ(launcher_model_pad_capture_left(m.get(), 24.0), 5.0) << "the next button waits anew";
    EXPECT_EQ(launcher_model_pad_capture_left(m.get(), 29.0), 0.0);
    EXPECT_EQ(m->map_all_active + m->capture_armed + m->map_all_step, 0);

    // A hotkey's and a 3D camera action's capture wait the same way.
    for (const bool hotkey : {true, false}) {
        if (hotkey) launcher_model_begin_hk_capture(m.get(), 4);
        else launcher_model_begin_camera_capture(m.get(), 4);
        EXPECT_EQ(launcher_model_pad_capture_left(m.get(), 30.0), -1.0) << hotkey;
        launcher_model_capture_from_pad(m.get());
        EXPECT_DOUBLE_EQ(launcher_model_pad_capture_left(m.get(), 40.0), 5.0) << hotkey;
        EXPECT_EQ(m->hk_capture_armed + m->camera_capture_armed, 1) << hotkey;
        EXPECT_EQ(launcher_model_pad_capture_left(m.get(), 45.0), 0.0) << hotkey;
        EXPECT_EQ(m->hk_capture_armed + m->camera_capture_armed + m->capture_from_pad, 0) << hotkey;
    }
}

TEST(Capture, StoringIntoTheSeatAndShortcutTables) {
    auto m = capture_model(&kSystemProfileGenesis);
    m->config_player = 1;
    m->settings.pad_mode[1] = 1; // 6-button: 12 buttons
    m->host_shortcut_count = 3;
    launcher_model_set_captured_key(m.get(), 44); // nothing armed
    EXPECT_EQ(m->settings.key_binds[1][0], 0);

    launcher_model_begin_capture(m.get(), 10);
    launcher_model_set_captured_pad(m.get(), 5); // a key capture takes no pad code
    launcher_model_set_captured_key(m.get(), 44);
    EXPECT_EQ(m->settings.pad_binds[1][10], 0);
    EXPECT_EQ(m->settings.key_binds[1][10], 44);
    EXPECT_EQ(m->capture_armed, 1) << "the filter ends the capture";

    // Button 10 is beyond a 3-button pad's eight.
    m->settings.pad_mode[1] = 0;
    launcher_model_set_captured_key(m.get(), 45);
    EXPECT_EQ(m->settings.key_binds[1][10], 44);

    launcher_model_begin_pad_capture(m.get(), 4);
    launcher_model_set_captured_pad(m.get(), 1003);
    EXPECT_EQ(m->settings.pad_binds[1][4], 1003);

    launcher_model_begin_assist_capture(m.get(), 2, 0);
    launcher_model_set_captured_key(m.get(), 58);
    launcher_model_begin_assist_capture(m.get(), 1, 1);
    launcher_model_set_captured_pad(m.get(), 0);
    EXPECT_EQ(m->settings.assist_keys[2], 58);
    EXPECT_EQ(m->settings.assist_pads[1], 0);
    m->host_shortcut_keys_fixed = 1;
    launcher_model_set_captured_pad(m.get(), 0);
    EXPECT_EQ(m->settings.assist_pads[1], -1) << "a cleared pad of fixed shortcuts";

    // A cleared shortcut whose host default is a binding is kept as -1: 0
    // would bring the default back at the next start.
    m->host_shortcut_keys_fixed = 0;
    m->assist_key_defaults[0] = 43;
    m->assist_pad_defaults[0] = 109;
    launcher_model_begin_assist_capture(m.get(), 0, 0);
    launcher_model_set_captured_key(m.get(), 0);
    EXPECT_EQ(m->settings.assist_keys[0], -1);
    launcher_model_begin_assist_capture(m.get(), 0, 1);
    launcher_model_set_captured_pad(m.get(), 0);
    EXPECT_EQ(m->settings.assist_pads[0], -1);
}

TEST(Capture, AssistPadButtonCodes) {
    auto m = capture_model(&kSystemProfileNds);
    m->assist_pad_button_action = 2;
    EXPECT_EQ(launcher_model_assist_pad_button_capture_binding(m.get(), 0, 6), 7);
    EXPECT_EQ(launcher_model_assist_pad_button_capture_binding(m.get(), 2, 6), 1000 + 64);
    EXPECT_EQ(launcher_model_assist_pad_button_capture_binding(m.get(), 0, 32), 0);
    EXPECT_EQ(launcher_model_assist_pad_button_capture_binding(m.get(), 2, 31), 0) << "no such chord fits a code";
}

TEST(Capture, ResetsFromTheHostDefaults) {
    auto m = capture_model(&kSystemProfileNds);
    m->host_defaults.key_binds[3][0] = 40;
    m->host_defaults.pad_binds[3][23] = 7;
    m->settings.key_binds[3][0] = 1;
    m->settings.key_binds[2][0] = 9;
    launcher_model_reset_player_bindings(m.get(), 3);
    EXPECT_EQ(m->settings.key_binds[3][0], 1) << "only while the host keeps bindings";
    m->host_input = 1;
    m->settings.pad_binds[3][2] = 12;
    launcher_model_reset_player_bindings(m.get(), 3);
    EXPECT_EQ(m->settings.key_binds[3][0], 0) << "a host without defaults started them unbound";
    EXPECT_EQ(m->settings.pad_binds[3][2], 0);
    EXPECT_EQ(m->settings.key_binds[2][0], 9);
    m->settings.key_binds[3][0] = 1;
    m->has_host_defaults = 1;
    launcher_model_reset_player_bindings(m.get(), 3);
    EXPECT_EQ(m->settings.key_binds[3][0], 40);
    EXPECT_EQ(m->settings.pad_binds[3][23], 7);
    EXPECT_EQ(m->settings.key_binds[2][0], 9);

    for (int i = 0; i < 16; ++i) {
        m->assist_key_defaults[i] = 100 + i;
        m->assist_pad_defaults[i] = 200 + i;
    }
    m->host_shortcut_keys_fixed = 1;
    launcher_model_reset_assist_bindings(m.get());
    EXPECT_EQ(m->settings.assist_keys[15], 0) << "fixed keys stay";
    EXPECT_EQ(m->settings.assist_pads[15], 215);
    m->host_shortcut_keys_fixed = 0;
    launcher_model_reset_assist_bindings(m.get());
    EXPECT_EQ(m->settings.assist_keys[15], 115);
}

} // namespace

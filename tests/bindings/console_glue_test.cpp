// The display the glue keeps for the consoles with their own stores.
#include <SDL.h>
#include <gtest/gtest.h>

#include <stdio.h>

#include <memory>

#include "binds_fixture.h"

namespace {

// The tests search input.ini for this text to see whether a mapping for the pad was written.
const char kGuid[] = "030000005e0400008e02000010010000";

// Players count from 1 as in the launcher_binds calls, while the model's arrays count from 0.
void give_pad(LauncherModel *m, int player) {
    m->settings.source[player - 1] = LAUNCHER_SRC_GAMEPAD;
    snprintf(m->settings.gamepad_guid[player - 1], sizeof m->settings.gamepad_guid[player - 1], "%s", kGuid);
}

using ConsoleGlue = BindsTest;

// Player 3 is index 2 in the model. Slot 1 is the alternate key; giving the same key to the main
// slot must empty the alternate one, and both labels have to be refreshed by that single call.
TEST_F(ConsoleGlue, PlayStationKeyTakenFromTheOtherSlotShowsBothRows) {
    LauncherModel *m = start(&kSystemProfilePs2);
    launcher_binds_set_button_slot(m, 3, 5, 1, SDL_SCANCODE_K);
    EXPECT_STREQ(m->bind_key_alt_text[2][5], "K");
    launcher_binds_set_button(m, 3, 5, SDL_SCANCODE_K);
    EXPECT_STREQ(m->bind_key_text[2][5], "K");
    EXPECT_STREQ(m->bind_key_alt_text[2][5], "(unbound)");
    // The file holds it: a restart shows the same.
    m = start(&kSystemProfilePs2);
    EXPECT_STREQ(m->bind_key_text[2][5], "K");
    EXPECT_STREQ(m->bind_key_alt_text[2][5], "(unbound)");
}

TEST_F(ConsoleGlue, PlayStationPadEditsNeedAPadAndResetLeavesTheKeys) {
    LauncherModel *m = start(&kSystemProfilePsx);
    launcher_binds_set_pad_button(m, 1, 6, 1, SDL_CONTROLLER_BUTTON_B, 0);
    // Holds if the file does not exist as well as if it exists without the pad, since only the
    // absence of a mapping matters.
    EXPECT_FALSE(testfs::exists(dir_.file("input.ini")) && file("input.ini").find(kGuid) != std::string::npos);

    give_pad(m, 1);
    // A gamepad player's keys can still be edited; this one is set so that the reset below has a
    // key to leave alone.
    launcher_binds_set_button(m, 1, 6, SDL_SCANCODE_K);
    launcher_binds_set_pad_button(m, 1, 6, 1, SDL_CONTROLLER_BUTTON_B, 0);
    EXPECT_STREQ(m->bind_pad_text[0][6], "b");
    EXPECT_NE(file("input.ini").find(kGuid), std::string::npos);
    // For a player on a gamepad the reset goes to the pad mapping: button 6 returns to "a", and
    // the key K stays.
    launcher_binds_reset_player(m, 1);
    EXPECT_STREQ(m->bind_pad_text[0][6], "a");
    EXPECT_STREQ(m->bind_key_text[0][6], "K");
}

TEST_F(ConsoleGlue, APadFileBesideTooLongAPathIsRefused) {
    // The pad file is placed beside the key file, so a folder name of 1030 characters makes its
    // path too long as well.
    const std::string binds = std::string(1030, 'd') + "/keybinds.ini";
    ::testing::internal::CaptureStderr();
    // The capture is already running here, so the message is caught whether loading or the edit
    // below prints it.
    LauncherModel *m = start(&kSystemProfilePsx, 0, nullptr, binds.c_str());
    give_pad(m, 1);
    launcher_binds_set_pad_button(m, 1, 6, 1, SDL_CONTROLLER_BUTTON_B, 0);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("[binds] the pad mapping file beside " + binds + " has too long a path\n"), std::string::npos);
    // The refused edit must not fall back to a pad file in the test's own folder either.
    EXPECT_FALSE(testfs::exists(dir_.file("input.ini")));
}

// Slot 1 fills the alternate label and leaves the main source, "dpright", in place. A direction of
// 1 on an axis shows as a trailing plus sign.
TEST_F(ConsoleGlue, GameBoyAdvanceSecondPadSourceShowsInTheAlternateLabels) {
    LauncherModel *m = start(&kSystemProfileGba);
    give_pad(m, 1);
    launcher_binds_set_pad_button_slot(m, 1, 3, 1, 2, SDL_CONTROLLER_AXIS_LEFTX, 1);
    EXPECT_STREQ(m->bind_pad_alt_text[0][3], "leftx+");
    EXPECT_STREQ(m->bind_pad_text[0][3], "dpright");
    EXPECT_NE(file("input.ini").find("right_alt   = leftx+"), std::string::npos) << file("input.ini");

    // Only player 1 has a pad mapping; slots beyond the second are ignored.
    give_pad(m, 2);
    // Taken after the valid edit, so that the three calls below can be shown to leave the file
    // unchanged byte for byte.
    const std::string before = file("input.ini");
    launcher_binds_set_pad_button_slot(m, 2, 3, 0, 1, SDL_CONTROLLER_BUTTON_A, 0);
    launcher_binds_set_pad_button_slot(m, 1, 3, 2, 1, SDL_CONTROLLER_BUTTON_A, 0);
    // Player and slot are valid here; it is the button number 10 that has to be ignored.
    launcher_binds_set_pad_button_slot(m, 1, 10, 0, 1, SDL_CONTROLLER_BUTTON_A, 0);
    EXPECT_EQ(file("input.ini"), before);

    // A keyboard player 1 resets its keys, a gamepad player 1 its pad.
    launcher_binds_set_button(m, 1, 4, SDL_SCANCODE_K);
    launcher_binds_reset_player(m, 1);
    EXPECT_STREQ(m->bind_key_text[0][4], "K");
    EXPECT_STREQ(m->bind_pad_alt_text[0][3], "(unbound)");
    // Changing the source alone redirects the same reset call from the pad to the keys: K, which
    // survived the reset before, now gives way to "X".
    m->settings.source[0] = LAUNCHER_SRC_KEYBOARD;
    launcher_binds_reset_player(m, 1);
    EXPECT_STREQ(m->bind_key_text[0][4], "X");
}

TEST_F(ConsoleGlue, NesWhileTheHostHandlesInputOpensNoStore) {
    // Built by hand, so that host_input and the zapper settings are in place before
    // launcher_binds_load runs.
    auto m = std::make_unique<LauncherModel>();
    m->profile = &kSystemProfileNes;
    m->host_input = 1;
    m->settings.zapper_mouse = 0;
    m->settings.zapper_crosshair = -1;
    // A marker: if loading or the camera edit wrote labels in this mode, the text would change.
    snprintf(m->camera_text[0], sizeof m->camera_text[0], "%s", "kept");
    launcher_binds_load(m.get(), nullptr, nullptr);
    EXPECT_FALSE(testfs::exists(dir_.file("keybinds.ini")));
    // The two flags still follow the settings although no store is opened: a mouse setting of 0
    // gives 1, a crosshair setting of -1 gives 0.
    EXPECT_EQ(m->zapper_mouse_on, 1);
    EXPECT_EQ(m->zapper_crosshair_on, 0);
    EXPECT_STREQ(m->camera_text[0], "kept");
    launcher_binds_set_camera(m.get(), 0, SDL_SCANCODE_K);
    EXPECT_STREQ(m->camera_text[0], "kept");
    EXPECT_FALSE(testfs::exists(dir_.file("keybinds.ini")));
}

// Unlike the case with host input, loading creates keybinds.ini at once. Edits to the camera, to
// player 4's keys and to the zapper are then read back through a second start.
TEST_F(ConsoleGlue, NesStoreKeysCameraAndZapper) {
    LauncherModel *m = start(&kSystemProfileNes);
    EXPECT_TRUE(testfs::exists(dir_.file("keybinds.ini")));
    EXPECT_EQ(m->zapper_mouse_on, 1);
    EXPECT_EQ(m->zapper_crosshair_on, 1);
    EXPECT_STRNE(m->camera_text[0], "");
    launcher_binds_set_camera(m, 11, SDL_SCANCODE_K);
    EXPECT_STREQ(m->camera_text[11], "K");
    launcher_binds_set_camera(m, 11, 513); // a mouse button: the file cannot name it
    EXPECT_STREQ(m->camera_text[11], "K");
    launcher_binds_set_camera(m, 12, SDL_SCANCODE_J);
    launcher_binds_set_button(m, 4, 7, SDL_SCANCODE_J);
    EXPECT_STREQ(m->bind_key_text[3][7], "J");
    // Takes no model, so its effect is checked on the model of the next start.
    launcher_binds_set_zapper(0, 1);

    m = start(&kSystemProfileNes);
    EXPECT_STREQ(m->camera_text[11], "K");
    EXPECT_STREQ(m->bind_key_text[3][7], "J");
    EXPECT_EQ(m->zapper_mouse_on, 0);
    EXPECT_EQ(m->zapper_crosshair_on, 1);
    // Only the loss of K is checked, so the test does not depend on which key is the default.
    launcher_binds_reset_camera(m);
    EXPECT_STRNE(m->camera_text[11], "K");
}

TEST_F(ConsoleGlue, GenesisPadLabelsAndPlayersBeyondTwo) {
    LauncherModel *m = start(&kSystemProfileGenesis);
    // The fourth argument is the kind of source: 0 unbinds, 1 is a button and 2 an axis, whose
    // direction is the last argument; -1 gives the minus sign in "leftx-".
    launcher_binds_set_pad_button(m, 1, 2, 2, SDL_CONTROLLER_AXIS_LEFTX, -1);
    EXPECT_STREQ(m->bind_pad_text[0][2], "leftx-");
    launcher_binds_set_pad_button(m, 2, 2, 1, SDL_CONTROLLER_BUTTON_Y, 0);
    EXPECT_STREQ(m->bind_pad_text[1][2], "y");
    launcher_binds_set_pad_button(m, 2, 2, 0, 0, 0);
    EXPECT_STREQ(m->bind_pad_text[1][2], "(unbound)");

    // For a player beyond the second, the key edit, the pad edit and the reset must all leave the
    // file as it was.
    const std::string before = file("settings.ini");
    launcher_binds_set_button(m, 3, 0, SDL_SCANCODE_K);
    launcher_binds_set_pad_button(m, 3, 0, 1, 0, 0);
    launcher_binds_reset_player(m, 3);
    EXPECT_EQ(file("settings.ini"), before);
}

TEST_F(ConsoleGlue, GameBoyColorShowsPlayerOneOnly) {
    auto m = std::make_unique<LauncherModel>();
    m->profile = &kSystemProfileGbc;
    // Marks player 2's label before loading, so that any write to it shows, first by the load and
    // then by the edit for player 2.
    snprintf(m->bind_key_text[1][0], sizeof m->bind_key_text[1][0], "%s", "kept");
    launcher_binds_load(m.get(), nullptr, nullptr);
    EXPECT_STREQ(m->bind_key_text[1][0], "kept");
    EXPECT_STRNE(m->bind_key_text[0][0], "");
    launcher_binds_set_button_slot(m.get(), 1, 0, 1, SDL_SCANCODE_K);
    EXPECT_STREQ(m->bind_key_alt_text[0][0], "K");
    launcher_binds_set_button(m.get(), 2, 0, SDL_SCANCODE_J);
    EXPECT_STREQ(m->bind_key_text[1][0], "kept");
}

// A key set through player 2 appears for all eight players. Pad edits go to input.cfg under a name
// without a player number, and the pad's GUID goes to input.ini.
TEST_F(ConsoleGlue, N64KeysAreSharedByEveryPlayer) {
    LauncherModel *m = start(&kSystemProfileN64);
    launcher_binds_set_button(m, 2, 0, SDL_SCANCODE_K);
    for (int p = 0; p < 8; ++p) EXPECT_STREQ(m->bind_key_text[p][0], "K") << p;
    give_pad(m, 3);
    launcher_binds_set_pad_button(m, 3, 2, 2, SDL_CONTROLLER_AXIS_RIGHTY, -1);
    // SDL numbers the right stick's vertical axis 3, and the minus sign before it is the direction
    // of -1.
    EXPECT_NE(file("input.cfg").find("pad.Z.0=axis-:3\n"), std::string::npos) << file("input.cfg");
    EXPECT_NE(file("input.ini").find(kGuid), std::string::npos);
    EXPECT_STREQ(m->bind_pad_text[2][2], "righty-");
    // A typed field: a key goes to the keyboard, anything else to the
    // controller of a gamepad player.
    launcher_binds_set_field(m, 1, 0, 1, 1, SDL_SCANCODE_J);
    // The kinds differ from those of launcher_binds_set_pad_button: here 1 is a key and 2 a pad
    // button, so this call ends up as button:4 in slot 1 of B.
    launcher_binds_set_field(m, 3, 1, 1, 2, 4);
    launcher_binds_set_field(m, 3, 18, 0, 1, SDL_SCANCODE_J);
    // 13 is the value of SDL_SCANCODE_J; the 1 in kb.A.1 is the slot, not the player.
    EXPECT_NE(file("input.cfg").find("kb.A.1=key:13\n"), std::string::npos);
    EXPECT_NE(file("input.cfg").find("pad.B.1=button:4\n"), std::string::npos);
}

} // namespace

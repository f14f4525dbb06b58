// SUPER NINTENDO pad layouts in config.ini's [GamepadMap], pad profiles in
// its [Controller.<GUID>] sections, pads given each frame; NINTENDO 64 pad
// profiles.
#include <SDL.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "binds_fixture.h"
#include "platform/launcher_input.h"

namespace {

const char kGuid[] = "030000005e0400008e02000010010000";
const char kOther[] = "03000000de280000ff11000001000000";
// A layout line has its own order, with Back and Start in positions 4 and 5. The launcher's button
// list puts them last, so its buttons 4 to 9 are positions 6 to 11, button 10 is position 5 and
// button 11 is position 4.
const char kDefaultLine[] = "DpadUp, DpadDown, DpadLeft, DpadRight, Back, Start, B, A, Y, X, Lb, Rb";

std::vector<std::string> pad_labels(const LauncherModel *m, int player) {
    std::vector<std::string> labels;
    for (int b = 0; b < 12; ++b) labels.push_back(m->bind_pad_text[player - 1][b]);
    return labels;
}

std::vector<std::string> lines_of(const std::string &text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class SnesPads : public BindsTest {
  protected:
    LauncherModel *snes(int players = 4) {
        LauncherModel *m = start(&kSystemProfileSnes);
        m->max_players = players;
        return m;
    }
    // pad_number is the pad's instance plus one, with 0 for none: the frame test below has
    // instance 3 as number 4 and instance 5 as number 6.
    void gamepad(LauncherModel *m, int player, const char *guid, int pad_number = 0, const char *name = "") {
        m->settings.source[player - 1] = LAUNCHER_SRC_GAMEPAD;
        snprintf(m->settings.gamepad_guid[player - 1], 40, "%s", guid);
        snprintf(m->pad_name[player - 1], 64, "%s", name);
        m->settings.pad_number[player - 1] = pad_number;
    }
};

TEST_F(SnesPads, LabelsFromTheLayoutLines) {
    write("config.ini", "[Video]\nScale = 3\n[GamepadMap]\nControlsP2 = dpadup, dpaddown   # mine\r\n"
                        "ControlsP3=A,B,X,Y,Guide,L3,R3,L2,R2,Lb,Rb,,extra\n[Other]\nControls = Y\n");
    LauncherModel *m = snes();
    EXPECT_EQ(pad_labels(m, 1), (std::vector<std::string>{"D-Pad Up", "D-Pad Down", "D-Pad Left", "D-Pad Right", "B",
                                                          "A", "Y", "X", "L1", "R1", "Start", "Back"}));
    // Tokens match in any letter case, and the trailing comment and the carriage return are
    // dropped. The line names only two inputs; the ten positions it leaves out take the defaults.
    EXPECT_EQ(pad_labels(m, 2), (std::vector<std::string>{"D-Pad Up", "D-Pad Down", "D-Pad Left", "D-Pad Right", "B",
                                                          "A", "Y", "X", "L1", "R1", "Start", "Back"}));
    // Traced from the line: position 4, Guide, is button 11; position 5, L3, is button 10;
    // positions 6 to 10 give buttons 4 to 8. Position 11 is present but empty, which means unbound
    // rather than default, and the thirteenth entry is ignored.
    EXPECT_EQ(pad_labels(m, 3), (std::vector<std::string>{"A", "B", "X", "Y", "R3", "L2", "R2", "L1", "R1", "(unbound)",
                                                          "L3", "Guide"}));
}

// An edit changes exactly the player's line, and the label shows it.
TEST_F(SnesPads, PadEditsRewriteOneLineAndResetWritesTheDefaults) {
    write("config.ini", "[Video]\nScale = 3\n[GamepadMap]\nControls = " + std::string(kDefaultLine) + "\n");
    LauncherModel *m = snes();
    const std::string before = file("config.ini");
    // The arguments after the button are a kind, an id and a direction; kind 2 is an axis, 1 a
    // button and 0 clears the binding. Button 8 is position 10 of the line, so Lb becomes L2.
    launcher_binds_set_pad_button(m, 1, 8, 2, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1);
    EXPECT_STREQ(m->bind_pad_text[0][8], "L2");
    std::vector<std::string> a = lines_of(before), b = lines_of(file("config.ini"));
    // An assertion that ends the test, because the loop indexes both lists with the size of the
    // first.
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) {
            EXPECT_EQ(b[i], "Controls = DpadUp, DpadDown, DpadLeft, DpadRight, Back, Start, B, A, Y, X, L2, Rb");
        }
    }
    // Inputs without a token change nothing.
    const std::string edited = file("config.ini");
    // A stick axis, a trigger pulled the negative way and the extra button have no word in the
    // layout line. In the fourth call A does have one, but the line holds a single input per
    // button, so a second slot has nowhere to go.
    launcher_binds_set_pad_button(m, 1, 8, 2, SDL_CONTROLLER_AXIS_LEFTX, 1);
    launcher_binds_set_pad_button(m, 1, 8, 2, SDL_CONTROLLER_AXIS_TRIGGERLEFT, -1);
    launcher_binds_set_pad_button(m, 1, 8, 1, SDL_CONTROLLER_BUTTON_MISC1, 0);
    launcher_binds_set_pad_button_slot(m, 1, 8, 1, 1, SDL_CONTROLLER_BUTTON_A, 0);
    EXPECT_EQ(file("config.ini"), edited);

    // Player 3 had no line of its own, so clearing one button writes the whole default layout.
    // Button 11 is position 4, which leaves the gap between DpadRight and Start.
    launcher_binds_set_pad_button(m, 3, 11, 0, 0, 0);
    EXPECT_STREQ(m->bind_pad_text[2][11], "(unbound)");
    EXPECT_NE(file("config.ini").find("ControlsP3 = DpadUp, DpadDown, DpadLeft, DpadRight, , Start,"), std::string::npos)
        << file("config.ini");

    // The reset covers the keyboard as well as the pad layout: button 4 is set to K here and must
    // show X again afterwards.
    launcher_binds_set_button(m, 1, 4, SDL_SCANCODE_K);
    launcher_binds_reset_player(m, 1);
    EXPECT_NE(file("config.ini").find("Controls = " + std::string(kDefaultLine) + "\n"), std::string::npos);
    EXPECT_STREQ(m->bind_pad_text[0][8], "L1");
    EXPECT_STREQ(m->bind_key_text[0][4], "X");
}

TEST_F(SnesPads, ProfilesSaveRenameApplyAndBlank) {
    LauncherModel *m = snes();
    gamepad(m, 2, kGuid, 0, "Pad");
    launcher_binds_set_pad_button(m, 2, 4, 1, SDL_CONTROLLER_BUTTON_X, 0);
    m->settings.deadzone[1] = 130;
    EXPECT_EQ(launcher_binds_snes_profile_exists(m, 2), 0);
    // The profile is filled from the player's current layout, deadzone and name, and the deadzone
    // of 130 is stored as 100. An edited layout alone did not count as a profile.
    launcher_binds_save_snes_gamepad(m, 2);
    const std::string section = std::string("[Controller.") + kGuid + "]\n";
    EXPECT_NE(file("config.ini").find(section + "Controls = DpadUp, DpadDown, DpadLeft, DpadRight, Back, Start, X, A, "
                                                "Y, X, Lb, Rb\nDeadzone = 100\nName = Pad\n"),
              std::string::npos)
        << file("config.ini");
    EXPECT_EQ(launcher_binds_snes_profile_exists(m, 2), 1);
    // The line break is taken out of the name, since a value has to stay on one line of the file.
    launcher_binds_rename_snes_gamepad(m, 2, "My\nPad");
    EXPECT_STREQ(m->pad_name[1], "MyPad");
    EXPECT_NE(file("config.ini").find("Name = MyPad\nNameCustom = 1\n"), std::string::npos);

    // The profile applies to player 3 on the same pad.
    gamepad(m, 3, kGuid);
    launcher_binds_apply_snes_pad_profile(m, 3);
    EXPECT_STREQ(m->bind_pad_text[2][4], "X");
    EXPECT_EQ(m->settings.deadzone[2], 100);
    EXPECT_STREQ(m->pad_name[2], "MyPad");

    // Deleting blanks the values and keeps the section, and a blank section no longer counts as a
    // profile. The player stays on the gamepad, unlike the PlayStation and NINTENDO 64 deletions,
    // which move players to the keyboard.
    launcher_binds_delete_snes_gamepad(m, 2);
    EXPECT_NE(file("config.ini").find(section + "Controls = \nDeadzone = \nName = \nNameCustom = 0\n"), std::string::npos)
        << file("config.ini");
    EXPECT_EQ(launcher_binds_snes_profile_exists(m, 2), 0);
    EXPECT_EQ(m->settings.source[1], LAUNCHER_SRC_GAMEPAD);
    m->settings.deadzone[2] = 55;
    // A blank deadzone gives the default of 10; the 55 set just before must not survive, or the
    // last pad's value would pass to the next.
    launcher_binds_apply_snes_pad_profile(m, 3);
    EXPECT_EQ(m->settings.deadzone[2], 10) << "no deadzone in the profile";

    // A GUID that could not name its own section writes nothing.
    const std::string before = file("config.ini");
    gamepad(m, 4, "x]\n[KeyMap");
    launcher_binds_save_snes_gamepad(m, 4);
    launcher_binds_rename_snes_gamepad(m, 4, "Evil");
    // No line break this time: the first bracket alone would end the section header early.
    gamepad(m, 4, "x]y");
    launcher_binds_save_snes_gamepad(m, 4);
    EXPECT_EQ(file("config.ini"), before);
}

TEST_F(SnesPads, EachFramePlayersGetTheirPadsOnePadEach) {
    write("config.ini", std::string("[Controller.") + kOther + "]\nControls = A, B, X, Y, Back, Start, B, A, Y, X, Lb, "
                        "Rb\nDeadzone = 20\nName = Saved Pad\n");
    LauncherModel *m = snes();
    gamepad(m, 1, kGuid, 4, "Old");
    // Both players claim the same pad by GUID and number. The first in order gets it, and the
    // second drops to number 0 but keeps its GUID's name, whereas PlayStation players may share
    // one pad.
    gamepad(m, 2, kGuid, 4, "Old");
    gamepad(m, 3, "");
    m->settings.source[3] = LAUNCHER_SRC_KEYBOARD;
    const LauncherGamepadInfo pads[] = {test_pad(3, "DualShock", kGuid), test_pad(5, "Other", kOther)};
    launcher_binds_hydrate_snes_pad_names(m, pads, 2);
    EXPECT_EQ(m->settings.pad_number[0], 4);
    EXPECT_EQ(m->pad_instance[0], 3);
    EXPECT_STREQ(m->pad_name[0], "DualShock");
    EXPECT_EQ(m->settings.pad_number[1], 0) << "the pad went to player 1";
    EXPECT_STREQ(m->pad_name[1], "Old");
    // Player 3 took the free pad and its saved profile.
    EXPECT_STREQ(m->settings.gamepad_guid[2], kOther);
    EXPECT_EQ(m->settings.pad_number[2], 6);
    EXPECT_STREQ(m->pad_name[2], "Saved Pad");
    EXPECT_EQ(m->settings.deadzone[2], 20);
    EXPECT_STREQ(m->bind_pad_text[2][0], "A");
    EXPECT_NE(file("config.ini").find("ControlsP3 = A, B, X, Y,"), std::string::npos);

    // Unplugged: no pad numbers, names stay.
    launcher_binds_hydrate_snes_pad_names(m, nullptr, 0);
    EXPECT_EQ(m->settings.pad_number[0] + m->pad_instance[0] + m->settings.pad_number[2], 0);
    EXPECT_STREQ(m->pad_name[0], "DualShock");
    EXPECT_STREQ(m->pad_name[2], "Saved Pad");
}

TEST_F(SnesPads, NintendoSixtyFourPadProfiles) {
    LauncherModel *m = start(&kSystemProfileN64);
    gamepad(m, 1, kGuid, 0, "Gamepad");
    // On the same GUID as player 1, so that deleting through player 1 has to release this player
    // too.
    gamepad(m, 3, kGuid, 0, "Same");
    m->settings.deadzone[0] = -5;
    // Saving tidies what it stores: the bare name "Gamepad" becomes the name built from the GUID,
    // in the model and in the file, and a deadzone of -5 becomes 0.
    launcher_binds_save_n64_gamepad(m, 1);
    EXPECT_STREQ(m->pad_name[0], "Controller \xe2\x80\xa6" "10010000");
    const std::string text = file("input.ini");
    EXPECT_NE(text.find(std::string(kGuid) + " = Controller \xe2\x80\xa6" "10010000"), std::string::npos) << text;
    EXPECT_NE(text.find("deadzone    = 0\n"), std::string::npos) << text;
    launcher_binds_rename_n64_gamepad(m, 1, "Stick");
    EXPECT_STREQ(m->pad_name[0], "Stick");
    EXPECT_NE(file("input.ini").find(std::string(kGuid) + " = Stick"), std::string::npos);
    launcher_binds_delete_n64_gamepad(m, 1);
    EXPECT_EQ(file("input.ini").find(kGuid), std::string::npos);
    for (int i : {0, 2}) {
        EXPECT_EQ(m->settings.source[i], LAUNCHER_SRC_KEYBOARD) << i;
        EXPECT_STREQ(m->settings.gamepad_guid[i], "") << i;
    }
}

} // namespace

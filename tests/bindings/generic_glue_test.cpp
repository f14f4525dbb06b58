/*
 * Drives the generic key store through the launcher's glue and compares the key names shown in the
 * model with the content of keybinds.ini. A start with a console profile loads the file, or
 * creates it with defaults, and fills the texts for eight players. Edits go by the button's place
 * in the console's own row, change the text and the file together, and must survive another start.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "binds_fixture.h"

namespace {

using GenericGlue = BindsTest;

// Players count from 1 and the array from 0. Just the given keys are compared, so texts beyond the
// end of a shorter row go unchecked.
void expect_keys(const LauncherModel *m, int player, const std::vector<std::string> &keys) {
    for (size_t b = 0; b < keys.size(); ++b) EXPECT_EQ(m->bind_key_text[player - 1][b], keys[b]) << player << "/" << b;
}

// In the order of the UI row: index 4 is the key of the store's a, index 10 that of start.
const std::vector<std::string> kDefaultRow = {"Up", "Down", "Left", "Right", "X", "Z",
                                              "S",  "A",    "C",    "V",     "Return", "Right Shift"};

TEST_F(GenericGlue, FirstStartCreatesTheFileAndShowsEveryPlayer) {
    LauncherModel *m = start(&kSystemProfileNds);
    EXPECT_EQ(load_output_, "[Keybinds] Wrote keybinds.ini\n");
    EXPECT_TRUE(testfs::exists(dir_.file("keybinds.ini")));
    expect_keys(m, 1, kDefaultRow);
    expect_keys(m, 2, kDefaultRow);
    for (int p = 3; p <= 8; ++p) expect_keys(m, p, std::vector<std::string>(12, "(unbound)"));
    m = start(&kSystemProfileNds);
    EXPECT_EQ(load_output_, "[Keybinds] Loaded keybinds.ini\n");
}

// The rows differ in length: eleven buttons for the 3DO, ten for the Game Boy Advance, and the
// full twelve without a profile.
TEST_F(GenericGlue, ButtonRowsOfTheGenericConsoles) {
    expect_keys(start(&kSystemProfile3do), 1, {"Up", "Down", "Left", "Right", "X", "Z", "S", "C", "V", "Return", "Right Shift"});
    expect_keys(start(&kSystemProfileGba), 1, {"Up", "Down", "Left", "Right", "X", "Z", "C", "V", "Return", "Right Shift"});
    expect_keys(start(nullptr), 2, kDefaultRow);
}

TEST_F(GenericGlue, AKeyEditIsWrittenAtOnceAndShown) {
    LauncherModel *m = start(&kSystemProfileSnes);
    launcher_binds_set_button(m, 1, 4, SDL_SCANCODE_K);  // UI button 4 is the store's a
    EXPECT_STREQ(m->bind_key_text[0][4], "K");
    EXPECT_NE(file("keybinds.ini").find("[player1]\na       = K\n"), std::string::npos) << file("keybinds.ini");
    // Codes above 512 are mouse buttons: 515 is 512 + 3, hence Mouse3.
    launcher_binds_set_button(m, 3, 10, 515);
    EXPECT_STREQ(m->bind_key_text[2][10], "Mouse3");
    EXPECT_NE(file("keybinds.ini").find("start   = Mouse3\n"), std::string::npos);
    launcher_binds_set_button(m, 1, 0, 0);
    EXPECT_STREQ(m->bind_key_text[0][0], "(unbound)");

    // Outside the ranges nothing changes.
    const std::string before = file("keybinds.ini");
    launcher_binds_set_button(m, 9, 0, SDL_SCANCODE_K);
    launcher_binds_set_button(m, 0, 0, SDL_SCANCODE_K);
    // The row has twelve buttons, so 12 is one past its end. The next two calls ask for an
    // alternate key and a pad source, which this console's store does not take.
    launcher_binds_set_button(m, 1, 12, SDL_SCANCODE_K);
    launcher_binds_set_button_slot(m, 1, 0, 1, SDL_SCANCODE_K);
    launcher_binds_set_pad_button(m, 1, 0, 1, 0, 0);
    EXPECT_EQ(file("keybinds.ini"), before);

    launcher_binds_reset_player(m, 1);
    expect_keys(m, 1, kDefaultRow);
    // Player 3's mouse button must still be there, as the reset was for player 1 alone.
    m = start(&kSystemProfileSnes);
    EXPECT_STREQ(m->bind_key_text[2][10], "Mouse3");
    expect_keys(m, 1, kDefaultRow);
}

} // namespace

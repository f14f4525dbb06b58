/*
 * Exercises a store of button bindings for several players, together with its ini file and the
 * button mask it derives from a keyboard state array. The bindings are shared by the whole
 * process, so the fixture resets every player before a test begins. Where the file matters, init
 * picks and reads it, set_button changes a binding and save writes the store out. Results are
 * compared with golden files, exact lines or single key codes.
 */
#include <gtest/gtest.h>

#include <string>

#include "bindings/palvoui_keybinds.h"
#include "test_files.h"

namespace {

std::string data_file(const char *name) { return std::string(PALVO_BINDINGS_TEST_DATA) + "/" + name; }

// The store lives for the process: each test starts it from the defaults.
class GenericKeybinds : public ::testing::Test {
  protected:
    void SetUp() override {
        for (int p = 1; p <= PALVOUI_KEYBINDS_PLAYERS; ++p) palvoui_keybinds_reset_player(p);
    }
    // gtest builds a new fixture object for each test, so no test sees another's files. A
    // ScopedCwd in a test body is destroyed before this member, so its scope has ended when the
    // folder goes.
    testfs::TempDir dir;
};

TEST_F(GenericKeybinds, FirstStartCreatesTheDefaultFileInTheWorkingFolder) {
    testfs::ScopedCwd cwd(dir.path());
    testing::internal::CaptureStdout();
    palvoui_keybinds_init(nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[Keybinds] Wrote keybinds.ini\n");
    EXPECT_EQ(testfs::read_file(dir.file("keybinds.ini")),
              testfs::read_file(data_file("golden/keybinds_generic_new.ini")));
    EXPECT_EQ(palvoui_keybinds_get_button(1, 0), 27);
    EXPECT_EQ(palvoui_keybinds_get_button(2, 7), 229);
    EXPECT_EQ(palvoui_keybinds_get_button(3, 0), 0);
}

TEST_F(GenericKeybinds, HandEditedFileRoundTripsAfterOneEdit) {
    // Only the folder of the given path counts.
    const std::string path = dir.file("keybinds.ini");
    testfs::copy_file(data_file("fixtures/keybinds_generic_runtime.ini"), path, false);
    testing::internal::CaptureStdout();
    palvoui_keybinds_init(dir.file("game.cfg").c_str());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[Keybinds] Loaded " + path + "\n");
    EXPECT_EQ(palvoui_keybinds_get_button(1, 0), 40);  // "enter", through the aliases
    // Mouse buttons are codes above 512: mouse2 is 512 + 2 = 514, and Mouse4 in the next test is
    // 516.
    EXPECT_EQ(palvoui_keybinds_get_button(1, 6), 514); // mouse2
    EXPECT_EQ(palvoui_keybinds_get_button(2, 0), 27);  // [Player2] is not a player section
    // Loading alone must leave the user's text as it stands; the file changes only after the save
    // below.
    EXPECT_EQ(testfs::read_file(path), testfs::read_file(data_file("fixtures/keybinds_generic_runtime.ini")));

    palvoui_keybinds_set_button(2, 3, 62);
    testing::internal::CaptureStdout();
    palvoui_keybinds_save();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(testfs::read_file(path), testfs::read_file(data_file("golden/keybinds_generic_edited.ini")));
}

TEST_F(GenericKeybinds, PlayersBeyondTwoGetASectionWhenNamedOrBound) {
    testfs::ScopedCwd cwd(dir.path());
    testfs::write_file("keybinds.ini", "[player5]\na = None\n");
    palvoui_keybinds_init("");
    palvoui_keybinds_set_button(7, 15, 516);
    testing::internal::CaptureStdout();
    palvoui_keybinds_save();
    testing::internal::GetCapturedStdout();
    std::string text = testfs::read_file("keybinds.ini");
    EXPECT_NE(text.find("[player5]\na       = None\n"), std::string::npos);
    // Sections are written by need, not up to the highest number: player 6 lies between 5 and 7
    // but was neither named in the file nor bound.
    EXPECT_EQ(text.find("[player6]"), std::string::npos);
    EXPECT_NE(text.find("[player7]\n"), std::string::npos);
    EXPECT_NE(text.find("r3      = Mouse4\n\n"), std::string::npos);
    EXPECT_EQ(text.find("[player3]"), std::string::npos);

    // Once reset and read from a file without it, player 7 loses its section.
    palvoui_keybinds_reset_player(7);
    testfs::write_file("keybinds.ini", "");
    palvoui_keybinds_init(nullptr);
    testing::internal::CaptureStdout();
    palvoui_keybinds_save();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(testfs::read_file("keybinds.ini"), testfs::read_file(data_file("golden/keybinds_generic_new.ini")));
}

TEST_F(GenericKeybinds, PlayerNumbersOutsideTheRangeMeanPlayerOne) {
    palvoui_keybinds_set_button(0, 2, 44);
    EXPECT_EQ(palvoui_keybinds_get_button(1, 2), 44);
    palvoui_keybinds_set_button(9, 2, 45);
    EXPECT_EQ(palvoui_keybinds_get_button(-4, 2), 45);
    EXPECT_EQ(palvoui_keybinds_get()[0].x, 45);
    // A wrong button index is not mapped to another button as a wrong player number is. With 16
    // buttons the last index is 15, so setting 16 is dropped and reading it gives 0.
    palvoui_keybinds_set_button(1, 16, 4);
    EXPECT_EQ(palvoui_keybinds_get_button(1, 16), 0);
    EXPECT_EQ(palvoui_keybinds_get_button(1, -1), 0);
    EXPECT_EQ(palvoui_keybinds_default_button(9, 7), 229);
    EXPECT_EQ(palvoui_keybinds_default_button(3, 7), 0);
    EXPECT_EQ(palvoui_keybinds_button_count(), 16);
    EXPECT_STREQ(palvoui_keybinds_button_name(13), "r2");
    EXPECT_STREQ(palvoui_keybinds_button_name(16), "?");
    palvoui_keybinds_reset_player(0);
    EXPECT_EQ(palvoui_keybinds_get_button(1, 2), 22);
}

TEST_F(GenericKeybinds, KeyboardStateGivesTheRuntimesButtonMask) {
    uint8_t state[512] = {};
    state[27] = 1; // X: button a
    // The bit is not the button index: a has index 0 but reports as bit 3.
    EXPECT_EQ(palvoui_keybinds_read_player(state, 1), 1u << 3);
    state[20] = 1; // Q: l2, not reported
    state[82] = 1; // Up
    state[229] = 1; // Right Shift: select
    EXPECT_EQ(palvoui_keybinds_read_player(state, 1), (1u << 3) | (1u << 7) | (1u << 9));
    EXPECT_EQ(palvoui_keybinds_read_player(state, 3), 0u);
    // Code 513 is a mouse button and lies past the last key index, 511, so it must not be used to
    // index the state array. Bit 3 goes although X is still held.
    palvoui_keybinds_set_button(1, 0, 513);
    EXPECT_EQ(palvoui_keybinds_read_player(state, 1), (1u << 7) | (1u << 9));
    EXPECT_EQ(palvoui_keybinds_read_player(nullptr, 1), 0u);
}

TEST_F(GenericKeybinds, AnUnreadableFileIsNeitherLoadedNorOverwritten) {
    testfs::ScopedCwd cwd(dir.path());
    testfs::write_file("keybinds.ini", "[player1]\na = F1\n");
    chmod("keybinds.ini", 0);
    // A marker that is neither the default 27 nor the file's F1: if 30 survives init, the file was
    // not loaded and the defaults were not put back.
    palvoui_keybinds_set_button(1, 0, 30);
    // Permission bits do not stop root, hence the unprivileged run. The lambda reports through its
    // return value, 0 for success.
    int result = testfs::run_unprivileged([] {
        testing::internal::CaptureStderr();
        palvoui_keybinds_init(nullptr);
        bool said = testing::internal::GetCapturedStderr().find("Cannot read keybinds.ini") != std::string::npos;
        return said && palvoui_keybinds_get_button(1, 0) == 30 ? 0 : 1;
    });
    EXPECT_EQ(result, 0);
    chmod("keybinds.ini", 0644);
    EXPECT_EQ(testfs::read_file("keybinds.ini"), "[player1]\na = F1\n");
}

TEST_F(GenericKeybinds, AnEditLeavesAFileTooLargeToReadAsItWas) {
    testfs::ScopedCwd cwd(dir.path());
    const std::string big = "[player1]\na = F1\n" + std::string(5u << 20, '#') + "\n";
    testfs::write_file("keybinds.ini", big);
    testing::internal::CaptureStderr();
    palvoui_keybinds_init(nullptr);
    testing::internal::GetCapturedStderr();
    palvoui_keybinds_set_button(1, 0, 30);
    palvoui_keybinds_save();
    // Comparing inside EXPECT_TRUE keeps a failure from printing both strings of over five million
    // characters.
    EXPECT_TRUE(testfs::read_file("keybinds.ini") == big);
}

} // namespace

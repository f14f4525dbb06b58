/*
 * Checks the keyboard binding store: five players with 24 inputs each, and a primary and an
 * alternate slot per input. A slot holds an SDL scancode, a mouse button number from 513 up, or 0
 * for unbound. Tests open a file with init, change slots, profiles or host defaults, and compare
 * the store's answers with the text on disk. Host defaults are process-wide and have to be set
 * before the file is opened, because they decide how it is read and what a save writes.
 */
#include <gtest/gtest.h>

#include <string>

#include "bindings/tox_psx_binds.h"
#include "test_files.h"

namespace {

std::string data_file(const char *name) { return std::string(PALVO_BINDINGS_TEST_DATA) + "/" + name; }

// Positions in a player's row of inputs, which runs from 0 to 23.
enum { kUp = 0, kTriangle = 4, kCircle = 5, kCross = 6, kSquare = 7, kL1 = 8, kR1 = 10 };

// The store lives for the process: each test starts without host defaults
// and loads its own file.
class PsxKeybinds : public ::testing::Test {
  protected:
    // A null table for zero players puts the built-in rows back.
    void SetUp() override { tox_psx_binds_host_defaults(nullptr, 0); }
    // Also drops what this test set, so a later test outside the fixture does not inherit it.
    void TearDown() override { tox_psx_binds_host_defaults(nullptr, 0); }
    int key(int player, int input, int slot = 0) { return tox_psx_binds_get_slot(p(), player, input, slot); }
    const char *p() { return path.c_str(); }
    testfs::TempDir dir;
    // Relies on dir being declared above it, since the initialiser calls dir.file.
    std::string path = dir.file("keybinds.ini");
};

TEST_F(PsxKeybinds, MissingFileIsCreatedWithTheBuiltInRows) {
    tox_psx_binds_init(p());
    EXPECT_EQ(testfs::read_file(path), testfs::read_file(data_file("golden/keybinds_psx_new.ini")));
    // Player numbers start at 0, so 4 is the fifth and last. 27 is the scancode of X.
    EXPECT_EQ(key(4, kCross), 27);
    EXPECT_EQ(tox_psx_binds_is_default(p(), 2), 1);
    // Gives 1 while the file, read again, holds the same keys as the store.
    EXPECT_EQ(tox_psx_binds_check_saved(p()), 1);
}

TEST_F(PsxKeybinds, HandEditedFileRoundTripsAfterOneEdit) {
    testfs::copy_file(data_file("fixtures/keybinds_psx_runtime.ini"), path, false);
    tox_psx_binds_init(p());
    // The file needs no repair, so opening it must not write, not even to tidy its spacing.
    EXPECT_EQ(testfs::read_file(path), testfs::read_file(data_file("fixtures/keybinds_psx_runtime.ini")));
    const struct {
        int player, input, primary, alt;
    } want[] = {
        {0, kCross, 27, 44},    // "X ,  Space"
        {0, kCircle, 225, 0},   // lshift, an alias
        {0, kSquare, 514, 0},   // Mouse2
        {0, kL1, 133, 515},     // a key whose name holds a comma, then rmb
        {0, kR1, 54, 0},        // the comma key itself
        {1, kUp, 82, 0},        // [Player2] is no player section
        {2, kTriangle, 30, 0},  // [player03]
        {3, kCross, 27, 0},     // all None: the default row
    };
    for (const auto &w : want) {
        EXPECT_EQ(key(w.player, w.input, 0), w.primary) << w.player << "/" << w.input;
        EXPECT_EQ(key(w.player, w.input, 1), w.alt) << w.player << "/" << w.input;
    }
    // The store gave that player the default row, while the file still says otherwise.
    EXPECT_EQ(tox_psx_binds_check_saved(p()), 0); // player 4's row reads as None in the file

    // The alternate takes the primary's key: the primary is cleared.
    tox_psx_binds_set_slot(p(), 0, kCross, 1, 27);
    EXPECT_EQ(key(0, kCross, 0), 0);
    EXPECT_EQ(testfs::read_file(path), testfs::read_file(data_file("golden/keybinds_psx_edited.ini")));
    // The edit saved the other rows too, including the defaults given to the fourth player, so
    // store and file agree again.
    EXPECT_EQ(tox_psx_binds_check_saved(p()), 1);
}

TEST_F(PsxKeybinds, AFileOfTheGenericFormatIsReplaced) {
    testfs::copy_file(data_file("golden/keybinds_generic_new.ini"), path, false);
    tox_psx_binds_init(p());
    // The generic file's keys are not carried over: the result equals a newly created file, and
    // the old text survives only in the copy.
    EXPECT_EQ(testfs::read_file(path), testfs::read_file(data_file("golden/keybinds_psx_new.ini")));
    EXPECT_EQ(testfs::read_file(path + ".bak"), testfs::read_file(data_file("golden/keybinds_generic_new.ini")));

    // Without room for the copy, the file is not converted.
    testfs::copy_file(data_file("golden/keybinds_generic_new.ini"), path, false);
    // The first conversion left a .bak file, which has to go before a directory can take its name.
    std::filesystem::remove(path + ".bak");
    std::filesystem::create_directory(path + ".bak");
    testing::internal::CaptureStderr();
    tox_psx_binds_init(p());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot keep a copy"), std::string::npos);
    EXPECT_EQ(testfs::read_file(path), testfs::read_file(data_file("golden/keybinds_generic_new.ini")));
    // Nor by a later edit.
    testing::internal::CaptureStderr();
    tox_psx_binds_set_slot(p(), 0, kCross, 0, 44);
    // Ends the capture; this time only the file matters, not the message.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(testfs::read_file(path), testfs::read_file(data_file("golden/keybinds_generic_new.ini")));
}

TEST_F(PsxKeybinds, ConflictRuleStaysWithinOneInput) {
    tox_psx_binds_init(p());
    // Two inputs may share a key, so circle keeps 22 as well. Only the two slots of one input may
    // not hold the same key.
    tox_psx_binds_set_slot(p(), 0, kCross, 0, 22); // circle's key
    EXPECT_EQ(key(0, kCross), 22);
    EXPECT_EQ(key(0, kCircle), 22);
    tox_psx_binds_set_slot(p(), 0, kCross, 1, 44);
    tox_psx_binds_set_slot(p(), 0, kCross, 0, 44); // the alternate's key moves to the primary
    EXPECT_EQ(key(0, kCross, 1), 0);
    // Empties the alternate first, so that the next call leaves cross with no key in either slot.
    tox_psx_binds_set_slot(p(), 0, kCross, 1, 0);
    tox_psx_binds_set(p(), 0, kCross, 0); // unbinding clears nothing else
    EXPECT_EQ(tox_psx_binds_get(p(), 0, kCross), 0);
    EXPECT_EQ(tox_psx_binds_is_default(p(), 0), 0);
    tox_psx_binds_reset(p(), 0);
    EXPECT_EQ(tox_psx_binds_is_default(p(), 0), 1);

    // Player 5 and input 24 are one past the end. Both calls must change nothing, which the file
    // comparison at the end confirms.
    tox_psx_binds_set_slot(p(), 5, kCross, 0, 4);
    tox_psx_binds_set_slot(p(), 0, 24, 0, 4);
    EXPECT_EQ(key(-1, kCross), 0);
    EXPECT_EQ(key(0, 24), 0);
    EXPECT_EQ(tox_psx_binds_default_key(0, kCross, 1), 0);
    // Slot 7 answers as the primary does; only slot 1 asks for the alternate.
    EXPECT_EQ(tox_psx_binds_default_key(4, kCross, 7), 27);
    EXPECT_EQ(tox_psx_binds_default_key(5, kCross, 0), 0);
    // The reset restored player 0's row, so the file is again the same as a new one.
    EXPECT_EQ(testfs::read_file(path), testfs::read_file(data_file("golden/keybinds_psx_new.ini")));
}

TEST_F(PsxKeybinds, ProfilesHoldOnePlayer) {
    tox_psx_binds_init(p());
    // Gives the fourth player an alternate that the default rows lack, so that profile and other
    // players differ.
    tox_psx_binds_set_slot(p(), 3, kCross, 1, 513);
    const std::string profile = dir.file("Couch.ini");
    EXPECT_EQ(tox_psx_binds_save_profile(p(), 3, profile.c_str()), 1);
    std::string text = testfs::read_file(profile);
    EXPECT_EQ(text.rfind("# psxpalvo keyboard profile: one player's keys (keyboard -> DualShock).\n", 0), 0u);
    // The fourth player's keys are stored under [player1], which lets the profile be loaded for
    // any player.
    EXPECT_NE(text.find("\n\n[player1]\nup        = Up\n"), std::string::npos);
    EXPECT_NE(text.find("cross     = X, Mouse1\n"), std::string::npos);
    // The line with its two line breaks is 18 characters long.
    EXPECT_EQ(text.substr(text.size() - 18), "\nrs_right  = None\n"); // no closing empty line

    // Player 1 still has the default row without Mouse1, so nothing matches until the load below.
    EXPECT_EQ(tox_psx_binds_matches_profile(p(), 1, profile.c_str()), 0);
    EXPECT_EQ(tox_psx_binds_load_profile(p(), 1, profile.c_str()), 1);
    EXPECT_EQ(key(1, kCross, 1), 513);
    EXPECT_EQ(tox_psx_binds_matches_profile(p(), 1, profile.c_str()), 1);
    // Loading a profile also saves the store's own file, where player 1 is written as [player2].
    EXPECT_NE(testfs::read_file(path).find("[player2]\nup        = Up\n"), std::string::npos);

    // A player's own section wins over [player1]; inputs it lacks keep the defaults.
    testfs::write_file(profile, "[player1]\ncross = A\n[player3]\ncircle = B\n");
    EXPECT_EQ(tox_psx_binds_load_profile(p(), 2, profile.c_str()), 1);
    EXPECT_EQ(key(2, kCircle), 5);
    // The two sections are not merged: cross is X by default, not the A from [player1].
    EXPECT_EQ(key(2, kCross), 27);

    // A section for another player, a [player1] with just up and start, an empty file and a header
    // with a capital P are all refused.
    const char *refused[] = {"[player2]\ncross = A\n", "[player1]\nup = A\nstart = B\n", "", "[Player1]\ncross = A\n"};
    for (const char *r : refused) {
        testfs::write_file(profile, r);
        EXPECT_EQ(tox_psx_binds_load_profile(p(), 0, profile.c_str()), 0) << r;
        EXPECT_EQ(tox_psx_binds_matches_profile(p(), 0, profile.c_str()), 0) << r;
    }
    EXPECT_EQ(tox_psx_binds_load_profile(p(), 0, dir.file("none.ini").c_str()), 0);
    EXPECT_EQ(tox_psx_binds_save_profile(p(), 0, ""), 0);
    EXPECT_EQ(tox_psx_binds_save_profile(p(), 0, nullptr), 0);
}

TEST_F(PsxKeybinds, HostDefaultsUpdateOnlyTheHostsPlayersKeyByKey) {
    int rows[2][24] = {};
    // Counts up from 4, the scancode of A, so cross at position 6 gets 10, which is G.
    for (int i = 0; i < 24; ++i) rows[0][i] = rows[1][i] = 4 + i;
    rows[0][0] = 600; // not a scancode: unbound
    tox_psx_binds_host_defaults(&rows[0][0], 2);
    EXPECT_EQ(tox_psx_binds_default_key(0, 0, 0), 0);
    EXPECT_EQ(tox_psx_binds_default_key(1, 0, 0), 4);
    // The table has two rows, so the third player keeps the built-in Up key, 82.
    EXPECT_EQ(tox_psx_binds_default_key(2, 0, 0), 82);

    const std::string runtime = "; the runtime's own\n[player1]\nup = F1\n[turbo]\nrate = 3\n[player3]\nup = F9\n";
    testfs::write_file(path, runtime);
    tox_psx_binds_init(p());
    EXPECT_EQ(testfs::read_file(path), runtime); // not this format, but kept with host defaults
    // A key in the file wins over the host's default: F1 is 58. Cross is missing from the file and
    // takes 10 from the host's row.
    EXPECT_EQ(key(0, kUp), 58);
    EXPECT_EQ(key(0, kCross), 10);

    tox_psx_binds_set_slot(p(), 0, kCross, 1, 44);
    std::string text = testfs::read_file(path);
    EXPECT_EQ(text.rfind("; the runtime's own\n[player1]\nup = F1\n", 0), 0u) << text;
    // Cross had no line in the file, so the save adds one with the host's G and the new alternate.
    EXPECT_NE(text.find("cross = G, Space\n"), std::string::npos);
    EXPECT_NE(text.find("[turbo]\nrate = 3\n"), std::string::npos);
    // The host has no row for this player, so the section stays as written. The second player does
    // have one, and gets a new section starting with A.
    EXPECT_NE(text.find("[player3]\nup = F9\n"), std::string::npos);
    EXPECT_NE(text.find("[player2]\nup = A\n"), std::string::npos);
    EXPECT_EQ(tox_psx_binds_check_saved(p()), 1);

    tox_psx_binds_reset(p(), 0);
    // Reset returns to the host's row, where 600 became 0, and not to the built-in Up or the
    // file's F1.
    EXPECT_EQ(key(0, kUp), 0);
    EXPECT_EQ(tox_psx_binds_is_default(p(), 0), 1);
}

TEST_F(PsxKeybinds, AFileThatCannotBeReadIsNotWrittenOver) {
    testfs::write_file(path, "[player1]\ncross = F1\n");
    // The file can be written but not read, so only the store's refusal protects it.
    chmod(path.c_str(), 0200);
    int result = testfs::run_unprivileged([&] {
        testing::internal::CaptureStderr();
        tox_psx_binds_init(p());
        // The edit comes after a failed opening, when the store holds defaults. Saving them would
        // lose the player's F1.
        tox_psx_binds_set_slot(p(), 0, kCross, 0, 44);
        bool said = testing::internal::GetCapturedStderr().find("cannot read") != std::string::npos;
        return said ? 0 : 1;
    });
    EXPECT_EQ(result, 0);
    chmod(path.c_str(), 0644);
    EXPECT_EQ(testfs::read_file(path), "[player1]\ncross = F1\n");
}

TEST_F(PsxKeybinds, AnEditLeavesAFileTooLargeToReadAsItWas) {
    // Good keys are followed by one comment line of 5,242,880 characters. A store that kept just
    // the readable beginning would write back a cut file.
    const std::string big = "[player1]\ncross = F1\n" + std::string(5u << 20, '#') + "\n";
    testfs::write_file(path, big);
    testing::internal::CaptureStderr();
    tox_psx_binds_init(p());
    testing::internal::GetCapturedStderr();
    tox_psx_binds_set_slot(p(), 0, kCross, 0, 44);
    // Reset saves as well, so it needs the same refusal as a single edit.
    tox_psx_binds_reset(p(), 1);
    // With EXPECT_TRUE a failure does not print both five-megabyte strings.
    EXPECT_TRUE(testfs::read_file(path) == big);
}

} // namespace

/*
 * Drives the pad binding store through its C functions and checks both their results and the text
 * they leave in the ini file. Most tests put a file into a temporary directory, open it with an
 * init call, query or edit it by path and then read the file back. Calls take a spec that picks
 * the console layout, or go through a wrapper for one console that needs only the path. Within a
 * file, a pad is addressed by its GUID and a control by its position in the layout.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "bindings/tox_pad_binds.h"
#include "bindings/tox_pad_wrappers.h"
#include "test_files.h"

namespace {

// The last eight digits matter: NamesOfRememberedPads expects them in the name made up for a pad
// without a useful one.
const char kG1[] = "030000005e0400008e02000014010000";
const char kG2[] = "05000000c82d00000161000000010000";

std::string data_file(const char *name) { return std::string(PALVO_BINDINGS_TEST_DATA) + "/" + name; }

// Returns a string so that EXPECT_EQ compares text, not pointers. A null guid asks for the shared
// [mapping] layout instead of one pad's section.
std::string label(const ToxPadSpec *spec, const std::string &path, const char *guid, int key) {
    char out[64];
    tox_pad_binds_label(spec, path.c_str(), guid, key, out, sizeof out);
    return out;
}

// gtest builds a new fixture for each test, so no test starts with a file that another one left.
// dir has to stay declared before path, because members are initialised in that order and path's
// initialiser calls dir.file.
class PadBinds : public ::testing::Test {
  protected:
    testfs::TempDir dir;
    // Only names the file. Tests that begin without writing it start from a missing file.
    std::string path = dir.file("input.ini");
};

TEST_F(PadBinds, NewFilesHoldTheSeedAndTheDefaultLayout) {
    const struct {
        const ToxPadSpec *spec;
        const char *golden;
    } consoles[] = {{&kPsxPadSpec, "golden/input_psx_new.ini"},
                    {&kSnesPadSpec, "golden/input_snes_new.ini"},
                    {&kN64PadSpec, "golden/input_n64_new.ini"},
                    {&kToxGbaPadSpec, "golden/input_gba_new.ini"}};
    for (const auto &c : consoles) {
        // Skips the seven characters of "golden/", so golden/input_psx_new.ini becomes
        // new_input_psx_new.ini and each console gets its own file.
        const std::string file = dir.file(std::string("new_") + (c.golden + 7));
        tox_pad_binds_init(c.spec, file.c_str());
        EXPECT_EQ(testfs::read_file(file), testfs::read_file(data_file(c.golden))) << c.golden;
        // The default layout belongs to no pad, so a new file counts none.
        EXPECT_EQ(tox_pad_binds_known_count(c.spec, file.c_str()), 0);
    }
}

// A [mapping.<guid>] section is enough for a pad to be known; it needs no line under [gamepads].
TEST_F(PadBinds, APadSectionAloneRemembersAPadWithoutAName) {
    testfs::write_file(path, "[mapping.abcdef0123456789]\ncross = x\nname_custom = 2\n");
    tox_psx_pad_binds_init(path.c_str());
    EXPECT_EQ(tox_psx_pad_binds_known_count(path.c_str()), 1);
    EXPECT_EQ(label(&kPsxPadSpec, path, "abcdef0123456789", 6), "x");
    // The 2 in the file reads as 1, and the save below writes it back as 1.
    EXPECT_EQ(tox_psx_pad_binds_name_is_custom(path.c_str(), "abcdef0123456789"), 1);
    // The arguments after the key are the kind of source (1 for a button, 2 for an axis), its SDL
    // number and a direction. Button 0 is a, so key 7 is saved as "square    = a".
    tox_psx_pad_binds_set(path.c_str(), "abcdef0123456789", 7, 1, 0, 0);
    std::string text = testfs::read_file(path);
    // There is no name to store, so the save must not add a [gamepads] section.
    EXPECT_EQ(text.find("\n[gamepads]\n"), std::string::npos);
    // The file gave neither a deadzone nor an up key. The save fills in the default 10 and dpup,
    // so the section is complete afterwards.
    EXPECT_NE(text.find("[mapping.abcdef0123456789]\ndeadzone  = 10\nname_custom = 1\nup        = dpup\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("cross     = x\nsquare    = a\n"), std::string::npos);
}

TEST_F(PadBinds, HandEditedFileRoundTripsAfterOneEdit) {
    testfs::copy_file(data_file("fixtures/input_psx_runtime.ini"), path, false);
    tox_psx_pad_binds_init(path.c_str());
    // Nothing to heal and the stick keys are there: opening writes nothing.
    EXPECT_EQ(testfs::read_file(path), testfs::read_file(data_file("fixtures/input_psx_runtime.ini")));
    EXPECT_EQ(label(&kPsxPadSpec, path, kG1, 4), "x");
    EXPECT_EQ(label(&kPsxPadSpec, path, kG1, 6), "a");  // "a, b": the first source
    EXPECT_EQ(label(&kPsxPadSpec, path, kG2, 5), "b");  // none in the pad and in [mapping]: the default
    // With no GUID the answer comes from [mapping], whichever pads the file knows.
    EXPECT_EQ(label(&kPsxPadSpec, path, nullptr, 7), "x");
    EXPECT_EQ(tox_psx_pad_binds_deadzone(path.c_str(), kG1), 100);
    EXPECT_EQ(tox_psx_pad_binds_name_is_custom(path.c_str(), kG1), 1);
    char name[64];
    tox_psx_pad_binds_name(path.c_str(), kG1, name, sizeof name);
    EXPECT_STREQ(name, "Xbox 360 Pad"); // [gamepads] wins over a "name" key

    // Binds key 4 of the second pad to axis 4 in its positive direction. The whole file is then
    // compared, so a change beyond those recorded in the golden file fails the test.
    EXPECT_EQ(tox_psx_pad_binds_set(path.c_str(), kG2, 4, 2, 4, 1), 1);
    EXPECT_EQ(testfs::read_file(path), testfs::read_file(data_file("golden/input_psx_edited.ini")));
}

TEST_F(PadBinds, OldPlayStationFileWithoutStickKeysIsUpgradedAtFirstOpening) {
    // Holds three things to watch: blank lines before [mapping], a binding that differs from the
    // default, and a foreign section after the mapping.
    const std::string old = "[controller]\nenabled = true\n\n\n[mapping]\ncross = b\n[other]\nx = 1\n";
    testfs::write_file(path, old);
    tox_psx_pad_binds_init(path.c_str());
    // The upgrade rewrites the file, so the original has to be in the .bak copy byte for byte.
    EXPECT_EQ(testfs::read_file(path + ".bak"), old);
    std::string text = testfs::read_file(path);
    // rfind with position 0 matches only at the start of the text. The foreign sections come first
    // in their old order, the blank lines are gone and [mapping] follows them.
    EXPECT_EQ(text.rfind("[controller]\nenabled = true\n[other]\nx = 1\n[mapping]\n", 0), 0u) << text;
    EXPECT_NE(text.find("cross     = b\n"), std::string::npos);
    // The stick keys that were missing are filled in with defaults, while cross keeps its b.
    EXPECT_NE(text.find("rs_right  = rightx+\n"), std::string::npos);
}

// Neither the opening (whether it upgrades or heals) nor a later edit
// replaces an old file while its copy cannot be kept.
TEST_F(PadBinds, AnOldFileStaysWhileItsCopyCannotBeKept) {
    // Gives the opening two reasons to rewrite: the stick keys are missing, and up uses the same
    // source as down.
    const std::string old = "[controller]\nenabled = true\n[mapping]\nup = dpdown\ndown = dpdown\n";
    testfs::write_file(path, old);
    // A directory with the copy's name makes writing the copy fail, even for a user whom file
    // modes do not stop.
    std::filesystem::create_directory(path + ".bak");
    testing::internal::CaptureStderr();
    tox_psx_pad_binds_init(path.c_str());
    tox_psx_pad_binds_set(path.c_str(), kG1, 4, 1, 0, 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot keep a copy"), std::string::npos);
    EXPECT_EQ(testfs::read_file(path), old);

    // With the obstacle gone, the same edit goes through. The copy still has to hold the text as
    // first found, without the edit, and the new file has the stick keys.
    std::filesystem::remove(path + ".bak");
    tox_psx_pad_binds_set(path.c_str(), kG1, 4, 1, 0, 0);
    EXPECT_EQ(testfs::read_file(path + ".bak"), old);
    EXPECT_NE(testfs::read_file(path).find("rs_right  = rightx+\n"), std::string::npos);
}

// In these cases a direction is put back when it uses another direction's default source and that
// other direction holds it too. With up and down both on dpdown, down keeps it and up returns to
// dpup. Swapped directions share nothing and stay as they are.
TEST_F(PadBinds, DirectionsBoundToAnotherDirectionsSourceHealAtOpening) {
    const struct {
        const char *mapping;
        const char *up, *down, *left;
        bool rewritten;
    } cases[] = {
        {"up = dpdown\ndown = dpdown\n", "dpup", "dpdown", "dpleft", true},
        {"up = dpdown\ndown = x\n", "dpdown", "x", "dpleft", false},
        // Putting down back uncovers up, which is then put back too.
        {"up = dpdown\ndown = dpleft\nleft = dpleft\n", "dpup", "dpdown", "dpleft", true},
        {"up = dpdown\ndown = dpup\n", "dpdown", "dpup", "dpleft", false},
    };
    for (const auto &c : cases) {
        // The ls_up line keeps the upgrade for missing stick keys from rewriting the file, so a
        // changed file can only come from healing.
        const std::string text = "ls_up = lefty-\n[mapping]\n" + std::string(c.mapping);
        testfs::write_file(path, text);
        tox_psx_pad_binds_init(path.c_str());
        EXPECT_EQ(label(&kPsxPadSpec, path, nullptr, 0), c.up) << c.mapping;
        EXPECT_EQ(label(&kPsxPadSpec, path, nullptr, 1), c.down) << c.mapping;
        EXPECT_EQ(label(&kPsxPadSpec, path, nullptr, 2), c.left) << c.mapping;
        // The rows with false also check that an opening with nothing to heal leaves the file's
        // bytes alone.
        EXPECT_EQ(testfs::read_file(path) != text, c.rewritten) << c.mapping;
    }
}

TEST_F(PadBinds, AKeptLineEndingInSeveralCarriageReturnsSettlesAtTheFirstWrite) {
    // Taking off one carriage return per save would give a different file each time; all of them
    // have to go at once.
    testfs::write_file(path, "[Controller]\r\ndevice=0\r\r\r\n");
    tox_psx_pad_binds_init(path.c_str());
    ASSERT_EQ(tox_psx_pad_binds_set(path.c_str(), kG1, 4, 1, 0, 0), 1);
    const std::string once = testfs::read_file(path);
    EXPECT_EQ(once.rfind("[Controller]\ndevice=0\n", 0), 0u) << once;
    // Repeats the same edit, so any difference from the first result comes from saving alone.
    ASSERT_EQ(tox_psx_pad_binds_set(path.c_str(), kG1, 4, 1, 0, 0), 1);
    EXPECT_EQ(testfs::read_file(path), once);
}

TEST_F(PadBinds, DeviceNamesStayOnTheirLine) {
    // The line breaks and the 0x7f byte are dropped and the brackets stay, which gives
    // EvilPad[Section]. A line break kept in the name would make [Section] a header of its own
    // when the file is read again.
    tox_psx_pad_binds_remember(path.c_str(), kG1, "Evil\nPad\r\n[Section]\x7f", 30);
    std::string text = testfs::read_file(path);
    EXPECT_NE(text.find(std::string("\n") + kG1 + " = EvilPad[Section]\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("\n[Section]"), std::string::npos);
    // Opens the file again, so that the name and deadzone below are checked after a round trip.
    tox_psx_pad_binds_init(path.c_str());
    char name[64];
    tox_psx_pad_binds_name(path.c_str(), kG1, name, sizeof name);
    EXPECT_STREQ(name, "EvilPad[Section]");
    EXPECT_EQ(tox_psx_pad_binds_deadzone(path.c_str(), kG1), 30);
}

TEST_F(PadBinds, NamesOfRememberedPads) {
    const char *p = path.c_str();
    // "Gamepad" says nothing about the device, so the name is made from "Controller" and the end
    // of the GUID. The -1 leaves the deadzone at the default 10.
    tox_psx_pad_binds_remember(p, kG1, "Gamepad", -1);
    char guid[40], name[64];
    ASSERT_EQ(tox_psx_pad_binds_known_at(p, 0, guid, sizeof guid, name, sizeof name), 1);
    EXPECT_STREQ(guid, kG1);
    // The literal is split because a hex escape takes in every hex digit that follows: unsplit,
    // \xA6 would swallow 14010000. The three escaped bytes are an ellipsis in UTF-8.
    EXPECT_STREQ(name, "Controller \xE2\x80\xA6" "14010000");
    EXPECT_EQ(tox_psx_pad_binds_deadzone(p, kG1), 10);
    // Positions run from 0 to the count less one; one past the end and -1 both return 0.
    EXPECT_EQ(tox_psx_pad_binds_known_at(p, 1, guid, sizeof guid, name, sizeof name), 0);
    EXPECT_EQ(tox_psx_pad_binds_known_at(p, -1, guid, sizeof guid, name, sizeof name), 0);

    tox_psx_pad_binds_remember(p, kG1, "Pad One", -1);
    tox_psx_pad_binds_remember(p, kG1, "Pad Two", -1); // not custom: replaced
    tox_psx_pad_binds_name(p, kG1, name, sizeof name);
    EXPECT_STREQ(name, "Pad Two");
    tox_psx_pad_binds_rename(p, kG1, "Sofa pad");
    tox_psx_pad_binds_remember(p, kG1, "Pad Three", -1); // custom: kept
    tox_psx_pad_binds_name(p, kG1, name, sizeof name);
    EXPECT_STREQ(name, "Sofa pad");
    // Without its line break this name is empty, so the rename is refused.
    EXPECT_EQ(tox_psx_pad_binds_rename(p, kG1, "\n"), 0);

    // The GUID is too short to lend its last eight digits, so the name is plain "Controller". A
    // deadzone of -5 gives the default 10, while 250 below is cut to 100.
    tox_psx_pad_binds_save_profile(p, "abc", "", 0, -5);
    ASSERT_EQ(tox_psx_pad_binds_known_at(p, 1, guid, sizeof guid, name, sizeof name), 1);
    EXPECT_STREQ(name, "Controller");
    EXPECT_EQ(tox_psx_pad_binds_deadzone(p, "abc"), 10);
    tox_psx_pad_binds_save_profile(p, "abc", "Named", 1, 250);
    EXPECT_EQ(tox_psx_pad_binds_deadzone(p, "abc"), 100);
    EXPECT_EQ(tox_psx_pad_binds_name_is_custom(p, "abc"), 1);

    // GUIDs the file could not carry back are not remembered.
    for (const char *bad : {"", "a b", "a=b", "a]b", "#ab", ";ab", "[ab", "ab\n"})
        EXPECT_EQ(tox_psx_pad_binds_remember(p, bad, "X", 5), 0) << bad;
    EXPECT_EQ(tox_psx_pad_binds_remember(p, nullptr, "X", 5), 0);
    // kG1 and abc are the two; the refused GUIDs took no place.
    EXPECT_EQ(tox_psx_pad_binds_known_count(p), 2);

    // Written and read back, the pads are the same.
    tox_psx_pad_binds_init(p);
    EXPECT_EQ(tox_psx_pad_binds_known_count(p), 2);
    tox_psx_pad_binds_name(p, "abc", name, sizeof name);
    EXPECT_STREQ(name, "Named");
}

TEST_F(PadBinds, SettingResettingAndForgetting) {
    const char *p = path.c_str();
    // ls_up avoids the upgrade at opening. Binding cross to b, unlike the default a, shows later
    // whether a value came from [mapping] or from the layout.
    testfs::write_file(path, "ls_up = lefty-\n[mapping]\ncross = b\n");
    // The label then falls back to "axis" and a sign. Direction -1 gives the minus, and 0 counts
    // as plus in the next call.
    tox_psx_pad_binds_set(p, kG1, 0, 2, 9, -1); // an axis SDL has no name for
    EXPECT_EQ(label(&kPsxPadSpec, path, kG1, 0), "axis-");
    tox_psx_pad_binds_set(p, kG1, 1, 2, 9, 0);
    EXPECT_EQ(label(&kPsxPadSpec, path, kG1, 1), "axis+");
    // Button 14 is the right side of the directional pad in SDL's numbering.
    tox_psx_pad_binds_set(p, kG1, 2, 1, 14, 0);
    EXPECT_EQ(label(&kPsxPadSpec, path, kG1, 2), "dpright");
    EXPECT_EQ(label(&kPsxPadSpec, path, kG1, 6), "b"); // a new pad starts from [mapping]
    tox_psx_pad_binds_set(p, kG1, 3, 1, 40, 0);        // a button SDL has no name for: unbound
    EXPECT_NE(testfs::read_file(path).find("right     = none\n"), std::string::npos);
    // This layout has keys 0 to 23, so 24 is refused.
    EXPECT_EQ(tox_psx_pad_binds_set(p, kG1, 24, 1, 0, 0), 0);

    tox_psx_pad_binds_reset(p, kG1);
    EXPECT_EQ(label(&kPsxPadSpec, path, kG1, 0), "dpup");
    EXPECT_EQ(label(&kPsxPadSpec, path, kG1, 6), "a"); // the layout's default, not [mapping]

    EXPECT_EQ(label(&kPsxPadSpec, path, kG1, 24), "(unbound)");
    EXPECT_EQ(label(&kPsxPadSpec, path, kG1, -1), "(unbound)");
    // Room for one character and the terminator: a label that does not fit is cut, here to "(".
    char tiny[2];
    tox_pad_binds_label(&kPsxPadSpec, p, kG1, 99, tiny, sizeof tiny);
    EXPECT_STREQ(tiny, "(");

    // Deleting an unknown pad must neither report success nor touch the file.
    const std::string before = testfs::read_file(path);
    EXPECT_EQ(tox_psx_pad_binds_delete(p, "0000"), 0);
    EXPECT_EQ(testfs::read_file(path), before);
    EXPECT_EQ(tox_psx_pad_binds_delete(p, kG1), 1);
    EXPECT_EQ(tox_psx_pad_binds_known_count(p), 0);
    // Searches for the bare GUID, which covers a section header and a name line alike.
    EXPECT_EQ(testfs::read_file(path).find(kG1), std::string::npos);
}

TEST_F(PadBinds, SixteenPadsAtMost) {
    const char *p = path.c_str();
    // The path is new, so all sixteen places are free and pad0 to pad15 fill them.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(tox_snes_pad_binds_remember(p, ("pad" + std::to_string(i)).c_str(), "P", 1), 1);
    EXPECT_EQ(tox_snes_pad_binds_remember(p, "pad16", "P", 1), 0);
    EXPECT_EQ(tox_snes_pad_binds_known_count(p), 16);
    // A seventeenth pad in the file is ignored.
    std::string text = testfs::read_file(path) + "[mapping.pad16]\na = x\n";
    testfs::write_file(path, text);
    // Loads the file with seventeen pad sections; the count must stay at the limit.
    tox_snes_pad_binds_init(p);
    EXPECT_EQ(tox_snes_pad_binds_known_count(p), 16);
}

TEST_F(PadBinds, AFileThatCannotBeReadIsNotWrittenOver) {
    testfs::write_file(path, "[controller]\nmine = 1\n");
    // Write permission without read permission: an overwrite would succeed, so only the store's
    // own refusal can save the text.
    chmod(path.c_str(), 0200);
    // Root can read a file whatever its mode, so the calls have to run without that right. The
    // lambda reports through its result, 0 if the message was printed.
    int result = testfs::run_unprivileged([&] {
        testing::internal::CaptureStderr();
        tox_psx_pad_binds_init(path.c_str());
        tox_psx_pad_binds_set(path.c_str(), kG1, 0, 1, 0, 0);
        bool said = testing::internal::GetCapturedStderr().find("cannot read") != std::string::npos;
        return said ? 0 : 1;
    });
    EXPECT_EQ(result, 0);
    // Read permission has to be back before the comparison, or an ordinary user could not read the
    // file.
    chmod(path.c_str(), 0644);
    EXPECT_EQ(testfs::read_file(path), "[controller]\nmine = 1\n");
}

TEST_F(PadBinds, AFifthSpecFindsNoStore) {
    // The four consoles' specs hold the four stores.
    tox_psx_pad_binds_known_count(dir.file("a.ini").c_str());
    // A query is enough to take a store. Asking for each console here makes the test independent
    // of which tests ran before it.
    tox_snes_pad_binds_known_count(dir.file("b.ini").c_str());
    tox_n64_pad_binds_known_count(dir.file("c.ini").c_str());
    tox_pad_binds_known_count(&kToxGbaPadSpec, dir.file("d.ini").c_str());
    static const char *const keys[] = {"fire"};
    static const char *const defaults[] = {"a"};
    // Has a single key and a default deadzone of 33. Static storage keeps its address valid after
    // the test returns.
    static const ToxPadSpec fifth = {keys, defaults, 1, 0, 33, 0, nullptr, nullptr, 0};
    testing::internal::CaptureStderr();
    EXPECT_EQ(tox_pad_binds_set(&fifth, path.c_str(), kG1, 0, 1, 1, 0), 0);
    EXPECT_EQ(label(&fifth, path, kG1, 0), "(unbound)");
    // The default comes from the spec itself, so it is available without a store.
    EXPECT_EQ(tox_pad_binds_deadzone(&fifth, path.c_str(), kG1), 33);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("[pad_binds] no free store for spec"), std::string::npos);
    EXPECT_FALSE(testfs::exists(path));
}

TEST(PadBindsPaths, SiblingFilesAndSnesHelpers) {
    // The last separator of either kind ends the folder, so C:\games\x/y\input.cfg keeps
    // everything up to the backslash after y. The last row needs 12 characters for the folder, 9
    // for the name and a terminator, 22 bytes in all; with 12 the result is empty, not cut.
    const struct {
        const char *binds, *file, *want;
        int size;
    } cases[] = {{"cfg/n64/input.cfg", "input.ini", "cfg/n64/input.ini", 64},
                 {"C:\\games\\x/y\\input.cfg", "input.ini", "C:\\games\\x/y\\input.ini", 64},
                 {"input.cfg", "input.ini", "input.ini", 64},
                 {nullptr, "input.ini", "input.ini", 64},
                 {"a/b.cfg", "", "", 64},
                 {"long/folder/b.cfg", "input.ini", "", 12}};
    for (const auto &c : cases) {
        // Starts with text in the buffer, so the rows that expect "" prove that it is cleared.
        char out[64] = "stale";
        tox_pad_binds_sibling_path(c.binds, c.file, out, c.size);
        EXPECT_STREQ(out, c.want) << (c.binds ? c.binds : "(null)");
    }
    char out[64];
    tox_n64_pad_binds_path("saves/input.cfg", out, sizeof out);
    EXPECT_STREQ(out, "saves/input.ini");

    // Case does not matter in a token; unknown, empty and overlong ones give null.
    EXPECT_STREQ(tox_snes_pad_binds_legacy_token("DPadUp"), "dpup");
    EXPECT_STREQ(tox_snes_pad_binds_legacy_token("rb"), "rightshoulder");
    EXPECT_EQ(tox_snes_pad_binds_legacy_token("l4"), nullptr);
    EXPECT_EQ(tox_snes_pad_binds_legacy_token(""), nullptr);
    EXPECT_EQ(tox_snes_pad_binds_legacy_token("aaaaaaaaaaaaaaaaaaaaaaaa"), nullptr);
    // The first four rows keep their number, rows 4 to 9 are keys 6 to 11, and the last two are
    // reversed: row 10 is key 5 and row 11 is key 4.
    const int want[12] = {0, 1, 2, 3, 6, 7, 8, 9, 10, 11, 5, 4};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(tox_snes_pad_binds_index_from_ui(i), want[i]);
    EXPECT_EQ(tox_snes_pad_binds_index_from_ui(12), -1);
    EXPECT_EQ(tox_snes_pad_binds_index_from_ui(-1), -1);
}

} // namespace

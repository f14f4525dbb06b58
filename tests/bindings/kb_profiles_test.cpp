// Keyboard profiles: names, folders, the generic profile file, and saving,
// listing, loading, renaming and deleting through the glue, checked on disk.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "binds_fixture.h"
#include "bindings/kb_adapters.h"
#include "bindings/kb_profiles.h"
#include "bindings/kb_profiles_file.h"
#include "bindings/tox_gb_binds.h"

namespace {

using namespace std::string_literals;

// Takes at most eight entries, Default included. A test with more profiles than that would need a
// larger array.
std::vector<std::string> listed(LauncherModel *m) {
    ToxKbpEntry entries[8];
    const int n = launcher_binds_kb_profile_list(m, entries, 8);
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i) names.push_back(entries[i].name);
    return names;
}

std::string in_use(LauncherModel *m, int player) {
    // Starts as "x", so a test that expects "" fails if the glue leaves the buffer alone instead
    // of clearing it.
    char out[64] = "x";
    launcher_binds_kb_profile_in_use(m, player, out, sizeof out);
    return out;
}

// Profiles of a console whose keys are in the generic store, in a folder of
// the test's own.
class KbProfiles : public BindsTest {
  protected:
    void SetUp() override {
        BindsTest::SetUp();
        // The folder is named but not created, so the first save in a test has to create it
        // together with the console's subfolder.
        profiles_ = dir_.file("profiles");
    }
    // Also sets folder_, so profile() and has() are useful only after this call.
    LauncherModel *snes() {
        LauncherModel *m = start(&kSystemProfileSnes);
        folder_ = profiles_ + "/snes";
        return m;
    }
    std::string profile(const std::string &name) const { return testfs::read_file(folder_ + "/" + name + ".ini"); }
    bool has(const std::string &name) const { return testfs::exists(folder_ + "/" + name + ".ini"); }
    std::string profiles_, folder_;
    // Null leaves the variable unset at the start. It is a member so that it covers the whole
    // test, in which use_folder() may set the variable.
    testfs::ScopedEnv env_{"PALVO_UI_KEYBOARD_PROFILES_DIR", nullptr};
    // Tests that save must call this first. Without it the folder would be derived from APPDATA,
    // XDG_CONFIG_HOME or HOME, outside the test's directory.
    void use_folder() { setenv("PALVO_UI_KEYBOARD_PROFILES_DIR", profiles_.c_str(), 1); }
};

// 0 is a valid name, 1 an invalid one and 2 the reserved "Default" in any letter case. Names end
// up as file names, so path separators, control characters, non-ASCII bytes, a leading space or
// dot and a trailing dot are refused. Windows device names are refused as well, even with an
// extension like "lpt9.old", but "com" without a digit and "console" are no devices and pass.
TEST(KbpNames, Rules) {
    // Both sides of the length limit: 32 characters pass and 33 do not. The table holds pointers
    // into these strings, so they must outlive it.
    static const std::string k32(32, 'k'), k33(33, 'k');
    struct Case {
        const char *name;
        int result;
    } cases[] = {
        {"My Keys (2)", 0}, {"a+b_c-d.e", 0}, {"console", 0}, {"com", 0}, {"lpt", 0},
        {k32.c_str(), 0}, {k33.c_str(), 1},
        {"default", 2}, {"DEFAULT", 2},
        {"", 1}, {" lead", 1}, {"trail.", 1}, {".hidden", 1}, {"a/b", 1}, {"a\\b", 1}, {"..", 1},
        {"../up", 1}, {"tab\there", 1}, {"line\nbreak", 1}, {"\x01", 1}, {"caf\xc3\xa9", 1}, {"a:b", 1},
        {"con", 1}, {"COM1", 1}, {"lpt9.old", 1}, {"aux.ini", 1}, {"Nul", 1},
    };
    for (const Case &c : cases) EXPECT_EQ(tox_kbp_check_name(c.name), c.result) << "'" << c.name << "'";
    EXPECT_EQ(tox_kbp_check_name(nullptr), 1);
}

// The variables are set from the weakest to the strongest: HOME, XDG_CONFIG_HOME, APPDATA, the
// variable shared by the consoles, and at last the PlayStation's own. Each check thus shows that
// the newly set one wins over those before it.
TEST(KbpFolder, WhereProfilesLive) {
    const ToxKbpAdapter *psx = tox_psx_kb_adapter("psx");
    const ToxKbpAdapter *ps2 = tox_psx_kb_adapter("ps2");
    // Pins the variables that the lookup uses, so the result does not depend on the machine that
    // runs the test.
    testfs::ScopedEnv own("PSXPALVO_KEYBOARD_PROFILES_DIR", nullptr), ui("PALVO_UI_KEYBOARD_PROFILES_DIR", nullptr),
        appdata("APPDATA", nullptr), xdg("XDG_CONFIG_HOME", nullptr), home("HOME", "/home/p");
    char dir[64];
    auto folder = [&](const ToxKbpAdapter *a) {
        const int found = tox_kbp_dir(a, dir, sizeof dir);
        // The return value and the buffer must agree: nonzero with a path, or zero with an empty
        // string.
        EXPECT_EQ(found != 0, dir[0] != '\0');
        return std::string(dir);
    };
    EXPECT_EQ(folder(psx), "/home/p/.config/psxpalvo/keyboard-profiles");
    EXPECT_EQ(folder(ps2), "/home/p/.config/palvo-ui/keyboard-profiles/ps2");
    setenv("XDG_CONFIG_HOME", "/xdg", 1);
    EXPECT_EQ(folder(ps2), "/xdg/palvo-ui/keyboard-profiles/ps2");
    setenv("APPDATA", "/appdata", 1);
    EXPECT_EQ(folder(ps2), "/appdata/palvo-ui/keyboard-profiles/ps2");
    setenv("PALVO_UI_KEYBOARD_PROFILES_DIR", "/ui", 1);
    EXPECT_EQ(folder(ps2), "/ui/ps2");
    EXPECT_EQ(folder(psx), "/ui/psx");
    // The console's own variable names the folder itself; no "psx" is appended, unlike with the
    // shared one.
    setenv("PSXPALVO_KEYBOARD_PROFILES_DIR", "/own", 1);
    EXPECT_EQ(folder(psx), "/own");
    // 80 characters do not fit into the 64 bytes of dir. The result is empty although the shared
    // variable is still set: there is no fallback to "/ui/psx".
    setenv("PSXPALVO_KEYBOARD_PROFILES_DIR", std::string(80, 'o').c_str(), 1);
    EXPECT_EQ(folder(psx), "") << "does not fit";
    unsetenv("PALVO_UI_KEYBOARD_PROFILES_DIR");
    unsetenv("APPDATA");
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("HOME");
    EXPECT_EQ(folder(ps2), "") << "no folder at all";
}

TEST_F(KbProfiles, ListingSortsValidNamesAndSkipsTheRest) {
    use_folder();
    snes();
    // The files below are written without the glue, so the test makes both folder levels itself,
    // the parent first.
    ASSERT_EQ(mkdir(profiles_.c_str(), 0755), 0);
    ASSERT_EQ(mkdir(folder_.c_str(), 0755), 0);
    for (const char *name : {"b.ini", "A.ini", "a.ini", "Default.ini", "bad name!.ini", "c.INI", "notes.txt", ".ini"})
        testfs::write_file(folder_ + "/" + name, "x");
    // A folder with a fitting name must not be listed as a profile.
    ASSERT_EQ(mkdir((folder_ + "/x.ini").c_str(), 0755), 0);
    // Default comes first and once, although a Default.ini exists. The others sort without regard
    // to letter case, with "A" before "a", and "c.INI" shows that the extension may be in
    // capitals. Having both A.ini and a.ini needs a file system that tells case apart.
    EXPECT_EQ(listed(model_.get()), (std::vector<std::string>{"Default", "A", "a", "b", "c"}));
    ToxKbpEntry two[2];
    // The limit counts Default too, so two places hold Default and "A".
    EXPECT_EQ(tox_kbp_list(folder_.c_str(), two, 2), 2);
    EXPECT_STREQ(two[1].name, "A");
    EXPECT_EQ(tox_kbp_list(folder_.c_str(), two, 0), 0);
    EXPECT_EQ(tox_kbp_list(nullptr, two, 2), 1) << "no folder: Default alone";
}

TEST_F(KbProfiles, SaveListLoadRenameDeleteOnDisk) {
    use_folder();
    LauncherModel *m = snes();
    // The name in use follows the keys: untouched defaults count as Default, and after one edit no
    // profile matches, which gives an empty name.
    EXPECT_EQ(in_use(m, 1), "Default");
    launcher_binds_set_button(m, 1, 4, SDL_SCANCODE_K);
    EXPECT_EQ(in_use(m, 1), "");
    EXPECT_EQ(launcher_binds_kb_profile_save_as(m, 1, "My Keys", 0), TOX_KBP_OK);
    // The section is a plain [player1]; loading into another player works from it, as the load for
    // player 2 below shows.
    EXPECT_NE(profile("My Keys").find("[player1]\nup        = Up\n"), std::string::npos) << profile("My Keys");
    EXPECT_NE(profile("My Keys").find("a         = K\n"), std::string::npos);
    EXPECT_FALSE(testfs::exists(folder_ + "/My Keys.ini.tmp"));
    EXPECT_EQ(listed(m), (std::vector<std::string>{"Default", "My Keys"}));
    EXPECT_EQ(in_use(m, 1), "My Keys");

    // The same name in other letters exists; overwriting keeps its letters.
    launcher_binds_set_button(m, 1, 5, SDL_SCANCODE_J);
    EXPECT_EQ(launcher_binds_kb_profile_save_as(m, 1, "MY KEYS", 0), TOX_KBP_EXISTS);
    // The last argument allows overwriting. The existing file is found regardless of letter case
    // and keeps its name, so no second file appears.
    EXPECT_EQ(launcher_binds_kb_profile_save_as(m, 1, "MY KEYS", 1), TOX_KBP_OK);
    EXPECT_FALSE(has("MY KEYS"));
    EXPECT_NE(profile("My Keys").find("b         = J\n"), std::string::npos);

    // Loaded into player 2, which then shows the keys and the name.
    EXPECT_EQ(launcher_binds_kb_profile_load(m, 2, "my keys"), TOX_KBP_OK);
    EXPECT_STREQ(m->bind_key_text[1][4], "K");
    EXPECT_STREQ(m->bind_key_text[1][5], "J");
    EXPECT_EQ(in_use(m, 2), "My Keys");
    // Default has no file here; loading it restores the built-in keys, so button 4 goes from K
    // back to X.
    EXPECT_EQ(launcher_binds_kb_profile_load(m, 2, "Default"), TOX_KBP_OK);
    EXPECT_STREQ(m->bind_key_text[1][4], "X");
    EXPECT_EQ(launcher_binds_kb_profile_load(m, 2, "Missing"), TOX_KBP_NOT_FOUND);

    // A rename in letter case alone renames the file.
    EXPECT_EQ(launcher_binds_kb_profile_rename(m, "My Keys", "my keys"), TOX_KBP_OK);
    EXPECT_TRUE(has("my keys"));
    EXPECT_FALSE(has("My Keys"));
    EXPECT_EQ(launcher_binds_kb_profile_save_as(m, 1, "Other", 0), TOX_KBP_OK);
    // "OTHER" matches the profile "Other", a different one from the source, and is refused. A
    // rename to the identical name counts as success.
    EXPECT_EQ(launcher_binds_kb_profile_rename(m, "my keys", "OTHER"), TOX_KBP_EXISTS);
    EXPECT_EQ(launcher_binds_kb_profile_rename(m, "my keys", "my keys"), TOX_KBP_OK);
    EXPECT_EQ(launcher_binds_kb_profile_rename(m, "Default", "x"), TOX_KBP_RESERVED_NAME);
    EXPECT_EQ(launcher_binds_kb_profile_rename(m, "gone", "x"), TOX_KBP_NOT_FOUND);

    // Deleting also finds the file in other letters. The second attempt below reports that it is
    // gone.
    EXPECT_EQ(launcher_binds_kb_profile_delete(m, "OTHER"), TOX_KBP_OK);
    EXPECT_FALSE(has("Other"));
    EXPECT_EQ(launcher_binds_kb_profile_delete(m, "Other"), TOX_KBP_NOT_FOUND);
    EXPECT_EQ(launcher_binds_kb_profile_delete(m, "Default"), TOX_KBP_RESERVED_NAME);
    EXPECT_EQ(listed(m), (std::vector<std::string>{"Default", "my keys"}));
}

// On a folder that tells letter case apart two profiles can differ only in
// case: renaming one onto the other's name must not replace it.
TEST_F(KbProfiles, ACaseOnlyRenameNeverReplacesAnotherProfile) {
    use_folder();
    LauncherModel *m = snes();
    ASSERT_EQ(launcher_binds_kb_profile_save_as(m, 1, "keys", 0), TOX_KBP_OK);
    // Written directly, because saving as "KEYS" through the glue would be taken as the existing
    // "keys".
    testfs::write_file(folder_ + "/KEYS.ini", "[player1]\nup = W\n");
    EXPECT_EQ(launcher_binds_kb_profile_rename(m, "keys", "KEYS"), TOX_KBP_EXISTS);
    EXPECT_EQ(profile("KEYS"), "[player1]\nup = W\n");
    EXPECT_TRUE(has("keys"));
    // Each name finds its own file first.
    EXPECT_EQ(launcher_binds_kb_profile_load(m, 2, "KEYS"), TOX_KBP_OK);
    EXPECT_STREQ(m->bind_key_text[1][0], "W");
    // With both files present the exact name has to decide, so "KEYS" must survive.
    EXPECT_EQ(launcher_binds_kb_profile_delete(m, "keys"), TOX_KBP_OK);
    EXPECT_TRUE(has("KEYS"));
}

TEST_F(KbProfiles, HostileNamesAreRefusedAndWriteNothing) {
    use_folder();
    LauncherModel *m = snes();
    ASSERT_EQ(launcher_binds_kb_profile_save_as(m, 1, "keys", 0), TOX_KBP_OK);
    const std::string too_long(40, 'n');
    // Saving runs with overwriting allowed, so a refusal cannot come from an existing file. The
    // rename is tried with the bad name on either side, and as the old name it must give
    // INVALID_NAME rather than NOT_FOUND.
    for (const char *name : {"../escape", "..", "a/b", "a\\b", "x\ny", "\x1b[31m", "con", too_long.c_str()}) {
        EXPECT_EQ(launcher_binds_kb_profile_save_as(m, 1, name, 1), TOX_KBP_INVALID_NAME) << name;
        EXPECT_EQ(launcher_binds_kb_profile_load(m, 1, name), TOX_KBP_INVALID_NAME) << name;
        EXPECT_EQ(launcher_binds_kb_profile_rename(m, "keys", name), TOX_KBP_INVALID_NAME) << name;
        EXPECT_EQ(launcher_binds_kb_profile_rename(m, name, "fine"), TOX_KBP_INVALID_NAME) << name;
        EXPECT_EQ(launcher_binds_kb_profile_delete(m, name), TOX_KBP_INVALID_NAME) << name;
    }
    EXPECT_EQ(launcher_binds_kb_profile_save_as(m, 1, "default", 1), TOX_KBP_RESERVED_NAME);
    // The profile folder is profiles_/snes, so "../escape" would have landed here, one level up.
    EXPECT_FALSE(testfs::exists(profiles_ + "/escape.ini"));
    EXPECT_EQ(listed(m), (std::vector<std::string>{"Default", "keys"}));
}

// A save replaces the profile file in one rename: the old file is never
// opened for writing, so a save cut short leaves it whole; a save that
// cannot write leaves it and no temporary file behind.
TEST_F(KbProfiles, ASaveReplacesTheFileWholeOrNotAtAll) {
    use_folder();
    LauncherModel *m = snes();
    ASSERT_EQ(launcher_binds_kb_profile_save_as(m, 1, "keys", 0), TOX_KBP_OK);
    const std::string old_bytes = profile("keys");
    const std::string kept = dir_.file("kept.ini");
    // A second hard link to the old file. A rename puts a new file under the profile's name and
    // leaves this link on the old content, whereas writing in place would change what the link
    // shows.
    ASSERT_EQ(link((folder_ + "/keys.ini").c_str(), kept.c_str()), 0);
    launcher_binds_set_button(m, 1, 4, SDL_SCANCODE_K);
    ASSERT_EQ(launcher_binds_kb_profile_save_as(m, 1, "keys", 1), TOX_KBP_OK);
    EXPECT_EQ(testfs::read_file(kept), old_bytes) << "the old file was rewritten in place";
    EXPECT_NE(profile("keys"), old_bytes);

    const std::string now = profile("keys");
    // Without write permission on the folder no file can be created or renamed in it, so the save
    // has to fail.
    chmod(folder_.c_str(), 0555);
    launcher_binds_set_button(m, 1, 4, SDL_SCANCODE_L);
    // Root is not held back by permission bits, so the save runs without those rights; otherwise
    // it would succeed when the tests run as root.
    const int result = testfs::run_unprivileged([&] { return launcher_binds_kb_profile_save_as(m, 1, "keys", 1); });
    // Restores write permission, without which the files in the folder could not be deleted.
    chmod(folder_.c_str(), 0755);
    EXPECT_EQ(result, TOX_KBP_FAILED);
    EXPECT_EQ(profile("keys"), now);
    EXPECT_EQ(listed(m), (std::vector<std::string>{"Default", "keys"}));
}

TEST_F(KbProfiles, NotAvailableWhileTheHostKeepsBindings) {
    use_folder();
    LauncherModel *m = snes();
    // With this flag set, profiles are off for any player: the folder is empty text, the list does
    // not even hold Default, and a save fails before it creates a folder.
    m->host_input = 1;
    for (int player = 0; player <= 9; ++player) EXPECT_EQ(launcher_binds_kb_profiles_supported(m, player), 0);
    EXPECT_STREQ(launcher_binds_kb_profiles_dir(m), "");
    EXPECT_EQ(launcher_binds_kb_profile_save_as(m, 1, "keys", 0), TOX_KBP_FAILED);
    EXPECT_EQ(launcher_binds_kb_profile_list(m, nullptr, 0), 0);
    EXPECT_EQ(in_use(m, 1), "");
    EXPECT_FALSE(testfs::exists(profiles_));
}

TEST_F(KbProfiles, PlayersAndKeyIdsByConsole) {
    use_folder();
    // Checks the last supported player and the one after it, along with 0, as players count from 1
    // here.
    struct Case {
        const LauncherSystemProfile *profile;
        int last_player;
    } cases[] = {{&kSystemProfileGenesis, 2}, {&kSystemProfilePsx, 5}, {&kSystemProfileSnes, 8},
                 {&kSystemProfileGb, 1},      {&kSystemProfileNes, 4}, {&kSystemProfileN64, 4}};
    for (const Case &c : cases) {
        LauncherModel *m = start(c.profile);
        EXPECT_EQ(launcher_binds_kb_profiles_supported(m, c.last_player), 1) << c.profile->id;
        EXPECT_EQ(launcher_binds_kb_profiles_supported(m, c.last_player + 1), 0) << c.profile->id;
        EXPECT_EQ(launcher_binds_kb_profiles_supported(m, 0), 0) << c.profile->id;
    }
    // Joins a console's key ids in button order. Without an adapter the result is an empty string,
    // which fails the comparison instead of reading through null.
    auto ids = [&](const LauncherSystemProfile *p) {
        LauncherModel *m = start(p);
        const char *binds = nullptr;
        const ToxKbpAdapter *a = kb_adapter(m, &binds);
        std::string joined;
        for (int b = 0; a && b < a->buttons; ++b) joined += std::string(b ? " " : "") + a->key_ids[b];
        return joined;
    };
    // The ids are the names at the left of the lines in a profile, as in "up = Up". Changing one
    // would leave the matching lines of saved profiles unread.
    EXPECT_EQ(ids(&kSystemProfileSnes), "up down left right a b x y l r start select");
    EXPECT_EQ(ids(&kSystemProfileN64), "a b z start d_pad_up d_pad_down d_pad_left d_pad_right l r c_up c_down c_left "
                                       "c_right stick_up stick_down stick_left stick_right");
    EXPECT_EQ(ids(&kSystemProfile3do), "up down left right a b c l r play___pause stop");
    EXPECT_EQ(ids(&kSystemProfileGba), "up down left right a b l r start select");
}

// A profile file from elsewhere: line ends, repeated sections, very long
// lines, other players' sections and keys the file leaves out.
TEST_F(KbProfiles, GenericFilesReadSafely) {
    use_folder();
    LauncherModel *m = snes();
    const std::string path = dir_.file("chosen.ini");
    // Loading into player 2 prefers a [player2] section and otherwise takes [player1]; a file with
    // [player3] alone gives nothing. In the case of the long line, 300 spaces push "a = Q" past
    // what is read of a line, and it must not come up as a line of its own. The binary text needs
    // the s suffix, as a plain literal would end at its first null byte.
    struct Case {
        const char *name;
        std::string text;
        int loaded;
        const char *a_key; // player 2's button a afterwards
    } cases[] = {
        {"CRLF", "[player1]\r\na = K\r\nb = J\r\n", 1, "K"},
        {"repeated sections", "[player1]\na = K\n[player1]\na = L\n", 1, "L"},
        {"very long line", "[player1]\n" + std::string(10000, 'z') + "\na = M\n# " + std::string(10000, '#'), 1, "M"},
        {"the rest of a long line is no line", "[player1]\nb = J" + std::string(300, ' ') + "a = Q\n", 1, "X"},
        {"only player 3", "[player3]\na = K\n", 0, "X"},
        {"player 2's own", "[player1]\na = K\n[player2]\na = P\n", 1, "P"},
        {"no key lines", "[player1]\nunknown = K\n", 0, "X"},
        {"missing bracket", "[player1\na = K\n", 0, "X"},
        {"binary", "\0\xff[player1]\0a = K"s, 0, "X"},
        {"key names with commas", "[player1]\na = ,\nb = Keypad ,\n", 1, ","},
    };
    for (const Case &c : cases) {
        // Puts player 2 back on the defaults, so a key left by the previous case cannot pass for
        // this one. It also explains the X expected where a load fails.
        launcher_binds_kb_profile_load(m, 2, "Default");
        testfs::write_file(path, c.text);
        EXPECT_EQ(launcher_binds_load_keyboard_file(m, 2, path.c_str()), c.loaded) << c.name;
        EXPECT_STREQ(m->bind_key_text[1][4], c.a_key) << c.name;
        // Buttons the file leaves out take their defaults.
        if (c.loaded) {
            EXPECT_STREQ(m->bind_key_text[1][0], "Up") << c.name;
        }
    }
    // Depends on the case with commas being the last in the table, since player 2 still holds its
    // keys here.
    EXPECT_STREQ(m->bind_key_text[1][5], "Keypad ,");
    EXPECT_EQ(launcher_binds_load_keyboard_file(m, 2, dir_.file("absent.ini").c_str()), 0);
    EXPECT_EQ(launcher_binds_load_keyboard_file(m, 2, dir_.path().c_str()), 0) << "a folder";
}

TEST_F(KbProfiles, GenericFileOfTwoSlotsWithKeyNamesHoldingCommas) {
    const char *binds = nullptr;
    const ToxKbpAdapter *gb = kb_adapter(start(&kSystemProfileGb), &binds);
    ASSERT_NE(gb, nullptr);
    int keys[16];
    // Two entries per button, the first key at b * 2 and the alternate behind it. The first keys
    // run from A, so left, button 2, gets C; up and down have entries replaced below.
    for (int b = 0; b < 8; ++b) keys[b * 2] = SDL_SCANCODE_A + b, keys[b * 2 + 1] = 0;
    keys[1] = SDL_SCANCODE_COMMA;
    keys[2] = SDL_SCANCODE_COMMA;
    keys[3] = SDL_SCANCODE_KP_COMMA;
    // Index 5 is the alternate of left. Without a name it is written as None, so it cannot come
    // back from the text.
    keys[5] = 515; // a mouse button: no name in a Game Boy profile
    const std::string text = kbp_generic_format(gb, keys);
    EXPECT_EQ(text.substr(0, text.find("[player1]")),
              "# gb keyboard profile: one player's keys. The file name is the\n"
              "# profile's name. Values are SDL key names, which name a key by its\n"
              "# place on the keyboard; \"None\" leaves an input unbound; a second name after a comma is the "
              "alternate key.\n\n");
    // The comma is both the separator and a key's name. "A, ," is A with comma as alternate, and
    // ",, Keypad ," is comma with the keypad's comma; the parser has to take both apart again.
    EXPECT_NE(text.find("[player1]\nup        = A, ,\ndown      = ,, Keypad ,\nleft      = C, None\n"), std::string::npos)
        << text;
    int back[16];
    ASSERT_TRUE(kbp_generic_parse(gb, 0, text, back));
    // The mouse button was lost in writing, so 0 is expected in its place; the other 15 entries
    // must return as they were.
    keys[5] = 0;
    for (int i = 0; i < 16; ++i) EXPECT_EQ(back[i], keys[i]) << i;
}

} // namespace

namespace {

// PlayStation profiles are files of the PlayStation store's own format.
TEST_F(KbProfiles, PlayStationProfilesInTheStoresFormat) {
    use_folder();
    LauncherModel *m = start(&kSystemProfilePsx);
    const std::string folder = profiles_ + "/psx";
    // Fills the alternate slot of cross and leaves its default X, so both keys must appear in the
    // one line "cross     = X, K".
    launcher_binds_set_button_slot(m, 1, 6, 1, SDL_SCANCODE_K);
    ASSERT_EQ(launcher_binds_kb_profile_save_as(m, 1, "Pad Keys", 0), TOX_KBP_OK);
    EXPECT_NE(testfs::read_file(folder + "/Pad Keys.ini").find("cross     = X, K"), std::string::npos)
        << testfs::read_file(folder + "/Pad Keys.ini");
    EXPECT_FALSE(testfs::exists(folder + "/Pad Keys.ini.tmp"));
    EXPECT_EQ(in_use(m, 1), "Pad Keys");
    // Found in other letters and loaded into another player, the alternate key included. The name
    // shown afterwards is that of the file.
    EXPECT_EQ(launcher_binds_kb_profile_load(m, 3, "pad keys"), TOX_KBP_OK);
    EXPECT_STREQ(m->bind_key_alt_text[2][6], "K");
    EXPECT_EQ(in_use(m, 3), "Pad Keys");
    EXPECT_EQ(launcher_binds_kb_profile_load(m, 1, "Default"), TOX_KBP_OK);
    EXPECT_EQ(in_use(m, 1), "Default");
    // Player 1 is back on the defaults while player 3 still has K as alternate for cross, so the
    // stamps of their keys must differ.
    EXPECT_EQ(launcher_binds_kb_keys_stamp(m, 1) == launcher_binds_kb_keys_stamp(m, 3), false);
}

} // namespace

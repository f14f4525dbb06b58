// Desktop and Steam shortcuts: the argument text, the desktop entry read back
// by desktop-file-validate and by an Exec parser of the test's own, and
// shortcuts.vdf against golden files and broken files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "desktop/launcher_shortcuts.h"
#include "desktop/launcher_steam_vdf.h"
#include "desktop_entry_reader.h"
#include "run_program.h"
#include "test_files.h"

namespace {

// The blank in the folder name makes quoting necessary wherever this path is written out. Its
// folder, /opt/Quorvel DS, is what the entry's Path must say.
const char kExe[] = "/opt/Quorvel DS/qvds_launcher";

// Game paths a player may well have, and some a hostile file name can give.
const char *const kHostilePaths[] = {
    "/home/player/Games/Quorvel DS (USA).nds",
    "/home/player/My \"Best\" Games/it's here.nds",
    "/home/player/$HOME/${PATH}/`id`/$(id).nds",
    "/home/player/100% done/%f %u %%.nds",
    "/home/player/back\\slash\\\\ and trailing\\",
    "/home/player/a\\\"quote\\\\\"/x.nds",
    "/home/player/tab\there;&|<>*?#()~!{}[]=.nds",
    "/home/player/Jeux vidéo/日本語 ゲーム.nds",
    " /leading and trailing blanks ",
    "-starts-like-an-option.nds",
};

// Quoting and splitting must be exact inverses: whatever the text, splitting its quoted form gives
// one argument with the same bytes.
TEST(ShortcutArgs, AnyTextComesBackWholeFromItsQuotedForm) {
    std::vector<std::string> texts(std::begin(kHostilePaths), std::end(kHostilePaths));
    // These are the edge cases that no path above covers: the empty text, which must come back as
    // one empty argument, backslashes at the end or before a quote, a line break, and nothing but
    // blanks.
    texts.insert(texts.end(), {"", "\\", "\\\\\"", "\"", "line\nbreak", "   "});
    for (const std::string &text : texts) {
        const std::string quoted = launcher_shortcut_quote_arg(text.c_str());
        EXPECT_EQ(launcher_shortcut_split_args(quoted.c_str()), std::vector<std::string>{text}) << quoted;
    }
    // Backslashes that do not stand before a quote are left single.
    EXPECT_EQ(launcher_shortcut_quote_arg("C:\\Games\\Quorvel.nds"), "\"C:\\Games\\Quorvel.nds\"")
        << "a plain path is just put in quotes";
    // Runs of blanks, at the ends too, make no empty arguments, and quotes may open and close
    // inside a word.
    EXPECT_EQ(launcher_shortcut_split_args(" one \"two three\"  fo\"u\"r "),
              (std::vector<std::string>{"one", "two three", "four"}));
}

// The order of the names is unspecified here, so callers compare with a list of at most one name
// or look only at the count.
std::vector<std::string> files_in(const std::string &folder) {
    std::vector<std::string> names;
    for (const auto &e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    return names;
}

// For the length of a test env_ clears PALVO_DESKTOP_DIR, so a value set where the tests are
// started has no influence. Each test then points the variable at its own folder.
class DesktopEntry : public ::testing::Test {
protected:
    void SetUp() override {
        desktop_ = dir_.file("Desktop");
        mkdir(desktop_.c_str(), 0755);
    }
    testfs::TempDir dir_;
    std::string desktop_;
    testfs::ScopedEnv env_{"PALVO_DESKTOP_DIR", nullptr};
};

TEST_F(DesktopEntry, ValidatesAndItsExecLineGivesBackTheLauncherAndTheImage) {
    testfs::ScopedEnv target("PALVO_DESKTOP_DIR", desktop_.c_str());
    std::vector<std::string> paths(std::begin(kHostilePaths), std::end(kHostilePaths));
    paths.push_back("/home/player/line\nbreak/game.nds");
    // The title is the same each time, so every path replaces the entry written for the one before
    // it. That is why a single file is expected after the loop.
    for (const std::string &path : paths) {
        char msg[256] = "stale";
        const std::string args = launcher_shortcut_quote_arg(path.c_str());
        ASSERT_EQ(launcher_desktop_shortcut(kExe, args.c_str(), "Quorvel DS", msg, sizeof msg), 1) << path << msg;
        const std::string file = desktop_ + "/Quorvel DS.desktop";
        const testfs::ProgramResult check = testfs::run_program({"/usr/bin/desktop-file-validate", file}, "");
        EXPECT_EQ(check.exit_code, 0) << path << ": " << check.out << check.err;
        const std::string text = testfs::read_file(file);
        std::vector<std::string> argv;
        // The entry's value escapes come off first and the Exec quoting second, the reverse of how
        // they were put on. In the other order a backslash would be read at the wrong layer.
        ASSERT_TRUE(parse_exec(unescape_value(entry_value(text, "Exec")), &argv)) << entry_value(text, "Exec");
        // Exactly two words may come back. Field codes such as %f and %u in a path have to arrive
        // as plain text.
        EXPECT_EQ(argv, (std::vector<std::string>{kExe, path})) << entry_value(text, "Exec");
        EXPECT_EQ(unescape_value(entry_value(text, "Path")), "/opt/Quorvel DS");
        EXPECT_EQ(unescape_value(entry_value(text, "Name")), "Quorvel DS");
        struct stat st {};
        ASSERT_EQ(stat(file.c_str(), &st), 0);
        EXPECT_TRUE(st.st_mode & S_IXUSR) << "desktops start only entries their owner may run";
    }
    EXPECT_EQ(files_in(desktop_), std::vector<std::string>{"Quorvel DS.desktop"}) << "no temporary file is left";
}

// The title has to serve two purposes: as a file name it must not leave the folder or hide itself,
// while the Name inside the entry keeps every character, line break included.
TEST_F(DesktopEntry, ANameFromATitleStaysInTheDesktopFolder) {
    testfs::ScopedEnv target("PALVO_DESKTOP_DIR", desktop_.c_str());
    char msg[256];
    const std::string args = launcher_shortcut_quote_arg("/games/q.nds");
    const char *title = "../../etc/Evil/Game: Part..2\nDeluxe";
    ASSERT_EQ(launcher_desktop_shortcut(kExe, args.c_str(), title, msg, sizeof msg), 1) << msg;
    const std::vector<std::string> names = files_in(desktop_);
    // A slash kept in the name would have put the entry into another folder, so one file here
    // shows that the title was flattened.
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].find(".."), std::string::npos) << names[0];
    EXPECT_NE(names[0][0], '.') << names[0];
    const std::string text = testfs::read_file(desktop_ + "/" + names[0]);
    EXPECT_EQ(unescape_value(entry_value(text, "Name")), title) << "the entry keeps the whole title";
    EXPECT_EQ(unescape_value(entry_value(text, "Comment")), title);
    EXPECT_EQ(testfs::run_program({"/usr/bin/desktop-file-validate", desktop_ + "/" + names[0]}, "").exit_code, 0);

    // An empty title has no usable file name and falls back to a fixed one. The title \"..\" falls
    // back to the same name.
    ASSERT_EQ(launcher_desktop_shortcut(kExe, args.c_str(), "", msg, sizeof msg), 1) << msg;
    EXPECT_TRUE(testfs::exists(desktop_ + "/Tale Of Brindle NES.desktop"));
    EXPECT_EQ(launcher_shortcut_file_name(".."), "Tale Of Brindle NES");
    EXPECT_EQ(launcher_shortcut_file_name(".hidden"), "_hidden");
    // Only the slash separates folders on this platform, so the backslash stays.
    EXPECT_EQ(launcher_shortcut_file_name("a/b\\c"), "a-b\\c");
    std::string long_title = "a", kept = "a";
    // Each added character takes two bytes. With the single \"a\" in front, 99 of them end at byte
    // 199 and the next would end at 201, so a plain cut at 200 bytes would split a character.
    for (int i = 0; i < 150; ++i) long_title += "\xC3\xA9";
    for (int i = 0; i < 99; ++i) kept += "\xC3\xA9";
    EXPECT_EQ(launcher_shortcut_file_name(long_title.c_str()), kept) << "cut within 200 bytes at a whole character";
}

TEST_F(DesktopEntry, RefusesWhatNoEntryCanCarryAndNamesAMissingDesktop) {
    testfs::ScopedEnv target("PALVO_DESKTOP_DIR", desktop_.c_str());
    // The byte 0xFF or 0xFE never occurs in UTF-8, and 0x07 is a control character. The message
    // has to tell a bad argument from a bad program path.
    const struct {
        std::string exe, image;
        const char *message;
    } cases[] = {
        {kExe, "/games/bad\xff utf8.nds", "Invalid arguments."},
        {kExe, "/games/bell\x07.nds", "Invalid arguments."},
        {"/opt/bad\xfe/launcher", "/games/q.nds", "Invalid program path."},
    };
    for (const auto &c : cases) {
        char msg[256] = "";
        const std::string args = launcher_shortcut_quote_arg(c.image.c_str());
        EXPECT_EQ(launcher_desktop_shortcut(c.exe.c_str(), args.c_str(), "Quorvel DS", msg, sizeof msg), 0);
        EXPECT_STREQ(msg, c.message);
    }
    // A refusal must come before any file is created.
    EXPECT_EQ(files_in(desktop_), std::vector<std::string>{});

    // Without the variable the session's desktop folder is used.
    testfs::ScopedEnv no_target("PALVO_DESKTOP_DIR", nullptr);
    // HOME now points at the temporary folder, whose Desktop was made in SetUp. With
    // XDG_CONFIG_HOME cleared as well, the settings of the session running the tests cannot
    // redirect the lookup.
    testfs::ScopedEnv home("HOME", dir_.path().c_str());
    testfs::ScopedEnv config("XDG_CONFIG_HOME", nullptr);
    char msg[256];
    ASSERT_EQ(launcher_desktop_shortcut(kExe, "\"/games/q.nds\"", "Quorvel DS", msg, sizeof msg), 1) << msg;
    EXPECT_TRUE(testfs::exists(desktop_ + "/Quorvel DS.desktop"));
    // This home does not exist, so there is no desktop folder to find. The message must say so,
    // and the call must fail rather than create one.
    testfs::ScopedEnv elsewhere("HOME", dir_.file("nobody").c_str());
    EXPECT_EQ(launcher_desktop_shortcut(kExe, "\"/games/q.nds\"", "Quorvel DS", msg, sizeof msg), 0);
    EXPECT_STREQ(msg, "Cannot find the Desktop folder.");
}

// The fixture gives each test a Steam folder with one account and no shortcut file yet. Tests
// either let add create shortcuts.vdf or write their own bytes to it first, then compare the file,
// its .bak copy and the message.
class SteamShortcut : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(steam_ + "/userdata/41234567/config"); }

    // Returns the launcher's own result, 1 or 0, and copies its message. Both matter: a game that
    // is already listed also gives 1, and only the text tells the two apart.
    int add(const std::string &image, std::string *message, const char *name = "Quorvel DS") {
        // The buffer starts with a text no test expects, so an empty message proves that the
        // launcher cleared it.
        char msg[256] = "stale";
        const std::string args = launcher_shortcut_quote_arg(image.c_str());
        const int ok = launcher_steam_shortcut(kExe, args.c_str(), name, nullptr, msg, sizeof msg);
        *message = msg;
        return ok;
    }

    // Members are initialised in the order they are declared, and each of the next ones is built
    // from those above: steam_ from dir_, vdf_ from steam_, and root_ from steam_. Reordering them
    // would use strings that do not exist yet.
    testfs::TempDir dir_;
    std::string steam_ = dir_.file("Steam");
    std::string vdf_ = steam_ + "/userdata/41234567/config/shortcuts.vdf";
    testfs::ScopedEnv root_{"PALVO_STEAM_ROOT", steam_.c_str()};
    testfs::ScopedEnv home_{"HOME", dir_.path().c_str()};
};

const char kImage[] = "/home/player/Games/Quorvel DS (USA).nds";

// The folder's macro is joined to \"/\" by the compiler, so it must expand to a string literal.
std::string golden(const char *name) { return testfs::read_file(std::string(DESKTOP_TEST_DATA "/") + name); }

TEST_F(SteamShortcut, ANewFileAndAThreeEntryFileGainTheEntryAndASecondAddFindsIt) {
    std::string msg;
    ASSERT_EQ(add(kImage, &msg), 1) << msg;
    EXPECT_EQ(msg, "");
    EXPECT_EQ(testfs::read_file(vdf_), golden("golden/shortcuts_new.vdf"));
    // No file existed before, so there was nothing to keep a copy of.
    EXPECT_FALSE(testfs::exists(vdf_ + ".bak"));

    // Each of the three holds one of the entry's texts; none holds all three.
    const std::string three = golden("fixtures/shortcuts_three.vdf");
    testfs::write_file(vdf_, three);
    ASSERT_EQ(add(kImage, &msg), 1) << msg;
    EXPECT_EQ(msg, "");
    EXPECT_EQ(testfs::read_file(vdf_), golden("golden/shortcuts_three_plus_one.vdf"));
    // The copy holds the bytes from before the add, so the user's earlier list can be restored.
    EXPECT_EQ(testfs::read_file(vdf_ + ".bak"), three);

    const std::string after = testfs::read_file(vdf_);
    // Adding again counts as success, with a message in place of a new entry.
    ASSERT_EQ(add(kImage, &msg), 1) << msg;
    EXPECT_EQ(msg, "This game is already in Steam.");
    EXPECT_EQ(testfs::read_file(vdf_), after);
    // Had the file been rewritten, the copy would now hold four entries instead of three.
    EXPECT_EQ(testfs::read_file(vdf_ + ".bak"), three) << "nothing was written";
    // The two files are shortcuts.vdf and its .bak.
    EXPECT_EQ(files_in(steam_ + "/userdata/41234567/config").size(), 2u) << "no temporary file is left";

    ASSERT_EQ(add(kImage, &msg, "Quorvel DS (second copy)"), 1) << msg;
    EXPECT_EQ(msg, "") << "another name is another entry";
}

// The pointer is good only while the string lives and is not changed.
const uint8_t *twice_bytes(const std::string &s) { return reinterpret_cast<const uint8_t *>(s.data()); }

// A hand edit or another tool can leave the same entry twice: the game is in
// Steam all the same, and a third copy is not added.
TEST_F(SteamShortcut, AnEntryListedTwiceIsAlreadyThere) {
    std::string msg;
    ASSERT_EQ(add(kImage, &msg), 1) << msg;
    const std::string once = testfs::read_file(vdf_);
    SteamShortcuts first;
    ASSERT_EQ(launcher_steam_vdf_read(twice_bytes(once), once.size(), &first), 1);
    ASSERT_EQ(first.entries.size(), 1u);
    // These fields must describe the same entry that add wrote. The name and the options are taken
    // from the file itself, and the rest is spelled out from kExe.
    SteamShortcutFields fields;
    fields.app_name = first.entries[0].app_name;
    fields.exe = kExe;
    fields.start_dir = "/opt/Quorvel DS";
    fields.icon = kExe;
    fields.launch_options = first.entries[0].launch_options;
    ShortcutBuf twice;
    ASSERT_EQ(launcher_steam_vdf_append(twice_bytes(once), once.size(), 1, fields, &twice), 1);
    // The bytes are copied into a string before buf_free releases the buffer.
    const std::string both(reinterpret_cast<const char *>(twice.data), twice.len);
    buf_free(&twice);
    testfs::write_file(vdf_, both);
    SteamShortcuts listed;
    ASSERT_EQ(launcher_steam_vdf_read(twice_bytes(both), both.size(), &listed), 1);
    // Two matches confirm the starting point: the file really lists the game twice before add is
    // called again.
    ASSERT_EQ(launcher_steam_vdf_matches(listed, fields), 2);

    ASSERT_EQ(add(kImage, &msg), 1) << msg;
    EXPECT_EQ(msg, "This game is already in Steam.");
    EXPECT_EQ(testfs::read_file(vdf_), both);
}

TEST_F(SteamShortcut, AfterAnEntryNumbered99999EveryNewEntryGetsAKeyOfItsOwn) {
    // The bytes open the root and an empty entry named 99999, and the three 0x08 bytes close the
    // entry, the list and the root: 11 + 7 + 3 = 21. The literal is split before 99999 because a
    // hex escape would otherwise swallow the digits.
    testfs::write_file(vdf_, std::string("\x00shortcuts\x00\x00" "99999\x00\x08\x08\x08", 21));
    std::string msg;
    ASSERT_EQ(add(kImage, &msg, "First"), 1) << msg;
    ASSERT_EQ(add(kImage, &msg, "Second"), 1) << msg;
    ASSERT_EQ(add(kImage, &msg, "Third"), 1) << msg;
    const std::string vdf = testfs::read_file(vdf_);
    SteamShortcuts shortcuts;
    ASSERT_EQ(launcher_steam_vdf_read(reinterpret_cast<const uint8_t *>(vdf.data()), vdf.size(), &shortcuts), 1);
    std::vector<std::string> keys;
    for (const auto &e : shortcuts.entries) keys.push_back(e.key);
    // The first new entry gets the number after the highest one. The next two get the unused
    // numbers 0 and 1, so no key appears twice.
    EXPECT_EQ(keys, (std::vector<std::string>{"99999", "100000", "0", "1"}));
}

TEST_F(SteamShortcut, AFileThatDoesNotReadIsNeverOverwritten) {
    const std::string three = golden("fixtures/shortcuts_three.vdf");
    // Each case breaks the format in another place: the end, the middle of an entry, trailing
    // bytes, a node type, the root's name, and files too short or not binary at all. The explicit
    // lengths keep the zero bytes inside the strings.
    const struct {
        const char *name;
        std::string bytes;
    } cases[] = {
        {"no closing bytes", three.substr(0, three.size() - 1)},
        {"cut in an entry", three.substr(0, 300)},
        {"bytes after the end", three + std::string("\x08", 1)},
        {"an unknown node type", std::string("\x00shortcuts\x00\x00" "0\x00\x09x\x00\x08\x08\x08", 20)},
        {"another root", std::string("\x00" "shortcutz\x00\x08\x08", 13)},
        {"short", std::string("\x00sh", 3)},
        {"text", "Steam was here, without a zero byte anywhere"},
    };
    for (const auto &c : cases) {
        testfs::write_file(vdf_, c.bytes);
        std::string msg;
        EXPECT_EQ(add(kImage, &msg), 0) << c.name;
        EXPECT_EQ(msg, "The Steam shortcut file has an unexpected layout; nothing was changed.") << c.name;
        // The user's file must stay byte for byte as it was, and no copy may appear, since a copy
        // would mean that writing had begun.
        EXPECT_EQ(testfs::read_file(vdf_), c.bytes) << c.name;
        EXPECT_FALSE(testfs::exists(vdf_ + ".bak")) << c.name;
    }
    std::remove(vdf_.c_str());
    // A folder under the file's name exists but cannot be read as a file. This must not be
    // mistaken for a missing file, which would be created, so it has a message of its own.
    mkdir(vdf_.c_str(), 0755);
    std::string msg;
    EXPECT_EQ(add(kImage, &msg), 0);
    EXPECT_EQ(msg, "Cannot read the Steam shortcut file; nothing was changed.");
}

TEST_F(SteamShortcut, TheNewestAccountGetsTheEntryAndMissingOnesAreNamed) {
    std::filesystem::create_directories(steam_ + "/userdata/99/config");
    // This folder is as new as the others, but its name is not an account number, so it must not
    // be chosen.
    std::filesystem::create_directories(steam_ + "/userdata/anonymous");
    const timeval old_times[2] = {{1000000000, 0}, {1000000000, 0}};
    // Setting the first account's times far back makes account 99 the newer one, whatever the
    // resolution of the file system's clock.
    utimes((steam_ + "/userdata/41234567").c_str(), old_times);
    std::string msg;
    ASSERT_EQ(add(kImage, &msg), 1) << msg;
    EXPECT_TRUE(testfs::exists(steam_ + "/userdata/99/config/shortcuts.vdf"));
    EXPECT_FALSE(testfs::exists(vdf_));

    std::filesystem::remove_all(steam_ + "/userdata");
    // Two different failures are told apart here: Steam is present without an account, and further
    // down its folder is missing altogether.
    EXPECT_EQ(add(kImage, &msg), 0);
    EXPECT_EQ(msg, "No Steam account folder found; start Steam once, then retry.");
    testfs::ScopedEnv gone("PALVO_STEAM_ROOT", dir_.file("NoSteam").c_str());
    EXPECT_EQ(add(kImage, &msg), 0);
    EXPECT_EQ(msg, "Steam is not installed for this user.");
}

// The launch options as a shell reads them after Steam's quoted program.
std::vector<std::string> shell_words(const std::string &options) {
    // printf ends each argument with a zero byte, which no argument can contain. Words holding
    // blanks or line breaks therefore stay whole and can be separated without doubt.
    const testfs::ProgramResult r = testfs::run_program({"/bin/sh", "-c", "printf '%s\\0' " + options}, "");
    std::vector<std::string> words;
    size_t at = 0;
    // Each round takes the text up to the next zero and goes on behind it; the loop ends when no
    // zero is left.
    for (size_t end; (end = r.out.find('\0', at)) != std::string::npos; at = end + 1) {
        words.push_back(r.out.substr(at, end - at));
    }
    return words;
}

std::string launch_options_of_last(const std::string &vdf) {
    // The key is a type byte, 13 letters and a closing zero, 15 bytes in all. Matching the zero as
    // well keeps a longer key from being taken for this one.
    const std::string key("\x01LaunchOptions\x00", 15);
    // New entries are appended at the end, so the last match belongs to the entry just added.
    const size_t at = vdf.rfind(key);
    if (at == std::string::npos) return "<missing>";
    const size_t start = at + key.size();
    return vdf.substr(start, vdf.find('\0', start) - start);
}

TEST_F(SteamShortcut, LaunchOptionsGiveBackTheImageOrTheAddIsRefused) {
    int n = 0;
    for (const char *path : kHostilePaths) {
        std::string msg;
        // A fresh name for each path keeps every add a new entry, so the last one in the file is
        // always the path being tested.
        ASSERT_EQ(add(path, &msg, ("Game " + std::to_string(n++)).c_str()), 1) << path << msg;
        EXPECT_EQ(shell_words(launch_options_of_last(testfs::read_file(vdf_))), std::vector<std::string>{path})
            << launch_options_of_last(testfs::read_file(vdf_));
    }
    const std::string before = testfs::read_file(vdf_);
    // Steam puts the program's command line in place of %command%, so a path holding that text
    // would be changed. Both upper and lower case are refused.
    for (const char *path : {"/games/line\nbreak.nds", "/games/%command%.nds", "/games/%COMMAND%/q.nds"}) {
        std::string msg;
        EXPECT_EQ(add(path, &msg, "Refused"), 0) << path;
        EXPECT_EQ(msg, "Steam cannot pass a game path with a line break or %command%.");
    }
    EXPECT_EQ(testfs::read_file(vdf_), before);
}

// Steam puts the program in double quotes before the options and hands the
// line to a shell, so a program path holding what a shell still reads inside
// double quotes (or a line break) is refused before the file is touched.
TEST_F(SteamShortcut, AProgramPathAShellWouldReadInsideQuotesIsRefused) {
    std::string msg;
    // This add creates the file without a .bak copy. If any refused add below wrote to it after
    // all, a copy would appear.
    ASSERT_EQ(add(kImage, &msg), 1) << msg;
    const std::string before = testfs::read_file(vdf_);
    const std::string args = launcher_shortcut_quote_arg(kImage);
    // Inside double quotes a shell still acts on the quote, the dollar sign, the backtick and the
    // backslash. The last path has a line break and gets the same message.
    for (const char *exe : {"/opt/Quorvel \"DS\"/qvds_launcher", "/opt/$HOME/qvds_launcher", "/opt/${PATH}/launcher",
                            "/opt/`id`/qvds_launcher", "/opt/Quorvel\\DS/qvds_launcher", "/opt/line\nbreak/launcher"}) {
        char out[256] = "stale";
        EXPECT_EQ(launcher_steam_shortcut(exe, args.c_str(), "Refused", nullptr, out, sizeof out), 0) << exe;
        EXPECT_STREQ(out, "Steam cannot run a program from a path with \", $, ` or \\.") << exe;
    }
    EXPECT_EQ(testfs::read_file(vdf_), before) << "nothing was written";
    EXPECT_FALSE(testfs::exists(vdf_ + ".bak"));

    // Blanks, an apostrophe and other letters mean nothing inside double
    // quotes: such a program is added under its own path.
    const char kPlain[] = "/home/player/Jeux vidéo/Player's (copy)/qvds_launcher";
    char out[256] = "stale";
    ASSERT_EQ(launcher_steam_shortcut(kPlain, args.c_str(), "Allowed", nullptr, out, sizeof out), 1) << out;
    EXPECT_STREQ(out, "");
    const std::string vdf = testfs::read_file(vdf_);
    // The value must begin and end with a double quote around the unchanged path. The literal is
    // split after \\x01 because the E of Exe is a hex digit and would be read as part of the
    // escape.
    EXPECT_NE(vdf.find(std::string("\x01" "Exe\x00\"", 6) + kPlain + "\"", 0), std::string::npos);
}

}  // namespace

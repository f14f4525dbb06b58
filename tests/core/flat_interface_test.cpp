/*
 * Tests the launcher's plain C functions in small groups: command line switches, the settings
 * listener, the version text, relaunching, boot timing, the assets folder and the window size
 * file. Many of them fill a buffer or variables of the caller and report success or a length as
 * their result. The listener, the version and the timing decision last for the whole process, so
 * their tests clear them before they end.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <utility>
#include <vector>

#include "core/launcher_assets_dir.h"
#include "core/launcher_boot_timing.h"
#include "core/launcher_settings_watch.h"
#include "core/launcher_window_size.h"
#include "core/palvo_launcher_api.h"
#include "test_files.h"

namespace {

// Lists are whole command lines, program name included. The result is 0 without a switch, 1 for
// showing the launcher and 2 for skipping it.
struct CliCase {
    std::vector<std::string> in;
    int result;
    std::vector<std::string> out;
};

TEST(CliArgs, SwitchesAreRemovedAndTheLastOneWins) {
    // A bare "--" ends the switches: in the first row the --launcher behind it stays and the
    // result is still 2. Switches match exactly, so other capitals or a single dash leave the
    // argument in place.
    const CliCase cases[] = {
        {{"prog", "--no-launcher", "--", "--launcher", "x"}, 2, {"prog", "--", "--launcher", "x"}},
        {{"prog", "a", "--launcher", "b"}, 1, {"prog", "a", "b"}},
        {{"prog", "--launcher", "--skip-launcher"}, 2, {"prog"}},
        {{"prog", "--skip-launcher", "--launcher"}, 1, {"prog"}},
        {{"prog", "--LAUNCHER", "-launcher"}, 0, {"prog", "--LAUNCHER", "-launcher"}},
        {{"prog"}, 0, {"prog"}},
    };
    for (const CliCase &c : cases) {
        // The parser takes writable strings. storage must not change size once argv points into
        // it.
        std::vector<std::string> storage = c.in;
        std::vector<char *> argv;
        for (std::string &s : storage) argv.push_back(s.data());
        argv.push_back(nullptr);
        int argc = static_cast<int>(c.in.size());
        // The label is the first argument, or the program name when it stands alone, since 1 % 1
        // is 0.
        EXPECT_EQ(palvo_launcher_parse_cli_args(&argc, argv.data()), c.result) << c.in[1 % c.in.size()];
        std::vector<std::string> got(argv.begin(), argv.begin() + argc);
        EXPECT_EQ(got, c.out);
        // Removing entries must keep the closing null that main's argv also has, now at the
        // smaller count.
        EXPECT_EQ(argv[static_cast<size_t>(argc)], nullptr);
    }
}

TEST(CliArgs, NullEntriesOrPointersChangeNothing) {
    char prog[] = "prog", sw[] = "--launcher";
    char *argv[] = {prog, nullptr, sw, nullptr};
    // Counts the null entry in the middle. Finding it makes the parser leave everything alone,
    // even the valid switch behind it.
    int argc = 3;
    EXPECT_EQ(palvo_launcher_parse_cli_args(&argc, argv), 0);
    EXPECT_EQ(argc, 3);
    EXPECT_EQ(argv[2], sw);
    EXPECT_EQ(palvo_launcher_parse_cli_args(nullptr, argv), 0);
    EXPECT_EQ(palvo_launcher_parse_cli_args(&argc, nullptr), 0);
}

TEST(CliArgs, ShouldSkip) {
    // The first argument is the parser's result and wins when it is 1 or 2; at 0 the second one
    // decides.
    EXPECT_EQ(palvo_launcher_cli_should_skip(2, 0), 1);
    EXPECT_EQ(palvo_launcher_cli_should_skip(0, 1), 1);
    EXPECT_EQ(palvo_launcher_cli_should_skip(1, 1), 0);
    EXPECT_EQ(palvo_launcher_cli_should_skip(0, 0), 0);
}

// The host's listener hears of each change with the settings before it, of
// nothing while nothing changed, once more when the window closes, and of
// nothing after that.
TEST(SettingsListener, HearsEachChangeWithTheStateBeforeIt) {
    struct Heard {
        std::vector<std::pair<int, int>> volumes;  // (now, before)
    } heard;
    // The lambda captures nothing, so it converts to a C function pointer; the list of calls
    // reaches it through the user pointer.
    palvo_launcher_set_settings_listener(
        [](void *user, const PalvoLauncherCSettings *now, const PalvoLauncherCSettings *before) {
            static_cast<Heard *>(user)->volumes.push_back({now->volume, before->volume});
        },
        &heard);
    PalvoLauncherCSettings s{};
    s.volume = 100;
    launcher_settings_watch_check(&s);  // no window: nothing to tell
    // Takes the starting state, so the check right after it finds no difference.
    launcher_settings_watch_begin(&s);
    launcher_settings_watch_check(&s);
    s.volume = 80;
    launcher_settings_watch_check(&s);
    // The check before this one reported 80 after 100 and made 80 the new state, so this one is
    // silent.
    launcher_settings_watch_check(&s);
    s.volume = 60;
    // The change to 60 was not checked before the window closes, so the closing call reports it,
    // with 80 as the state before.
    launcher_settings_watch_end(&s);
    s.volume = 40;
    launcher_settings_watch_check(&s);
    launcher_settings_watch_end(&s);
    // heard is local to this test; a listener left in place would write to it after it is gone.
    palvo_launcher_set_settings_listener(nullptr, nullptr);
    EXPECT_EQ(heard.volumes, (std::vector<std::pair<int, int>>{{80, 100}, {60, 80}}));
}

TEST(GameVersion, CutTo127BytesAndEmptiedByNull) {
    palvo_launcher_set_game_version(std::string(200, 'v').c_str());
    EXPECT_EQ(std::string(palvo_launcher_get_game_version()), std::string(127, 'v'));
    // Also leaves no version behind for later tests.
    palvo_launcher_set_game_version(nullptr);
    EXPECT_STREQ(palvo_launcher_get_game_version(), "");
}

TEST(Relaunch, NothingToRelaunchAfterARunWithoutOne) {
    char buf[64] = "stale";
    PalvoLauncherCSettings settings{};
    // Unset for the length of the test, so a value in the surrounding environment cannot influence
    // the run.
    testfs::ScopedEnv no_handoff("PALVO_NETPLAY_LAUNCH", nullptr);
    palvo_launcher_run_window(nullptr, &settings, nullptr, nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(palvo_launcher_relaunch_exe(buf, sizeof buf), 0);
    EXPECT_EQ(palvo_launcher_relaunch_exe(nullptr, 4), 0);
}

// The first variable decides when it holds text, so "0" beats a "1" in the second. An empty one
// counts as unset, and "00" means off just as "0" does.
TEST(BootTiming, VariablesDecide) {
    EXPECT_EQ(launcher_boot_timing_wanted(nullptr, nullptr), 0);
    EXPECT_EQ(launcher_boot_timing_wanted(nullptr, "0"), 0);
    EXPECT_EQ(launcher_boot_timing_wanted(nullptr, "1"), 1);
    EXPECT_EQ(launcher_boot_timing_wanted("1", "0"), 1);
    EXPECT_EQ(launcher_boot_timing_wanted("0", "1"), 0);
    EXPECT_EQ(launcher_boot_timing_wanted("", "yes"), 1);
    EXPECT_EQ(launcher_boot_timing_wanted(nullptr, "00"), 0);
}

// The decision is taken once a process; an earlier mark (any test that opens
// a window) has taken it already, so the test starts and ends a count of
// its own.
TEST(BootTiming, MarksGoToStandardError) {
    testfs::ScopedEnv no_psx("PSX_LAUNCHER_BOOT_TIMING", nullptr), no_jnx("JNX_BOOT_TIMING", nullptr);
    // Makes sure that the decision is already taken as off, so the marks below appear only if the
    // restart really clears it.
    launcher_boot_timing_mark("decided before, without the variables");
    std::string err;
    {
        testfs::ScopedEnv on("PSX_LAUNCHER_BOOT_TIMING", "1");
        // Has to come after the variable is set and before the next mark, which reads it.
        launcher_boot_timing_restart();
        ::testing::internal::CaptureStderr();
        launcher_boot_timing_mark("first");
        launcher_boot_timing_mark(nullptr);
        err = ::testing::internal::GetCapturedStderr();
    }
    // The variable is back to unset here. Without this second restart timing would stay on for the
    // rest of the process.
    launcher_boot_timing_restart();
    EXPECT_NE(err.find("[boot-timing] +"), std::string::npos);
    EXPECT_NE(err.find(" ms  first\n"), std::string::npos);
    EXPECT_NE(err.find(" ms  ?\n"), std::string::npos);

    ::testing::internal::CaptureStderr();
    launcher_boot_timing_mark("after");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "the next count reads the variables again";
}

TEST(AssetsDir, PrefersTheAssetsSubfolder) {
    testfs::TempDir with, without;
    ASSERT_EQ(mkdir(with.file("assets").c_str(), 0755), 0);
    char out[4096];
    std::string base = with.path() + "//";
    // Both trailing slashes are dropped before "/assets" is added, which makes the result seven
    // characters longer than the folder.
    EXPECT_EQ(launcher_assets_dir_resolve(base.c_str(), out, sizeof out), with.path().size() + 7);
    EXPECT_EQ(std::string(out), with.path() + "/assets");
    EXPECT_EQ(launcher_assets_dir_resolve(without.path().c_str(), out, sizeof out), without.path().size());
    EXPECT_EQ(std::string(out), without.path());
    // Four bytes cannot hold the path, so the result is 0 and an empty string, not a cut path.
    EXPECT_EQ(launcher_assets_dir_resolve(without.path().c_str(), out, 4), 0u);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(launcher_assets_dir_resolve("", out, sizeof out), 0u);
    // These 4096 characters need 4097 bytes with their terminator, one more than the buffer has.
    EXPECT_EQ(launcher_assets_dir_resolve(std::string(4096, 'a').c_str(), out, sizeof out), 0u);
}

// Blanks and line ends may follow the number but not precede it. 200 and 16384 are accepted, 150
// and 16385 are not, and a number too large for an int is refused rather than wrapped.
TEST(WindowSize, DimensionValues) {
    struct {
        const char *text;
        int ok, value;
    } cases[] = {{"1280  \t\r\n", 1, 1280}, {"200", 1, 200},   {"16384", 1, 16384}, {"150", 0, 0},
                 {"16385", 0, 0},           {"12a0", 0, 0},    {"1280 x", 0, 0},    {"", 0, 0},
                 {" 1280", 0, 0},           {"-300", 0, 0},    {"99999999999999999999", 0, 0}};
    for (const auto &c : cases) {
        int v = 0;
        EXPECT_EQ(launcher_window_dimension(c.text, &v), c.ok) << c.text;
        // On failure only the result counts; the value is not looked at.
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

TEST(WindowSize, FileBesideTheSettingsFile) {
    char out[1024];
    ASSERT_EQ(launcher_window_size_path("/home/p/cfg/config.ini", out, sizeof out), 1);
    EXPECT_STREQ(out, "/home/p/cfg/launcher-window.ini");
    ASSERT_EQ(launcher_window_size_path("C:\\games\\config.ini", out, sizeof out), 1);
    EXPECT_STREQ(out, "C:\\games\\launcher-window.ini");
    ASSERT_EQ(launcher_window_size_path("config.ini", out, sizeof out), 1);
    EXPECT_STREQ(out, "launcher-window.ini");
    EXPECT_EQ(launcher_window_size_path("", out, sizeof out), 0);
    // The folder, a slash and launcher-window.ini come to 1030 characters, more than the 1024
    // bytes of the buffer.
    EXPECT_EQ(launcher_window_size_path((std::string(1010, 'd') + "/c.ini").c_str(), out, sizeof out), 0);
}

TEST(WindowSize, ReadsBothKeysOrFallsBackForBoth) {
    testfs::TempDir dir;
    const std::string path = dir.file("launcher-window.ini");
    // One bad or missing value drops the other too: a width of 150 gives 1100 by 880 although the
    // height of 720 is good. A key has to begin its line and be followed directly by the equals
    // sign.
    struct {
        const char *text;
        int w, h;
    } cases[] = {
        {"logical_width=1280  \r\nlogical_height=720\n", 1280, 720},
        {"# c\nlogical_height=720\nlogical_width=1280", 1280, 720},
        {"logical_width=150\nlogical_height=720\n", 1100, 880},
        {"logical_width=1280abc\nlogical_height=720\n", 1100, 880},
        {"logical_width=1280\n", 1100, 880},
        {" logical_width=1280\nlogical_height=720\n", 1100, 880},
        {"logical_width = 1280\nlogical_height=720\n", 1100, 880},
    };
    for (const auto &c : cases) {
        testfs::write_file(path, c.text);
        // Zeros make it visible if the function leaves either variable unset.
        int w = 0, h = 0;
        launcher_window_size_read(path.c_str(), &w, &h);
        EXPECT_EQ(w, c.w) << c.text;
        EXPECT_EQ(h, c.h) << c.text;
    }
    int w = 0, h = 0;
    launcher_window_size_read(dir.file("missing.ini").c_str(), &w, &h);
    EXPECT_EQ(w, 1100);
    EXPECT_EQ(h, 880);
}

// Each junk line is too long to read; a NUL byte early in it must not make
// its tail come back as a line of its own.
TEST(WindowSize, KeysHiddenInTheTailOfATooLongLineAreNotRead) {
    testfs::TempDir dir;
    const std::string path = dir.file("launcher-window.ini");
    // The explicit length keeps the NUL byte, at which a plain literal would end.
    const std::string junk("#\0", 2);
    std::string text = "logical_width=1280\nlogical_height=720\n";
    // The NUL pair and 253 letters make 255 characters, so a reader taking 255 at a time would
    // find the key at the start of its next piece.
    text += junk + std::string(253, 'x') + "logical_width=640\n";
    text += junk + std::string(253, 'x') + "logical_height=480\n";
    testfs::write_file(path, text);
    int w = 0, h = 0;
    launcher_window_size_read(path.c_str(), &w, &h);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
}

TEST(WindowSize, WritesTheExactText) {
    testfs::TempDir dir;
    const std::string path = dir.file("launcher-window.ini");
    ASSERT_EQ(launcher_window_size_write(path.c_str(), 1280, 720), 1);
    // Compares the whole text, since the reader accepts no spaces around the equals sign.
    EXPECT_EQ(testfs::read_file(path), "# Launcher dimensions in logical UI units.\nlogical_width=1280\nlogical_height=720\n");
}

} // namespace

// A helper program run with a time limit, an output cap and a stop flag, and
// the folders shortcuts go into.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "platform/launcher_child_run.h"
#include "platform/launcher_user_folders.h"
#include "test_files.h"

namespace {

// Runs a script through /bin/sh and leaves the results in run. The argument array lives only as
// long as this call, so a caller reads the results afterwards but must not start the same run
// again without setting argv.
LauncherChildOutcome run_shell(const char *script, LauncherChildRun *run, const std::string &out) {
    const char *const argv[] = {"/bin/sh", "-c", script, nullptr};
    run->argv = argv;
    run->out_path = out.c_str();
    // A test that sets no limit gets ten seconds, so a stuck script ends in a failure and does not
    // hang the suite.
    if (run->timeout_ms == 0) run->timeout_ms = 10000;
    return launcher_child_run(run);
}

// Each block ends a run in a different way and checks that the outcome says which way it was,
// since a caller could not tell these cases apart by exit code alone.
TEST(ChildRun, KeepsOutputAndErrorsWithinTheirCapsAndEndsRunsThatOverstay) {
    testfs::TempDir dir;
    const std::string out = dir.file("out");

    LauncherChildRun done;
    done.out_cap = 100;
    // Error text past its cap is dropped without failing the run: "404 and more" is kept as "404"
    // and the script's own exit code 22 still arrives.
    done.err_cap = 3;
    EXPECT_EQ(run_shell("printf 'body'; printf '404 and more' >&2; exit 22", &done, out), LAUNCHER_CHILD_EXITED);
    EXPECT_EQ(done.exit_code, 22);
    EXPECT_EQ(done.err_text, "404");
    EXPECT_EQ(testfs::read_file(out), "body");

    LauncherChildRun flood;
    flood.out_cap = 1000;
    // The command never stops writing, so the cap has to end it. With exec the shell becomes the
    // command, leaving no child of the shell to outlive it.
    EXPECT_EQ(run_shell("exec yes", &flood, out), LAUNCHER_CHILD_OUT_TOO_LARGE);
    // One byte over the cap of 1000 is what tells an output that is too large from one that just
    // fits.
    EXPECT_EQ(testfs::read_file(out).size(), 1001u);

    LauncherChildRun slow;
    slow.timeout_ms = 200;
    EXPECT_EQ(run_shell("exec sleep 30", &slow, out), LAUNCHER_CHILD_TIMED_OUT);
    // A run that was cut short has no exit code of its own, so -1 stands in.
    EXPECT_EQ(slow.exit_code, -1);

    // Written by one thread while the run reads it in another, hence atomic.
    std::atomic<bool> stop{false};
    LauncherChildRun stopped;
    stopped.stop = &stop;
    std::thread stopper([&stop] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        stop = true;
    });
    // The flag is set after about 100 ms, well before the ten-second limit from run_shell, so the
    // outcome must be a stop and not a timeout.
    EXPECT_EQ(run_shell("exec sleep 30", &stopped, out), LAUNCHER_CHILD_STOPPED);
    // The thread uses stop by reference and must be joined before either goes out of scope.
    stopper.join();

    const char *const missing[] = {"/nonexistent/tool", nullptr};
    LauncherChildRun none;
    // Started without the shell, because /bin/sh would start fine and only report the missing tool
    // through its exit code.
    none.argv = missing;
    none.out_path = out.c_str();
    none.timeout_ms = 1000;
    EXPECT_EQ(launcher_child_run(&none), LAUNCHER_CHILD_NOT_STARTED);
    EXPECT_EQ(launcher_program_file_ok("/bin/sh"), 1);
    EXPECT_EQ(launcher_program_file_ok("/nonexistent/tool"), 0);
    // A folder is refused even though it exists.
    EXPECT_EQ(launcher_program_file_ok(dir.path().c_str()), 0);
}

// Builds a home folder step by step and asks again after each step, so the order of the steps
// shows which source wins over which.
TEST(UserFolders, DesktopFollowsUserDirsAndSteamItsFallbacks) {
    testfs::TempDir dir;
    const std::string home = dir.file("home");
    mkdir(home.c_str(), 0755);
    mkdir((home + "/Desktop").c_str(), 0755);
    mkdir((home + "/Bureau 1").c_str(), 0755);
    mkdir((home + "/.config").c_str(), 0755);
    testfs::ScopedEnv home_env("HOME", home.c_str());
    // Unset, so the folder settings are looked for in .config under the temporary home and not in
    // the user's own.
    testfs::ScopedEnv config_env("XDG_CONFIG_HOME", nullptr);
    char out[512];
    // With no user-dirs.dirs yet, the plain Desktop folder is the answer.
    ASSERT_EQ(launcher_desktop_folder(out, sizeof out), 1);
    EXPECT_EQ(std::string(out), home + "/Desktop");
    // The comment and the download entry must be passed over, $HOME expanded and the space inside
    // the quotes kept.
    testfs::write_file(home + "/.config/user-dirs.dirs", "# written by xdg-user-dirs-update\n"
                                                         "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n"
                                                         "XDG_DESKTOP_DIR=\"$HOME/Bureau 1\"\n");
    ASSERT_EQ(launcher_desktop_folder(out, sizeof out), 1);
    EXPECT_EQ(std::string(out), home + "/Bureau 1");
    // A configured folder that is missing gives no folder at all; the Desktop folder that does
    // exist is not used in its place.
    testfs::write_file(home + "/.config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/Gone\"\n");
    EXPECT_EQ(launcher_desktop_folder(out, sizeof out), 0) << "a desktop folder that does not exist";
    EXPECT_STREQ(out, "");

    // Cleared so that a value from the environment of the test run cannot answer first.
    testfs::ScopedEnv steam_env("PALVO_STEAM_ROOT", nullptr);
    EXPECT_EQ(launcher_steam_folder(out, sizeof out), 0);
    mkdir((home + "/.local").c_str(), 0755);
    mkdir((home + "/.local/share").c_str(), 0755);
    mkdir((home + "/.local/share/Steam").c_str(), 0755);
    ASSERT_EQ(launcher_steam_folder(out, sizeof out), 1);
    EXPECT_EQ(std::string(out), home + "/.local/share/Steam");
    mkdir((home + "/.steam").c_str(), 0755);
    mkdir((home + "/.steam/steam").c_str(), 0755);
    // Both folders exist now, and the one under .steam comes before .local/share/Steam.
    ASSERT_EQ(launcher_steam_folder(out, sizeof out), 1);
    EXPECT_EQ(std::string(out), home + "/.steam/steam");
    // The variable outranks both: it names the folder that lost a moment ago, so the answer can
    // only come from here.
    testfs::ScopedEnv root_env("PALVO_STEAM_ROOT", (home + "/.local/share/Steam").c_str());
    ASSERT_EQ(launcher_steam_folder(out, sizeof out), 1);
    EXPECT_EQ(std::string(out), home + "/.local/share/Steam");
}

}  // namespace

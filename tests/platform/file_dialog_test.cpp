/*
 * Checks the native file dialogs without opening a window: a fixture writes a shell script named
 * zenity into a temporary folder and puts it first on PATH. Its tests set the script's answer
 * through environment variables, call a picker, then compare the return value, the path buffer and
 * the arguments the script recorded. Pattern matching, the kdialog arguments and the self-test
 * switch are tested directly, without starting a program. The environment belongs to the whole
 * process, so these tests must not run side by side in one process.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/launcher_dialog_exec.h"
#include "platform/launcher_file_dialog.h"

namespace {

// Only the end of the file name counts: "game.cue.bak" fails because of its last extension, and
// the dot in the folder "/games.cue" does not help README.
TEST(FilePatterns, ExtensionsMatchIgnoringCase) {
    const char *disc[] = {"*.cue", "*.bin"};
    EXPECT_TRUE(launcher_file_matches_patterns("/games/GAME.CUE", disc, 2));
    EXPECT_TRUE(launcher_file_matches_patterns("C:\\games\\x.Bin", disc, 2));
    EXPECT_FALSE(launcher_file_matches_patterns("/games/game.cue.bak", disc, 2));
    EXPECT_FALSE(launcher_file_matches_patterns("/games/README", disc, 2));
    EXPECT_FALSE(launcher_file_matches_patterns("/games.cue/README", disc, 2));

    // A name without any dot passes this list, so "*.*" is not taken literally as requiring one.
    const char *any[] = {nullptr, "", "*.*"};
    EXPECT_TRUE(launcher_file_matches_patterns("README", any, 3));
    // The count limits which entries are read. With 2, neither "*." nor a bare "cue" matches
    // "a.cue"; with 3, the "*" is included and does.
    const char *odd[] = {"*.", "cue", "*"};
    EXPECT_FALSE(launcher_file_matches_patterns("a.cue", odd, 2));
    EXPECT_TRUE(launcher_file_matches_patterns("a.cue", odd, 3));
}

// A fake dialog program first on PATH, answering from FAKE_PICK and
// FAKE_EXIT, recording its arguments one per line.
class FakeZenity : public ::testing::Test {
protected:
    // Saves what it is about to change, then sets up the conditions under which the picker chooses
    // the script.
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array.
        char tmpl[] = "/tmp/palvo-dialog-XXXXXX";
        dir_ = mkdtemp(tmpl);
        old_path_ = getenv("PATH") ? getenv("PATH") : "";
        const char *display = getenv("DISPLAY");
        old_display_ = display ? display : "";
        // Tells an unset DISPLAY from an empty one, so TearDown can restore either.
        had_display_ = display != nullptr;
        const std::string script = dir_ + "/zenity";
        // The unnamed stream closes at the end of this statement, so the script is complete before
        // it is made executable and run. It prints its pick even when told to fail, which lets
        // tests check that output from a failed dialog is ignored.
        std::ofstream(script) << "#!/bin/sh\n"
                                 "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$FAKE_ARGS\"\n"
                                 "[ -n \"$FAKE_PICK\" ] && printf '%s\\n' \"$FAKE_PICK\"\n"
                                 "exit ${FAKE_EXIT:-0}\n";
        chmod(script.c_str(), 0755);
        setenv("PATH", (dir_ + ":" + old_path_).c_str(), 1);
        // The picker wants a display before it offers a dialog; the script never connects to it.
        setenv("DISPLAY", ":77", 1);
        setenv("FAKE_ARGS", (dir_ + "/args").c_str(), 1);
        // Sends message boxes to standard error, where a test can capture them and nobody has to
        // click.
        setenv("PALVO_MESSAGEBOX_STDERR_ONLY", "1", 1);
        // With this gone, DISPLAY alone decides whether there is a screen, which the tests that
        // unset DISPLAY rely on.
        unsetenv("WAYLAND_DISPLAY");
    }
    void TearDown() override {
        setenv("PATH", old_path_.c_str(), 1);
        if (had_display_) {
            setenv("DISPLAY", old_display_.c_str(), 1);
        } else {
            unsetenv("DISPLAY");
        }
        // Left set, these would answer for the next test, which expects no pick and exit code 0
        // unless it says otherwise.
        unsetenv("FAKE_PICK");
        unsetenv("FAKE_EXIT");
        std::string cmd = "rm -rf '" + dir_ + "'";
        (void)system(cmd.c_str());
    }
    // The script rewrites the file on each run, so this returns the arguments of the latest dialog
    // only.
    std::string args() const {
        std::ifstream in(dir_ + "/args");
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::string dir_, old_path_, old_display_;
    bool had_display_ = false;
};

// Exit code 0 is a choice, 1 a cancel, and another code a dialog that did not work.
TEST_F(FakeZenity, ChosenCancelledAndFailedAnswers) {
    const char *patterns[] = {"*.nds"};
    char buf[512];
    setenv("FAKE_PICK", "/roms/Game.NDS", 1);
    // What was found earlier is remembered, so the search has to be repeated now that PATH leads
    // to the script.
    EXPECT_TRUE(launcher_native_file_picker_refresh());
    EXPECT_EQ(launcher_try_pick_file("Select ROM", patterns, 1, "DS images", buf, sizeof buf), 1);
    EXPECT_STREQ(buf, "/roms/Game.NDS");
    EXPECT_EQ(args(), "--file-selection\n--title=Select ROM\n--file-filter=DS images | *.nds\n");

    setenv("FAKE_EXIT", "1", 1);
    // The script still prints the path, but a cancel returns 0 and must also clear the path left
    // in the buffer by the call before.
    EXPECT_EQ(launcher_try_pick_file("Select ROM", patterns, 1, nullptr, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "");

    setenv("FAKE_EXIT", "5", 1);
    // The null title becomes "Select folder". Unlike a cancel, this result lets the caller offer
    // another way to choose.
    EXPECT_EQ(launcher_try_pick_folder_in(nullptr, "/start", buf, sizeof buf), LAUNCHER_DIALOG_UNAVAILABLE);
    EXPECT_EQ(args(), "--file-selection\n--title=Select folder\n--directory\n--filename=/start\n");
    // The simpler call has no separate result for a broken dialog and returns 0, as for a cancel.
    EXPECT_EQ(launcher_pick_folder("x", buf, sizeof buf), 0);
}

TEST_F(FakeZenity, RefusesFilesOutsideThePatternsAndPathsTooLong) {
    const char *patterns[] = {"*.cue", "*.bin"};
    char buf[512];
    // A dialog can return a file outside its filter, so the picker checks the answer again itself.
    setenv("FAKE_PICK", "/d/game.cue.bak", 1);
    testing::internal::CaptureStderr();
    // The empty title is replaced by "Select file", which also opens the message.
    EXPECT_EQ(launcher_try_pick_file("", patterns, 2, nullptr, buf, sizeof buf), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Select file: That file type is not allowed for this picker.\nPlease choose a file matching the filter "
              "(for PlayStation discs, select the .cue sheet).\n");
    EXPECT_STREQ(buf, "");
    setenv("FAKE_PICK", "/d/README", 1);
    // No patterns and a negative count mean no filter, so README is accepted.
    EXPECT_EQ(launcher_try_pick_file(nullptr, nullptr, -3, nullptr, buf, sizeof buf), 1);

    char small[8];
    setenv("FAKE_PICK", "/a/long/path.cue", 1);
    // The path has 16 characters and the buffer 8 bytes. A shortened path could name a different
    // file, so the buffer is left empty.
    EXPECT_EQ(launcher_try_pick_file(nullptr, patterns, 2, nullptr, small, sizeof small), 0);
    EXPECT_STREQ(small, "");
    // A null buffer or a size of 0 is the caller's mistake and returns -1, apart from the 0 of a
    // cancel.
    EXPECT_EQ(launcher_try_pick_file(nullptr, patterns, 2, nullptr, nullptr, 10), -1);
    EXPECT_EQ(launcher_try_pick_save_file(nullptr, patterns, 2, nullptr, buf, 0), -1);
}

TEST_F(FakeZenity, SaveDialogAsksBeforeOverwriting) {
    char buf[512];
    setenv("FAKE_PICK", "/cards/new.mcd", 1);
    const char *patterns[] = {"*.mcd"};
    // The question about overwriting is left to the dialog, so the flag must be among its
    // arguments.
    EXPECT_EQ(launcher_try_pick_save_file(nullptr, patterns, 1, "Memory cards", buf, sizeof buf), 1);
    EXPECT_EQ(args(), "--file-selection\n--title=Save file\n--save\n--confirm-overwrite\n--file-filter=Memory cards | "
                      "*.mcd\n");
}

// The card dialogs: a proposed file in its folder, two filters, the default
// extension completing a name typed without one, and why nothing came back.
TEST_F(FakeZenity, DocumentDialogsProposeAFileAndTellWhyNothingWasChosen) {
    const char *saves[] = {"*.mcs"}, *all[] = {"*"};
    const LauncherFileFilter filters[] = {{"PS1 single saves", saves, 1}, {"All files", all, 1}};
    // Used in both directions: it carries the proposed name in and the chosen path out.
    char name[64] = "BESLES.mcs";
    LauncherFileDialog d{"Export PS1 save", "/cards", name, sizeof name, filters, 2, "mcs"};
    setenv("FAKE_PICK", "/cards/typed", 1);
    ASSERT_EQ(launcher_get_save_file_name(&d), 1);
    // "typed" has no extension, so the "mcs" given as the last member of d is added.
    EXPECT_STREQ(name, "/cards/typed.mcs");
    EXPECT_EQ(args(), "--file-selection\n--title=Export PS1 save\n--save\n--confirm-overwrite\n"
                      "--filename=/cards/BESLES.mcs\n--file-filter=PS1 single saves | *.mcs\n"
                      "--file-filter=All files | *\n");

    // Cleared because the previous call left a full path here, which would otherwise be proposed
    // again.
    name[0] = '\0';
    setenv("FAKE_PICK", "/cards/old.mcd", 1);
    ASSERT_EQ(launcher_get_open_file_name(&d), 1);
    // A name that has an extension keeps it, even when it is not the default one.
    EXPECT_STREQ(name, "/cards/old.mcd");
    EXPECT_NE(args().find("--filename=/cards/\n"), std::string::npos) << "an empty name starts in the folder";

    const struct {
        const char *exit_code;
        unsigned long error;
    } cases[] = {{"1", 0}, {"5", LAUNCHER_FILE_DIALOG_FAILED}};
    // Both cases return 0, so the error value is what separates them: 0 for a cancel,
    // LAUNCHER_FILE_DIALOG_FAILED for a program that broke.
    for (const auto &c : cases) {
        setenv("FAKE_EXIT", c.exit_code, 1);
        EXPECT_EQ(launcher_get_open_file_name(&d), 0);
        EXPECT_EQ(launcher_file_dialog_error(), c.error) << c.exit_code;
    }
    // Back to a successful exit, so the next failure can come only from the size: "/cards/old.mcd"
    // has 14 characters for an 8-byte buffer.
    unsetenv("FAKE_EXIT");
    char small[8] = "";
    LauncherFileDialog tight{"Open Card", nullptr, small, sizeof small, filters, 1, nullptr};
    EXPECT_EQ(launcher_get_open_file_name(&tight), 0);
    EXPECT_EQ(launcher_file_dialog_error(), LAUNCHER_FILE_DIALOG_TOO_LONG);
    // The missing display is noticed by the call itself, with no refresh in between.
    unsetenv("DISPLAY");
    EXPECT_EQ(launcher_get_open_file_name(&d), 0);
    EXPECT_EQ(launcher_file_dialog_error(), LAUNCHER_FILE_DIALOG_NO_PROGRAM);
}

// The script is still on PATH, but without a display it does not count. The picker reports the
// dialog as unavailable and not as cancelled.
TEST_F(FakeZenity, NoDisplayMeansNoNativeDialog) {
    unsetenv("DISPLAY");
    char buf[64];
    EXPECT_FALSE(launcher_native_file_picker_refresh());
    EXPECT_EQ(launcher_try_pick_file(nullptr, nullptr, 0, nullptr, buf, sizeof buf), LAUNCHER_DIALOG_UNAVAILABLE);
}

// Pages ask each frame; only a refresh searches PATH again.
TEST_F(FakeZenity, AvailabilityIsKeptUntilRefreshed) {
    EXPECT_TRUE(launcher_native_file_picker_refresh());
    // Points PATH at a folder that does not exist. The remembered answer stays true until the
    // refresh, whose false is then remembered in turn.
    setenv("PATH", (dir_ + "/none").c_str(), 1);
    EXPECT_TRUE(launcher_native_file_picker_available());
    EXPECT_FALSE(launcher_native_file_picker_refresh());
    EXPECT_FALSE(launcher_native_file_picker_available());
}

// A start folder beginning with '-' would be read as an option, so it gets "./" in front. In the
// filter, patterns are joined by spaces, the label follows a bar and each further filter takes a
// new line: "*.nds *.zip|DS", then "*|All".
TEST(DialogArgv, KdialogTakesStartAndFilterAsArguments) {
    LauncherDialogRequest r{LAUNCHER_DIALOG_OPEN, "Pick", "-odd/start", {"*.nds", "*.zip"}, "DS", {{"All", {"*"}}}};
    const std::vector<std::string> want = {"kdialog", "--title", "Pick", "--getopenfilename", "./-odd/start",
                                           "*.nds *.zip|DS\n*|All"};
    EXPECT_EQ(launcher_dialog_argv(LAUNCHER_DIALOG_KDIALOG, r), want);
    // With no dialog program there is nothing to run, so the list is empty.
    EXPECT_TRUE(launcher_dialog_argv(LAUNCHER_DIALOG_NONE, r).empty());
}

// Being set is not enough to turn the self-test on: "false" and "0" count as off, like an unset
// variable.
TEST(PickerSelftest, OffUnlessAsked) {
    unsetenv("PALVO_UI_PICKER_SELFTEST");
    EXPECT_FALSE(launcher_file_picker_selftest());
    setenv("PALVO_UI_PICKER_SELFTEST", "false", 1);
    EXPECT_FALSE(launcher_file_picker_selftest());
    setenv("PALVO_UI_PICKER_SELFTEST", "0", 1);
    EXPECT_FALSE(launcher_file_picker_selftest());
    // Removed so that later tests in this process do not inherit it.
    unsetenv("PALVO_UI_PICKER_SELFTEST");
}

}  // namespace

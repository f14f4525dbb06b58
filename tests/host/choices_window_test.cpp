// The player's choices with this build's host in a real window under a
// virtual X server: what is set in the controller view and the settings is
// kept in the host's settings file as it is made and is back at the next
// start, and a choice that cannot be saved is said so in the window.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "pinned_window.h"
#include "png_probe.h"
#include "sha1_text.h"

namespace {

using namespace pinned_window;

// At 1100 x 880 in the controller view: player 1's "Up" cell and the
// Virtual Stylus shortcut's key and pad cells; in the settings view, the
// Virtual Stylus box.
const char kClickUp[] = "click:197,364";
const char kClickStylusKey[] = "click:565,662";
const char kClickStylusPad[] = "click:892,662";
const char kClickStylusBox[] = "click:598,444";
const char kClickReset[] = "click:257,522";
const int kBoxX0 = 584, kBoxY0 = 430, kBoxX1 = 614, kBoxY1 = 460;
// The band under the header where a failed save is told.
const int kNoticeX0 = 24, kNoticeY0 = 118, kNoticeX1 = 1076, kNoticeY1 = 168;

// A text as the pinned host prints what a frame drew: without its spaces.
std::string as_drawn(const std::string &text) {
    std::string out;
    for (char c : text)
        if (c != ' ') out += c;
    return out;
}

// The text of the last frame the pinned host printed.
std::string last_text(const std::string &out) {
    const size_t at = out.rfind("[pinned-host] text ");
    if (at == std::string::npos) return "";
    const size_t begin = out.find(": ", at) + 2, end = out.find('\n', begin);
    return out.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

size_t count_of(const std::string &text, const std::string &part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class ChoicesWindow : public PinnedWindow {
  protected:
    ChoicesWindow() : PinnedWindow(false, false) {}

    testfs::ProgramResult run(const std::string &script, const Env &more = {},
                              const std::vector<std::string> &prefix = {}) {
        Env env = {{"PALVO_NETPLAY_LAUNCH", nullptr}, {"QVDS_TEST_TEXT", "1"}};
        env.insert(env.end(), more.begin(), more.end());
        return run_window(script, env, 120, {}, prefix);
    }

    // The window started with an image argument, as a shortcut starts it,
    // with that image's digest pinned.
    testfs::ProgramResult run_with(const std::string &script, const std::string &image) {
        sha1_text_ = sha1_of_file(image);
        return run_window(
            script,
            {{"PALVO_NETPLAY_LAUNCH", nullptr}, {"QVDS_TEST_TEXT", "1"}, {"QVDS_PINNED_SHA1", sha1_text_.c_str()}}, 120,
            {image});
    }

    std::string shot(const std::string &name) const { return release_.file(name); }

    std::string sha1_text_;
};

// With a pad (the script's own), player 1's Up, the Virtual Stylus key and
// pad code and the Virtual Stylus box: each is written into the host's file
// when it is made, nothing else in it changes, the next start shows them
// all, and Reset to Defaults writes the defaults.
TEST_F(ChoicesWindow, PadBindingsShortcutsAndTheStylusSurviveARestart) {
    testfs::write_file(release_.file("qvds_settings.ini"), "# mine\n[Sound]\nVolume = 80\n");
    testfs::ProgramResult r =
        run(std::string("padattach;view:controller;mark;") + kClickUp + ";mark;padbutton:11;mark;" +
            kClickStylusKey + ";mark;key:T;mark;" + kClickStylusPad + ";mark;padbutton:3;mark;" +
            "view:settings;mark;shot:" + shot("ticked.png") + ";" + kClickStylusBox + ";mark");
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    const std::string keybinds = file("keybinds.ini");
    EXPECT_EQ(file("qvds_settings.ini"), "# mine\n[Sound]\nVolume = 80\n\n[GamepadP1]\nUp = 12\n\n"
                                         "[HostShortcuts]\nVirtualStylusKey = 23\nVirtualStylusPad = 4\n\n"
                                         "[NintendoDS]\nVirtualStylus = false\n");

    r = run("view:controller;mark;view:settings;mark;shot:" + shot("restart.png"));
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    // Up on the d-pad; the Virtual Stylus on T and the pad's Y button; the
    // tap keeps its defaults.
    EXPECT_NE(r.out.find("Updpup"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("VirtualStylusTyVirtualStylusTap(unbound)a"), std::string::npos) << r.out;
    EXPECT_GT(png_count_differing(shot("restart.png"), shot("ticked.png"), kBoxX0, kBoxY0, kBoxX1, kBoxY1), 20)
        << "the box stays unticked";
    EXPECT_EQ(file("keybinds.ini"), keybinds);

    r = run(std::string("view:controller;mark;") + kClickReset + ";mark");
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_NE(file("qvds_settings.ini").find("[GamepadP1]\nUp = 0\n"), std::string::npos) << file("qvds_settings.ini");
}

// Player 1 plays on a gamepad by default: without one the dashboard says
// "not connected", never "connected"; a pad used once is remembered by its
// GUID, which the player never sees in place of a name; a pad that arrives
// makes the seat connected.
TEST_F(ChoicesWindow, AGamepadSeatIsConnectedOnlyWithItsPad) {
    const std::string guid = "ff0013db000000000000504944767601";
    testfs::ProgramResult r = run("mark;padattach;mark");
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("PLAYER1GamepadConfigurenotconnected"), std::string::npos) << r.out;
    EXPECT_NE(last_text(r.out).find("PLAYER1GamepadConfigureconnected"), std::string::npos) << r.out;

    testfs::write_file(release_.file("qvds_settings.ini"), "[Controller]\nGuidP1 = " + guid + "\n");
    r = run("mark;view:controller;mark");
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("PLAYER1GamepadConfigurenotconnected"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("InputsourceGamepad"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find(guid), std::string::npos) << r.out;
}

// What the window shows holds: the screen layout that Adaptive Widescreen
// sets is the one shown, with the mod named, and it is what the runtime
// gets; the Mods view offers no page of packages this host cannot list; a
// file name with a backslash is shown whole.
TEST_F(ChoicesWindow, WhatTheScreenSaysIsWhatHappens) {
    testfs::copy_file(PALVO_RUNNER_STANDIN, release_.file("nds_runner.exe"), true);
    testfs::write_file(release_.file("game.toml"), "[game]\n");
    const std::string image = release_.file("back\\slash.nds");
    testfs::write_file(image, std::string(64 * 1024, 'q'));
    testfs::write_file(release_.file("qvds_settings.ini"), "[NintendoDS]\nScreenLayout = 0\n");
    testfs::ProgramResult r = run_with("mark;view:settings;mark;view:mods;mark;view:dashboard;mark;"
                                       "click:970,818;mark",
                                       image);
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("Fileback\\slash.nds"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("ScreenlayoutSeparatewindowsSetwhilethismodison:AdaptiveWidescreen"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("DisableallSearch"), std::string::npos) << "the features page: " << r.out;
    EXPECT_EQ(r.out.find("Installedpackages"), std::string::npos) << r.out;
    const testfs::RunnerRecord record = release_.wait_record();
    ASSERT_TRUE(record.present) << r.err;
    const std::string args = testfs::read_file(release_.file("runner-record.txt"));
    EXPECT_NE(args.find("arg=--screen-layout\narg=separate\n"), std::string::npos) << args;

    // Without the mod the player's own choice stands, and no mod is named.
    testfs::write_file(release_.file("qvds_mods.ini"), "adaptive_widescreen=0\ndiagnostics=1\n");
    r = run_with("mark;view:settings;mark", image);
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("ScreenlayoutStackedwindowLinearfiltering"), std::string::npos) << r.out;
}

// The release folder may not be written (installed by another user, or on a
// read-only file system): the window runs in it with the folder read-only.
class ReadOnlyRelease : public ChoicesWindow {
  protected:
    // The program's argument vector begins with this to run it there; empty
    // when this machine cannot make a folder read-only.
    std::vector<std::string> read_only_prefix() {
        if (geteuid() != 0) {
            chmod_all(0444, 0555);
            return {"/usr/bin/env"};
        }
        const std::string script = "mount --bind \"$0\" \"$0\" && mount -o remount,ro,bind \"$0\" \"$0\" && exec \"$@\"";
        const std::vector<std::string> probe = {"/usr/bin/unshare", "-m", "/bin/sh", "-c",
                                                script + " 2>/dev/null", release_.path(), "/bin/sh", "-c",
                                                "! touch \"$0\"/probe 2>/dev/null", release_.path()};
        if (testfs::run_program(probe, "").exit_code != 0) return {};
        return {"/usr/bin/unshare", "-m", "/bin/sh", "-c", script, release_.path()};
    }
    void chmod_all(mode_t files, mode_t folder) {
        for (const char *name : {"keybinds.ini", "qvds_settings.ini"}) chmod(release_.file(name).c_str(), files);
        chmod(release_.path().c_str(), folder);
    }
    void TearDown() override { chmod_all(0644, 0755); }
};

// A rebind there shows the new key and tells, under the header, which file
// could not be saved and why, once however often it fails; keybinds.ini
// keeps what it held.
TEST_F(ReadOnlyRelease, ARebindThatCannotBeSavedIsShownInTheWindow) {
    testfs::write_file(release_.file("qvds_settings.ini"), "[Controller]\nSourceP1 = 1\n");
    ASSERT_EQ(run("mark").exit_code, 0);
    const std::string keybinds = file("keybinds.ini");
    // The second rebind arms Up from the script: the notice has moved the
    // cells down by then.
    const std::string script = std::string("view:controller;mark;") + kClickUp + ";mark;key:K;mark;" +
                               "capbtn:0;mark;key:J;mark;shot:";
    testfs::ProgramResult r = run(script + shot("writable.png"));
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    testfs::write_file(release_.file("keybinds.ini"), keybinds);

    const std::vector<std::string> prefix = read_only_prefix();
    if (prefix.empty()) GTEST_SKIP() << "no way to make a folder read-only here";
    testfs::TempDir shots;
    r = run(script + shots.file("read-only.png"), {}, prefix);
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_EQ(file("keybinds.ini"), keybinds);
    const std::string shown = last_text(r.out);
    EXPECT_EQ(count_of(shown, as_drawn("Could not save " + release_.file("keybinds.ini") + ":")), 1u)
        << "told once, however often it failed: " << shown;
    EXPECT_NE(shown.find("UpJ"), std::string::npos) << "the rebind itself stands: " << shown;
    EXPECT_GT(png_count_differing(shots.file("read-only.png"), shot("writable.png"), kNoticeX0, kNoticeY0, kNoticeX1,
                                  kNoticeY1),
              1000);
}

}  // namespace

// Binding captures in this build's host, in a real window under a virtual X
// server, played with a gamepad alone: a capture armed with A and left alone
// ends with the binding as it was, and a B pressed afterwards acts on the
// page; X clears a pad binding, a host shortcut's pad and a keyboard player's
// key in the files that keep them; Auto Map All started with A stops when
// left alone and keeps what it mapped. Arming a capture, by pad or by mouse,
// moves nothing on the page, at two window sizes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nav_report.h"
#include "pinned_window.h"
#include "png_probe.h"

namespace {

using namespace pinned_window;

const char kTag[] = "[pinned-host] ";

// The controller view by pad, the focus where the view puts it.
const char kPadView[] = "padattach;wait:5;view:controller;wait:4;";
// Pad presses: moves, A, B and X.
const char kDown[] = "padbutton:12;", kRight[] = "padbutton:14;", kA[] = "padbutton:0;", kB[] = "padbutton:1;",
           kX[] = "padbutton:2;";
// Longer than a capture armed from the pad waits.
const char kLeftAlone[] = "rest:5600;wait:3;";

std::string times(int n, const char *press) {
    std::string presses;
    for (int i = 0; i < n; ++i) presses += press;
    return presses;
}

// From where the view puts the focus: Down's cell (the second of the first
// row), A's (the second of the second row) and Auto Map All; from Down's
// cell, the Virtual Stylus shortcut's controller cell.
const std::string kToDown = times(2, kDown) + kRight;
const std::string kToA = times(3, kDown) + kRight;
const std::string kToAutoMap = times(6, kDown);
const std::string kDownToStylusPad = times(6, kDown) + kRight;

class CaptureWindow : public PinnedWindow {
  protected:
    CaptureWindow() : PinnedWindow(false, false) {}

    // The focus is reported on standard error and the text of each frame on
    // standard output (without spaces).
    testfs::ProgramResult run(const std::string &script) {
        return run_window(script, {{"PALVO_NETPLAY_LAUNCH", nullptr}, {"QVDS_TEST_NAV", "1"}, {"QVDS_TEST_TEXT", "1"}});
    }

    void settings(const std::string &text) const { testfs::write_file(release_.file("qvds_settings.ini"), text); }
    std::string shot(const std::string &name) const { return shots_.file(name); }
    ReportedNav focus_at(const testfs::ProgramResult &r, const std::string &name) const {
        return reported_nav_before(r.err, kTag, "shot -> " + shot(name));
    }

    testfs::TempDir shots_;
};

bool drew(const testfs::ProgramResult &r, const std::string &unspaced) {
    return r.out.find(unspaced) != std::string::npos;
}

// The text of the last frame that drew `part`.
std::string last_text_with(const testfs::ProgramResult &r, const std::string &part) {
    std::string found;
    for (const std::string &line : lines_of(r.out))
        if (line.rfind("[pinned-host] text ", 0) == 0 && line.find(part) != std::string::npos) found = line;
    return found;
}

TEST_F(CaptureWindow, ACaptureArmedWithAndLeftAloneEndsUnchangedAndBThenActsOnThePage) {
    settings("[GamepadP1]\nDown = 13\n");
    const std::string script = std::string(kPadView) + kToDown + "wait:2;shot:" + shot("on.png") + ";" + kA +
                               "wait:3;" + kLeftAlone + kB + "wait:4;shot:" + shot("after.png");
    const testfs::ProgramResult r = run(script);
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_NE(focus_at(r, "on.png").window.find("/cfg_binds_"), std::string::npos) << r.err;
    EXPECT_EQ(file("qvds_settings.ini"), "[GamepadP1]\nDown = 13\n") << "B was bound";
    // The prompt counted the seconds down while the window rested, and named
    // no key the pad lacks.
    EXPECT_TRUE(drew(r, "Listening...5sleft(Xonacellunbinds)")) << r.out;
    EXPECT_TRUE(drew(r, "Listening...1sleft(Xonacellunbinds)")) << r.out;
    EXPECT_FALSE(drew(r, "Esccancels")) << r.out;
    // B acted on the page, as it does with nothing open: back to the
    // dashboard, on Browse For ROM (there is no image to play).
    const ReportedNav after = focus_at(r, "after.png");
    EXPECT_NE(after.window.find("/game_"), std::string::npos) << r.err;
}

// X on a cell clears its binding as Backspace does, in the file that keeps
// it, and the focus stays on the cell.
TEST_F(CaptureWindow, XClearsTheBindingOfTheCellInItsFile) {
    settings("[GamepadP1]\nDown = 13\n");
    testfs::ProgramResult r = run(std::string(kPadView) + kToDown + kX + "wait:3;shot:" + shot("down.png") + ";" +
                                  kDownToStylusPad + kX + "wait:3;shot:" +
                                  shot("stylus.png"));
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_EQ(file("qvds_settings.ini"), "[GamepadP1]\nDown = 0\n\n[HostShortcuts]\nVirtualStylusPad = -1\n");
    EXPECT_NE(focus_at(r, "down.png").window.find("/cfg_binds_"), std::string::npos) << r.err;
    EXPECT_NE(focus_at(r, "stylus.png").window.find("/cfg_assist_binds_"), std::string::npos) << r.err;

    // A keyboard player's key, in keybinds.ini.
    settings("[Controller]\nSourceP1 = 1\n");
    ASSERT_EQ(run("wait:2").exit_code, 0);
    const std::string keys = file("keybinds.ini");
    r = run(std::string(kPadView) + kToA + kX + "wait:3");
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_EQ(changed_lines(keys, file("keybinds.ini")), std::vector<std::string>{"a       = X -> a       = None"});
}

// Up and Down mapped, then nothing pressed: the run stops with them kept,
// and the B pressed after it binds nothing (it goes back to the dashboard).
TEST_F(CaptureWindow, AutoMapAllStartedWithAAndLeftAloneStopsKeepingWhatItMapped) {
    const std::string script = std::string(kPadView) + kToAutoMap + kA + "wait:3;" + kB + "wait:2;padbutton:6;wait:3;" +
                               kLeftAlone + "shot:" + shot("stopped.png") + ";" + kB + "wait:4";
    const testfs::ProgramResult r = run(script);
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_EQ(file("qvds_settings.ini"), "[GamepadP1]\nUp = 2\nDown = 7\n");
    EXPECT_TRUE(drew(r, "AutoMap3/12-pressLeftonthecontroller(5sleft)")) << r.out;
    const std::string end = last_text_with(r, "AutoMapAll");
    for (const char *shown : {"Upb", "Downstart", "Left(unbound)", "AutoMapAllResettoDefaults"})
        EXPECT_NE(end.find(shown), std::string::npos) << shown << " in " << end;
    EXPECT_EQ(end.find("left)"), std::string::npos) << "the run is over: " << end;
}

// Two shots agree on a column of pixels from the top of the page down: the
// panels' edges and the scrollbar, if any, are where they were.
long column_differences(const PngImage &a, const PngImage &b, int x) {
    long count = 0;
    for (int y = 110; y < a.height; ++y) count += a.at(x, y) != b.at(x, y);
    return count;
}

// Down's cell pressed with A, then clicked: in each case the panels keep
// their places (the left margin inside them, where their edges run across,
// and the scrollbar's place at the right) and only the cell and the prompt
// change. A click arms the capture as the keys do, with their prompt.
TEST_F(CaptureWindow, ArmingACaptureMovesNothingOnThePage) {
    for (const char *size : {"1100x880", "800x600"}) {
        SCOPED_TRACE(size);
        const std::string before = shot(std::string(size) + "-before.png"),
                          by_pad = shot(std::string(size) + "-pad.png"),
                          by_click = shot(std::string(size) + "-click.png");
        const std::string script = std::string("size:") + size + ";" + kPadView + "wait:4;" + kToDown + "wait:3;shot:" +
                                   before + ";" + kA + "wait:3;shot:" + by_pad + ";" + kLeftAlone +
                                   "click:451,364;wait:3;shot:" + by_click + ";key:escape;wait:2";
        const testfs::ProgramResult r = run(script);
        ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
        if (std::string(size) == "1100x880") {  // the smaller window shows the prompt further down
            EXPECT_TRUE(drew(r, "Listening...5sleft(Xonacellunbinds)")) << r.out;
            EXPECT_TRUE(drew(r, "Listening...(Esccancels,Backspaceunbinds)")) << r.out;
        }
        PngImage a;
        ASSERT_TRUE(a.load(before));
        const int right = a.width - 33;
        for (const std::string &armed : {by_pad, by_click}) {
            PngImage b;
            ASSERT_TRUE(b.load(armed));
            EXPECT_GT(png_count_differing(before, armed, 374, 350, 530, 378), 500) << armed << ": not armed";
            EXPECT_EQ(column_differences(a, b, 36), 0) << armed;
            EXPECT_EQ(column_differences(a, b, right), 0) << armed;
        }
    }
}

}  // namespace

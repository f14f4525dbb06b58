// Binding captures in this build's host, in a real window under a virtual X
// server, played with a gamepad alone: a capture armed with A and left alone
// ends with the binding as it was, and a B pressed afterwards acts on the
// page; X clears a pad binding, a host shortcut's pad and a keyboard player's
// key in the files that keep them; Auto Map All started with A stops when
// left alone and keeps what it mapped. Arming a capture, by pad or by mouse,
// moves nothing on a page that shows its prompt; in a small window the page
// scrolls so that the prompt and the armed cell are both in sight, and Auto
// Map All keeps the focus on its own button through the run and after it.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "drawn_text.h"
#include "nav_report.h"
#include "pinned_window.h"
#include "png_probe.h"

namespace {

using namespace pinned_window;

const char kTag[] = "[pinned-host] ";

// The controller view by pad, the focus where the view puts it.
const char kPadView[] = "padattach;mark;view:controller;mark;";
// Pad presses: moves, A, B, X and Y.
const char kDown[] = "padbutton:12;", kRight[] = "padbutton:14;", kA[] = "padbutton:0;", kB[] = "padbutton:1;",
           kX[] = "padbutton:2;", kY[] = "padbutton:3;";
// Longer than a capture armed from the pad waits.
const char kLeftAlone[] = "rest:5600;mark;";

std::string times(int n, const std::string &press) {
    std::string presses;
    for (int i = 0; i < n; ++i) presses += press;
    return presses;
}

// From where the view puts the focus: Down's cell (the second of the first
// row), A's (the second of the second row) and Auto Map All; from Down's
// cell, down its column to Auto Map All under the grid (Down reaches what
// Up from the shortcut table reaches), on to the Virtual Stylus shortcut's
// controller cell (past the shortcut table's header, which takes no focus).
const std::string kToDown = times(2, kDown) + kRight;
const std::string kToA = times(3, kDown) + kRight;
const std::string kToAutoMap = times(6, kDown);
const std::string kDownToStylusPad = times(5, kDown) + kRight;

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
    const std::string script = std::string(kPadView) + kToDown + "mark;shot:" + shot("on.png") + ";" + kA +
                               "mark;" + kLeftAlone + kB + "mark;shot:" + shot("after.png");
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
    testfs::ProgramResult r = run(std::string(kPadView) + kToDown + kX + "mark;shot:" + shot("down.png") + ";" +
                                  kDownToStylusPad + kX + "mark;shot:" +
                                  shot("stylus.png"));
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_EQ(file("qvds_settings.ini"), "[GamepadP1]\nDown = 0\n\n[HostShortcuts]\nVirtualStylusPad = -1\n");
    EXPECT_NE(focus_at(r, "down.png").window.find("/cfg_binds_"), std::string::npos) << r.err;
    EXPECT_NE(focus_at(r, "stylus.png").window.find("/cfg_assist_binds_"), std::string::npos) << r.err;

    // A keyboard player's key, in keybinds.ini.
    settings("[Controller]\nSourceP1 = 1\n");
    ASSERT_EQ(run("mark").exit_code, 0);
    const std::string keys = file("keybinds.ini");
    r = run(std::string(kPadView) + kToA + kX + "mark");
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_EQ(changed_lines(keys, file("keybinds.ini")), std::vector<std::string>{"a       = X -> a       = None"});
}

// Up and Down mapped, then nothing pressed: the run stops with them kept,
// and the B pressed after it binds nothing (it goes back to the dashboard).
// In the run B was an input to map, and its line named no way out.
TEST_F(CaptureWindow, AutoMapAllStartedWithAAndLeftAloneStopsKeepingWhatItMapped) {
    const std::string script = std::string(kPadView) + kToAutoMap + kA + "mark;" + kB + "mark;padbutton:6;mark;" +
                               kLeftAlone + "shot:" + shot("stopped.png") + ";" + kB + "mark";
    const testfs::ProgramResult r = run(script);
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_EQ(file("qvds_settings.ini"), "[GamepadP1]\nUp = 2\nDown = 7\n");
    EXPECT_TRUE(drew(r, "AutoMap3/12-pressLeftonthecontroller(5sleft)")) << r.out;
    EXPECT_FALSE(drew(r, "Bstops")) << r.out;
    EXPECT_FALSE(drew(r, "Esc")) << r.out;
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

// Down's cell pressed with A, then clicked, in windows tall enough to show
// its prompt where it waits: in each case the panels keep their places (the
// left margin inside them, where their edges run across, and the
// scrollbar's place at the right) and only the cell and the prompt change.
// A click arms the capture as the keys do, with their prompt.
TEST_F(CaptureWindow, ArmingACaptureMovesNothingOnThePage) {
    for (const char *size : {"1100x880", "1280x960"}) {
        SCOPED_TRACE(size);
        const std::string before = shot(std::string(size) + "-before.png"),
                          by_pad = shot(std::string(size) + "-pad.png"),
                          by_click = shot(std::string(size) + "-click.png");
        const std::string script = std::string("size:") + size + ";" + kPadView + "mark;" + kToDown + "mark;shot:" +
                                   before + ";" + kA + "mark;shot:" + by_pad + ";" + kLeftAlone +
                                   "click:451,364;mark;shot:" + by_click + ";key:escape;mark";
        const testfs::ProgramResult r = run(script);
        ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
        EXPECT_TRUE(drew(r, "Listening...5sleft(Xonacellunbinds)")) << r.out;
        EXPECT_TRUE(drew(r, "Listening...(Esccancels,Backspaceunbinds)")) << r.out;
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

// The windows too short for the bindings: 800 x 600 and 640 x 480, and
// 1280 x 960 at scale 2, as tall as 640 x 480 at scale 1.
struct SmallWindow {
    const char *size;
    const char *scale;  // JNX_FORCE_SCALE, or null
};

void PrintTo(const SmallWindow &w, std::ostream *os) { *os << w.size << (w.scale ? " at scale 2" : ""); }

// What the host reports the sight of: the armed cells, the prompts and Auto
// Map's button (drawn_text.h leaves the spaces out).
const char kSightTexts[] = "[ press a button... ]|[ press a key... ]|[ button... ]|Listening...|"
                           "Esc cancels, Backspace unbinds|Esc stops, Backspace unbinds|B cancels, X unbinds|"
                           "B stops, X unbinds|- press|Cancel Auto Map|Auto Map All";

class CaptureSight : public CaptureWindow, public ::testing::WithParamInterface<SmallWindow> {
  protected:
    testfs::ProgramResult run_small(const std::string &script) {
        Env env = {{"PALVO_NETPLAY_LAUNCH", nullptr},
                   {"QVDS_TEST_NAV", "1"},
                   {"QVDS_TEST_SIGHT", kSightTexts},
                   {"QVDS_TEST_TEXT", "1"}};
        if (GetParam().scale) env.push_back({"JNX_FORCE_SCALE", GetParam().scale});
        return run_window(std::string("size:") + GetParam().size + ";" + script, env);
    }

    // Where text was, as last reported before the shot: "in sight at X,Y",
    // "cut at X,Y" or "not drawn".
    std::string sight_at(const testfs::ProgramResult &r, const std::string &text, const std::string &name) const {
        const std::string head = std::string(kTag) + "frame ", key = " sight " + unspaced(text) + " ";
        std::string last = "not reported";
        for (const std::string &line : lines_of(r.err.substr(0, r.err.find("shot -> " + shot(name))))) {
            const size_t at = line.find(key);
            if (line.rfind(head, 0) == 0 && at != std::string::npos) last = line.substr(at + key.size());
        }
        return last;
    }
    void expect_in_sight(const testfs::ProgramResult &r, const std::string &text, const std::string &name) const {
        EXPECT_EQ(sight_at(r, text, name).rfind("in sight at ", 0), 0u) << text << " at " << name << ": "
                                                                       << sight_at(r, text, name);
    }
    // The focus, with its ring, on the control whose label is text, in sight.
    void expect_focus_on(const testfs::ProgramResult &r, const std::string &id, const std::string &text,
                         const std::string &name) const {
        const ReportedNav nav = focus_at(r, name);
        EXPECT_EQ(nav.id, id) << name << ": " << r.err;
        EXPECT_TRUE(nav.ring) << name;
        float x = -1, y = -1;
        std::sscanf(sight_at(r, text, name).c_str(), "in sight at %f,%f", &x, &y);
        EXPECT_TRUE(nav.contains(x, y)) << text << " at " << x << "," << y << " outside the focus at " << name;
    }
};

// By pad: Up's cell armed; Auto Map All through its first rows until it ends
// by itself; the Virtual Stylus shortcut's controller cell armed. Each time
// the cell and the prompt are in sight, and Auto Map's button keeps the
// focus, its ring on, from the press that starts the run to past its end.
TEST_P(CaptureSight, PadShortcutAndAutoMapCapturesKeepThePromptAndTheCellInSight) {
    const std::string script = std::string(kPadView) + times(2, kDown) + "mark;" + kA + "mark;shot:" + shot("up.png") +
                               ";key:escape;mark;" + times(6, kDown) + "mark;shot:" + shot("map.png") + ";" + kA +
                               "mark;shot:" + shot("up-mapped.png") + ";" + times(4, std::string(kY) + "mark;") +
                               "shot:" + shot("a-mapped.png") + ";" + kLeftAlone + "shot:" + shot("ended.png") + ";" +
                               kDown + kRight + "mark;" + kA + "mark;shot:" + shot("stylus.png") +
                               ";key:escape;mark";
    const testfs::ProgramResult r = run_small(script);
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    expect_in_sight(r, "[ press a button... ]", "up.png");
    expect_in_sight(r, "Listening...", "up.png");

    const ReportedNav map = focus_at(r, "map.png");
    ASSERT_FALSE(map.id.empty()) << r.err;
    expect_focus_on(r, map.id, "Auto Map All", "map.png");
    // Up's row, then A's, two rows further down.
    for (const char *step : {"up-mapped.png", "a-mapped.png"}) {
        expect_in_sight(r, "[ press a button... ]", step);
        expect_in_sight(r, "- press", step);
        expect_focus_on(r, map.id, "Cancel Auto Map", step);
    }
    EXPECT_EQ(sight_at(r, "- press", "ended.png"), "not drawn");
    expect_focus_on(r, map.id, "Auto Map All", "ended.png");

    expect_in_sight(r, "[ button... ]", "stylus.png");
    expect_in_sight(r, "Listening...", "stylus.png");
}

// By keys, a keyboard player's Up: the keys' prompt and the cell.
TEST_P(CaptureSight, AKeyCaptureKeepsThePromptAndTheCellInSight) {
    settings("[Controller]\nSourceP1 = 1\n");
    const testfs::ProgramResult r = run_small("mark;view:controller;mark;" + times(2, "key:down;") +
                                              "mark;key:return;mark;shot:" + shot("up.png") + ";key:escape;mark");
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    expect_in_sight(r, "[ press a key... ]", "up.png");
    expect_in_sight(r, "Esc cancels, Backspace unbinds", "up.png");
    // Armed from the keys, it names no pad's way.
    EXPECT_FALSE(drew(r, "sleft")) << r.out;
    EXPECT_FALSE(drew(r, "Bcancels")) << r.out;
}

// Player 1 on the keyboard.
const char kKeyboardPlayer[] = "[Controller]\nSourceP1 = 1\n";

// By keys, a keyboard player: Auto Map All started with Enter maps Up and
// Down, and Escape stops it there. The two keys stay, Left is not armed (a
// key pressed afterwards binds nothing), the run's line is gone and the
// focus is on Auto Map All, its ring on. The run's line named the keys'
// ways out, and no pad's.
TEST_P(CaptureSight, EscapeStopsAKeysAutoMapKeepingWhatItMapped) {
    settings(kKeyboardPlayer);
    ASSERT_EQ(run("mark").exit_code, 0);
    const std::string keys = file("keybinds.ini");
    const testfs::ProgramResult r =
        run_small("mark;view:controller;mark;" + times(8, "key:down;") + "mark;shot:" + shot("map.png") +
                  ";key:return;mark;key:k;mark;key:j;mark;shot:" + shot("left.png") + ";key:escape;mark;shot:" +
                  shot("stopped.png") + ";key:m;mark;shot:" + shot("after.png"));
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_EQ(changed_lines(keys, file("keybinds.ini")),
              (std::vector<std::string>{"up      = Up -> up      = K", "down    = Down -> down    = J"}));
    const ReportedNav map = focus_at(r, "map.png");
    expect_focus_on(r, map.id, "Auto Map All", "map.png");
    expect_in_sight(r, "[ press a key... ]", "left.png");
    expect_in_sight(r, "Esc stops, Backspace unbinds", "left.png");
    expect_focus_on(r, map.id, "Cancel Auto Map", "left.png");
    for (const char *end : {"stopped.png", "after.png"}) {
        EXPECT_EQ(sight_at(r, "- press", end), "not drawn") << end;
        EXPECT_EQ(sight_at(r, "[ press a key... ]", end), "not drawn") << end;
        expect_focus_on(r, map.id, "Auto Map All", end);
    }
    EXPECT_FALSE(drew(r, "sleft")) << r.out;
    EXPECT_FALSE(drew(r, "Bstops")) << r.out;
}

// By pad, a keyboard player: Auto Map All started with A maps Up from the
// keys, and B stops it there, in the view: Up stays, Down is not armed, and
// the focus is on Auto Map All, its ring on. The run's line named the pad's
// ways out, and not Escape.
TEST_P(CaptureSight, PadBStopsAKeyAutoMapThePadStartedKeepingWhatItMapped) {
    settings(kKeyboardPlayer);
    ASSERT_EQ(run("mark").exit_code, 0);
    const std::string keys = file("keybinds.ini");
    const testfs::ProgramResult r =
        run_small(std::string(kPadView) + times(8, kDown) + "mark;shot:" + shot("map.png") + ";" + kA +
                  "mark;key:k;mark;shot:" + shot("down.png") + ";" + kB + "mark;shot:" + shot("stopped.png") +
                  ";key:m;mark;shot:" + shot("after.png"));
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_EQ(changed_lines(keys, file("keybinds.ini")), std::vector<std::string>{"up      = Up -> up      = K"});
    const ReportedNav map = focus_at(r, "map.png");
    expect_focus_on(r, map.id, "Auto Map All", "map.png");
    expect_in_sight(r, "[ press a key... ]", "down.png");
    expect_in_sight(r, "B stops, X unbinds", "down.png");
    expect_focus_on(r, map.id, "Cancel Auto Map", "down.png");
    for (const char *end : {"stopped.png", "after.png"}) {
        EXPECT_EQ(sight_at(r, "- press", end), "not drawn") << end;
        EXPECT_EQ(sight_at(r, "[ press a key... ]", end), "not drawn") << end;
        expect_focus_on(r, map.id, "Auto Map All", end);
    }
    EXPECT_FALSE(drew(r, "Esc")) << r.out;
}

// By pad, a keyboard player's Up armed with A: its prompt names what the
// pad does, and B ends the capture in the view with the key kept, the focus
// on the cell, its ring on; armed again, X unbinds it.
TEST_P(CaptureSight, APadArmedKeyCaptureEndsOnBKeepingTheKeyAndXUnbindsIt) {
    settings(kKeyboardPlayer);
    ASSERT_EQ(run("mark").exit_code, 0);
    const std::string keys = file("keybinds.ini");
    const testfs::ProgramResult r =
        run_small(std::string(kPadView) + times(2, kDown) + "mark;" + kA + "mark;shot:" + shot("armed.png") + ";" +
                  kB + "mark;shot:" + shot("ended.png") + ";key:m;mark;" + kA + "mark;" + kX + "mark;shot:" +
                  shot("unbound.png"));
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_EQ(changed_lines(keys, file("keybinds.ini")), std::vector<std::string>{"up      = Up -> up      = None"});
    const ReportedNav up = focus_at(r, "armed.png");
    EXPECT_NE(up.window.find("/cfg_binds_"), std::string::npos) << r.err;
    expect_in_sight(r, "[ press a key... ]", "armed.png");
    expect_in_sight(r, "B cancels, X unbinds", "armed.png");
    EXPECT_TRUE(drew(r, "Listening...5sleft(Bcancels,Xunbinds)")) << r.out;
    for (const char *end : {"ended.png", "unbound.png"}) {
        EXPECT_EQ(sight_at(r, "[ press a key... ]", end), "not drawn") << end;
        EXPECT_EQ(sight_at(r, "Listening...", end), "not drawn") << end;
        const ReportedNav nav = focus_at(r, end);
        EXPECT_EQ(nav.id, up.id) << end << ": " << r.err;
        EXPECT_TRUE(nav.ring) << end;
    }
    EXPECT_FALSE(drew(r, "Esc")) << r.out;
}

INSTANTIATE_TEST_SUITE_P(Sizes, CaptureSight,
                         ::testing::Values(SmallWindow{"800x600", nullptr}, SmallWindow{"640x480", nullptr},
                                           SmallWindow{"1280x960", "2"}),
                         [](const ::testing::TestParamInfo<SmallWindow> &info) {
                             return std::string(info.param.size) + (info.param.scale ? "_scale2" : "");
                         });

}  // namespace

// This build's host in a real window under a virtual X server, played without
// a mouse: by the keyboard alone and by a gamepad alone the whole road from
// the first frame to Play (settings, a rebound key, a mod switched off), the
// focus ring on a control of every panel where that control then acts, at two
// window sizes, and "< Back" of every view.
#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "nav_report.h"
#include "pinned_window.h"
#include "png_probe.h"

namespace {

using namespace pinned_window;

const char kTag[] = "[pinned-host] ";

// A road of presses: "U", "D", "L", "R" move, "OK" presses (Return, pad A),
// "SP" presses as Space does (Space, pad A), "ESC" cancels (Escape, pad B);
// anything holding a ":" is a UI script command as it stands.
std::string road(const std::vector<std::string> &steps, bool pad) {
    std::string script;
    for (const std::string &s : steps) {
        std::string cmd = s;
        if (s.find(':') == std::string::npos) {
            static const struct {
                const char *step, *key, *button;
            } kPresses[] = {{"U", "key:Up", "padbutton:11"},     {"D", "key:Down", "padbutton:12"},
                            {"L", "key:Left", "padbutton:13"},   {"R", "key:Right", "padbutton:14"},
                            {"OK", "key:Return", "padbutton:0"}, {"SP", "key:Space", "padbutton:0"},
                            {"ESC", "key:escape", "padbutton:1"}};
            for (const auto &p : kPresses)
                if (s == p.step) cmd = pad ? p.button : p.key;
        }
        script += cmd + ";";
    }
    return script;
}

const long kRing = png_rgb(0.22f, 0.882f, 0.902f);

// Whether the focus ring is drawn around the rectangle: on each of its four
// sides, at most a few pixels outside it, along most of the side.
bool ring_around(const PngImage &shot, const ReportedNav &n) {
    const int x0 = int(n.x), y0 = int(n.y), x1 = int(n.x + n.w), y1 = int(n.y + n.h);
    auto ring_near = [&](int x, int y, int dx, int dy) {
        for (int d = 0; d <= 6; ++d)
            if (png_near(shot.at(x + dx * d, y + dy * d), kRing, 48)) return true;
        return false;
    };
    auto side = [&](bool horizontal, int fixed, int from, int to, int dx, int dy) {
        int seen = 0, tried = 0;
        for (int v = from + 6; v < to - 6; v += 3, ++tried)
            seen += horizontal ? ring_near(v, fixed, dx, dy) : ring_near(fixed, v, dx, dy);
        return tried > 0 && seen * 10 >= tried * 8;
    };
    return side(true, y0 - 1, x0, x1, 0, -1) && side(true, y1, x0, x1, 0, 1) && side(false, x0 - 1, y0, y1, -1, 0) &&
           side(false, x1, y0, y1, 1, 0);
}

// Pixels of the picture that fall in the colour band of the check mark and
// the capture highlight (the theme's accent) inside the rectangle, less a
// margin that keeps the ring out.
long accent_inside(const PngImage &shot, const ReportedNav &n) {
    long count = 0;
    for (int y = int(n.y) + 4; y < int(n.y + n.h) - 4; ++y)
        for (int x = int(n.x) + 4; x < int(n.x + n.w) - 4; ++x) {
            const long c = shot.at(x, y);
            count += c >= 0 && ((c >> 16) & 255) < 120 && ((c >> 8) & 255) > 150 && (c & 255) > 150;
        }
    return count;
}

class NavWindow : public PinnedWindow {
  protected:
    NavWindow() : PinnedWindow(true, true) {}

    void SetUp() override {
        PinnedWindow::SetUp();
        verified_image();
        without_widescreen();
    }

    testfs::ProgramResult run(const std::string &script) {
        return run_window(script,
                          {{"QVDS_PINNED_SHA1", sha1_}, {"PALVO_NETPLAY_LAUNCH", nullptr}, {"QVDS_TEST_NAV", "1"}});
    }

    std::string shot(const std::string &name) const { return shots_.file(name); }

    testfs::TempDir shots_;
};

// The road of the two tests below, from PLAY, the window's focus at start.
// Settings: volume down and the Virtual Stylus box down the right column,
// then up the left one antialiasing, screen layout and supersampling one
// step each, and the renderer's list opened and its second row chosen,
// back, which leaves the focus on Settings; the controller view by the
// player card's Configure, down from Settings in the right column; back on
// Configure, Mods: "Gameplay Diagnostics" off, back on Mods, and down to
// the footer and along it to PLAY.
const std::vector<std::string> kToSettings = {"mark", "U", "U", "U", "U", "U", "OK"};
const std::vector<std::string> kSettings = {"U", "D", "L", "D", "SP"};
const std::vector<std::string> kSettingsBack = {"L", "R", "U", "U", "R", "U",  "U", "R",
                                                "U", "OK", "D", "OK", "U", "U", "OK"};
const std::vector<std::string> kToController = {"D", "D", "OK"};
const std::vector<std::string> kControllerBack = {"U", "U", "U", "OK"};
const std::vector<std::string> kMods = {"U", "U", "U", "U", "U", "R", "OK", "D", "D", "SP", "U", "U",
                                        "U", "OK", "D", "D", "D", "R", "R", "OK", "wait:200"};

std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto &p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// What reached the runtime and the host's settings file after either road.
void expect_road_results(const testfs::ReleaseFolder &release, const testfs::ProgramResult &r) {
    EXPECT_NE(r.out.find("[pinned-host] window result 0"), std::string::npos) << r.out << r.err;
    const testfs::RunnerRecord record = release.wait_record();
    ASSERT_TRUE(record.present) << r.err;
    EXPECT_EQ(record.renderer, "soft") << "the second renderer, Software";
    EXPECT_EQ(arg_after(record.args, "--supersampling"), "2");
    EXPECT_EQ(arg_after(record.args, "--antialiasing"), "2");
    EXPECT_EQ(arg_after(record.args, "--screen-layout"), "stacked");
    EXPECT_EQ(testfs::read_file(release.file("runner-saw-qvds_mods.ini")), "adaptive_widescreen=0\ndiagnostics=0\n");
    EXPECT_NE(testfs::read_file(release.file("qvds_settings.ini")).find("[Sound]\nVolume = 95\n"), std::string::npos)
        << testfs::read_file(release.file("qvds_settings.ini"));
}

TEST_F(NavWindow, TheWholeRoadByKeysAlone) {
    ASSERT_EQ(run("mark").exit_code, 0);  // writes keybinds.ini as the player finds it
    const std::string keybinds = file("keybinds.ini");
    const std::string stylus = shot("stylus.png");
    // The controller view: the keyboard chosen from the input source's list
    // (None, Keyboard, no pad), Up's key becomes X.
    const std::vector<std::string> controller = {"OK", "D", "OK", "D", "D", "OK", "key:X"};
    const std::string script = road(joined({kToSettings, kSettings, {"shot:" + stylus}, kSettingsBack, kToController,
                                            controller, kControllerBack, kMods}),
                                    false);
    ASSERT_NE(script.find("key:"), std::string::npos);
    EXPECT_EQ(script.find("click:"), std::string::npos);
    const testfs::ProgramResult r = run(script);
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    expect_road_results(release_, r);
    EXPECT_EQ(changed_lines(keybinds, file("keybinds.ini")), std::vector<std::string>{"up      = Up -> up      = X"});
    EXPECT_NE(file("qvds_settings.ini").find("[Controller]\nSourceP1 = 1\n"), std::string::npos);
    // The stylus box, focused, without its check mark.
    PngImage s;
    ASSERT_TRUE(s.load(stylus));
    const ReportedNav box = reported_nav_before(r.err, kTag, "shot -> " + stylus);
    EXPECT_NE(box.window.find("/input_"), std::string::npos) << box.window;
    EXPECT_TRUE(ring_around(s, box));
    ReportedNav mark = box;
    mark.w = mark.h;  // the box, not its label
    EXPECT_EQ(accent_inside(s, mark), 0) << "the Virtual Stylus box is still checked";
}

TEST_F(NavWindow, TheWholeRoadByPadAlone) {
    const std::string binding = shot("binding.png");
    // The controller view: the pad stays the input source, Up goes on Y.
    const std::vector<std::string> controller = {"D", "D", "OK", "padbutton:3", "shot:" + binding};
    std::vector<std::string> steps = joined(
        {{"padattach"}, kToSettings, kSettings, kSettingsBack, kToController, controller, kControllerBack, kMods});
    // One move by the left stick instead of the d-pad, once the dashboard
    // is back: the first Down of the road to Configure.
    const auto configure = std::find(steps.begin(), steps.end(), "shot:" + binding) - 6;
    ASSERT_EQ(*configure, "D");
    *configure = "mark";
    steps.insert(configure + 1, {"padaxis:1,32767", "padaxis:1,0"});
    const std::string script = road(steps, true);
    EXPECT_EQ(script.find("key:"), std::string::npos);
    EXPECT_EQ(script.find("click:"), std::string::npos);
    const testfs::ProgramResult r = run(script);
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    expect_road_results(release_, r);
    // Up's binding box shows the pad's Y in place of "(unbound)": one glyph.
    PngImage b;
    ASSERT_TRUE(b.load(binding));
    const ReportedNav cell = reported_nav_before(r.err, kTag, "shot -> " + binding);
    EXPECT_NE(cell.window.find("/cfg_binds_"), std::string::npos) << cell.window;
    long text = 0;
    for (int y = int(cell.y) + 4; y < int(cell.y + cell.h) - 4; ++y)
        for (int x = int(cell.x) + 4; x < int(cell.x + cell.w) - 4; ++x) text += png_near(b.at(x, y), 0xFFFFFF, 90);
    EXPECT_GT(text, 0);
    EXPECT_LT(text, 60) << "Up is still \"(unbound)\"";
}

// A control of one panel: how the focus gets there from the control before
// (the first from where the view puts it), the window its panel draws in,
// and what pressing it does.
enum class Acts {
    kOpensList,   // a choice box: its list opens under it
    kOpensModal,  // a modal dialog opens
    kChanges,     // what it shows on its row changes (a value, a check mark, a capture)
};

struct PanelControl {
    std::vector<std::string> route;
    const char *panel;  // part of the window path the focus is in
    const char *press;  // "OK" or "SP"
    Acts acts;
    const char *opens;  // kOpensModal: the modal's window
    // kChanges: Escape ends what the press began (a capture, a text edit).
    // A modal that opens typing goes with the first Escape while nothing
    // was typed.
    bool escape = false;
};

struct ViewCase {
    const char *view;  // "" for the dashboard as the window opens
    std::vector<PanelControl> controls;
};

// Moves up and down keep to the column they are in: from PLAY, under the
// right column, up into the player card; the game panel, the left column,
// from the footer's "Skip launcher on boot" under it.
const std::vector<ViewCase> kViews = {
    {"",
     {{{"U", "U"}, "/player0_", "OK", Acts::kOpensList, nullptr},
      {{"D", "D", "L", "U"}, "/game_", "OK", Acts::kOpensModal, "##builtin_picker_modal"}}},
    {"settings",
     {{{"U"}, "/input_", "SP", Acts::kChanges, nullptr},
      {{"U"}, "/audio_", "OK", Acts::kChanges, nullptr},
      {{"D", "L", "U", "U", "U"}, "/disp_", "OK", Acts::kOpensList, nullptr}}},
    {"controller",
     {{{"D", "U"}, "/cfg_src_", "OK", Acts::kOpensList, nullptr},
      {{"D", "D"}, "/cfg_binds_", "OK", Acts::kChanges, nullptr, true},
      {{"D", "D", "D", "D", "D", "D"}, "/cfg_assist_binds_", "OK", Acts::kChanges, nullptr, true}}},
    {"mods",
     {{{"U", "D", "D"}, "/##mod_feature_list_", "SP", Acts::kChanges, nullptr},
      {{"U", "U", "R"}, "/body_", "OK", Acts::kChanges, nullptr, true}}},
};

// Pixels that differ between two shots in the rows of the rectangle, from a
// little left of it to a little right of it (a value beside a button).
long row_differences(const PngImage &a, const PngImage &b, const ReportedNav &n) {
    long count = 0;
    for (int y = int(n.y); y < int(n.y + n.h); ++y)
        for (int x = int(n.x) - 160; x < int(n.x + n.w) + 160; ++x) count += a.at(x, y) != b.at(x, y);
    return count;
}

// With the keys alone, at both sizes: in every panel of the dashboard, the
// settings view, the controller view and the Mods view a control takes the
// focus, the ring is drawn around it in the screenshot, and Enter or Space
// then acts on that control. Lists and modals opened close again with
// Escape, the focus back on the control.
TEST_F(NavWindow, TheRingLiesOnTheControlThatActs) {
    for (const char *size : {"1100x880", "880x704"}) {
        for (const ViewCase &v : kViews) {
            SCOPED_TRACE(std::string(size) + " " + (v.view[0] ? v.view : "dashboard"));
            std::vector<std::string> steps = {std::string("size:") + size, "mark"};
            if (v.view[0]) steps.insert(steps.end(), {std::string("view:") + v.view, "mark"});
            std::vector<std::string> shots;
            for (size_t i = 0; i < v.controls.size(); ++i) {
                const PanelControl &c = v.controls[i];
                const std::string name = shot(std::string(v.view) + size + "-" + std::to_string(i));
                shots.push_back(name);
                steps.insert(steps.end(), c.route.begin(), c.route.end());
                steps.insert(steps.end(),
                             {"mark", "shot:" + name + "a.png", c.press, "mark", "shot:" + name + "b.png"});
                if (c.acts != Acts::kChanges || c.escape) {
                    steps.insert(steps.end(), {"ESC", "mark", "shot:" + name + "c.png"});
                }
            }
            // A mod switched by an earlier run is kept: every run starts
            // from the same mods.
            without_widescreen();
            const testfs::ProgramResult r = run(road(steps, false));
            ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
            for (size_t i = 0; i < v.controls.size(); ++i) {
                const PanelControl &c = v.controls[i];
                SCOPED_TRACE(c.panel);
                const ReportedNav at = reported_nav_before(r.err, kTag, "shot -> " + shots[i] + "a.png");
                EXPECT_NE(at.window.find(c.panel), std::string::npos) << at.window;
                EXPECT_TRUE(at.ring);
                PngImage a, b;
                ASSERT_TRUE(a.load(shots[i] + "a.png"));
                ASSERT_TRUE(b.load(shots[i] + "b.png"));
                EXPECT_TRUE(ring_around(a, at)) << at.x << "," << at.y << " " << at.w << "x" << at.h;
                const ReportedNav after = reported_nav_before(r.err, kTag, "shot -> " + shots[i] + "b.png");
                if (c.acts == Acts::kOpensList) {
                    // The list's first row starts under the box that had the ring.
                    EXPECT_EQ(after.window.rfind("##Combo", 0), 0u) << after.window;
                    EXPECT_GE(after.x, at.x);
                    EXPECT_LE(after.x, at.x + 16.0f);
                    EXPECT_GE(after.y, at.y + at.h - 1.0f);
                } else if (c.acts == Acts::kOpensModal) {
                    EXPECT_EQ(after.window.rfind(c.opens, 0), 0u) << after.window;
                } else {
                    EXPECT_GT(row_differences(a, b, at), 0) << "nothing changed on the focused row";
                }
                if (c.acts != Acts::kChanges) {
                    const ReportedNav back = reported_nav_before(r.err, kTag, "shot -> " + shots[i] + "c.png");
                    EXPECT_EQ(back.id, at.id) << "Escape closes it and the focus is on the control again";
                }
            }
        }
    }
}

// From the dashboard into each view and out through "< Back", by keys and
// by pad: the focus is on "< Back" when it is pressed, and the dashboard
// gives it back to the control that opened the view. Then the focus
// shortcut.
TEST_F(NavWindow, BackLeavesEveryViewByKeysAndByPad) {
    const struct {
        const char *view;
        std::vector<std::string> into;
        const char *inside;
    } views[] = {{"settings", {"U", "U", "U", "U", "U", "OK"}, "/set_l_"},
                 {"controller", {"U", "OK"}, "/cfg_src_"},
                 {"mods", {"U", "U", "U", "U", "U", "R", "OK"}, "##launcher/body_"}};
    for (bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "pad" : "keys");
        for (const auto &v : views) {
            SCOPED_TRACE(v.view);
            std::vector<std::string> steps = {"mark"};
            if (pad) steps.insert(steps.begin(), "padattach");
            const std::string name = std::string(v.view) + (pad ? "-pad" : "-keys");
            steps.insert(steps.end(), v.into.begin(), v.into.end() - 1);
            steps.insert(steps.end(), {"mark", "shot:" + shot(name + "-opener"), v.into.back(), "mark",
                                       "shot:" + shot(name + "-in"), "U", "mark", "shot:" + shot(name + "-back"),
                                       "OK", "mark", "shot:" + shot(name + "-out")});
            const testfs::ProgramResult r = run(road(steps, pad));
            ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
            const ReportedNav opener = reported_nav_before(r.err, kTag, "-> " + shot(name + "-opener"));
            const ReportedNav in = reported_nav_before(r.err, kTag, "-> " + shot(name + "-in"));
            EXPECT_NE(in.window.find(v.inside), std::string::npos) << in.window;
            const ReportedNav back = reported_nav_before(r.err, kTag, "-> " + shot(name + "-back"));
            EXPECT_EQ(back.window, "##launcher");
            EXPECT_TRUE(back.ring);
            EXPECT_FLOAT_EQ(back.x, 966.0f) << "\"< Back\" at the right end of the header";
            EXPECT_FLOAT_EQ(back.y, 30.0f);
            const ReportedNav out = reported_nav_before(r.err, kTag, "-> " + shot(name + "-out"));
            ASSERT_FALSE(opener.id.empty());
            EXPECT_EQ(out.id, opener.id) << "back on the dashboard, on the control that opened the view";
            EXPECT_TRUE(out.ring);
        }
        // With nothing open, Backspace (pad: Start, then B from elsewhere)
        // moves the focus to the footer's first button.
        std::vector<std::string> steps = {"mark"};
        if (pad) steps.insert(steps.begin(), "padattach");
        const std::vector<std::string> shortcut =
            pad ? std::vector<std::string>{"U", "padbutton:6", "mark", "shot:" + shot("start"), "U", "U",
                                           "padbutton:1", "mark", "shot:" + shot("b")}
                : std::vector<std::string>{"U", "key:Backspace", "mark", "shot:" + shot("start")};
        steps.insert(steps.end(), shortcut.begin(), shortcut.end());
        const testfs::ProgramResult r = run(road(steps, pad));
        ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
        for (const char *name : {"start", "b"}) {
            if (!pad && std::string(name) == "b") continue;
            const ReportedNav first = reported_nav_before(r.err, kTag, "-> " + shot(name));
            EXPECT_EQ(first.window, "##launcher") << name;
            EXPECT_FLOAT_EQ(first.x, 494.0f) << name << ": DESKTOP ICON, the footer's first button";
            EXPECT_FLOAT_EQ(first.y, 796.0f) << name;
        }
    }
}

}  // namespace

namespace {

std::vector<std::string> names_in(const std::string &dir) {
    std::vector<std::string> names;
    if (DIR *d = opendir(dir.c_str())) {
        while (const dirent *e = readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
        closedir(d);
    }
    return names;
}

// Escape by keys and B by pad on each view that "< Back" leaves for the
// dashboard: the focus is back on PLAY, the dashboard's. B, then A at once
// on Settings, starts the game and writes no desktop entry: B went back to
// PLAY, it did not move the focus to the footer's DESKTOP ICON.
TEST_F(NavWindow, EscapeAndBGoBackFromSettingsTheControllerViewAndMods) {
    const testfs::TempDir desktop;
    for (bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "pad" : "keys");
        std::vector<std::string> steps = {"mark"};
        if (pad) steps.insert(steps.begin(), "padattach");
        for (const char *view : {"settings", "controller", "mods"}) {
            steps.insert(steps.end(), {std::string("view:") + view, "mark", "U", "mark",
                                       "shot:" + shot(std::string(view) + "-in"), "ESC", "mark",
                                       "shot:" + shot(std::string(view) + "-out")});
        }
        if (pad) steps.insert(steps.end(), {"view:settings", "mark", "U", "mark", "ESC", "OK", "wait:1000"});
        release_.clear_record();
        const testfs::ProgramResult r = run_window(road(steps, pad), {{"QVDS_PINNED_SHA1", sha1_},
                                                                      {"PALVO_NETPLAY_LAUNCH", nullptr},
                                                                      {"QVDS_TEST_NAV", "1"},
                                                                      {"PALVO_DESKTOP_DIR", desktop.path().c_str()}});
        ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
        const std::vector<ReportedNav> all = reported_navs(r.err, kTag);
        ASSERT_FALSE(all.empty());
        const std::string play = all.front().id;
        for (const char *view : {"settings", "controller", "mods"}) {
            SCOPED_TRACE(view);
            const ReportedNav in = reported_nav_before(r.err, kTag, "-> " + shot(std::string(view) + "-in"));
            EXPECT_NE(in.id, play) << "the focus left PLAY for the view's page";
            const ReportedNav out = reported_nav_before(r.err, kTag, "-> " + shot(std::string(view) + "-out"));
            EXPECT_EQ(out.id, play) << "back on the dashboard, on PLAY";
        }
        EXPECT_EQ(names_in(desktop.path()), std::vector<std::string>{}) << "a desktop entry was written";
        if (pad) {
            EXPECT_NE(r.out.find("[pinned-host] window result 0"), std::string::npos) << r.out;
            EXPECT_TRUE(release_.wait_record().present) << "A on PLAY did not start the runtime";
        }
    }
}

// At the window's smallest size, by keys alone: Settings' Volume one step
// down and the Virtual Stylus box cleared, both scrolled into sight; by pad
// alone: the PLAYER 1 card's Configure, under the game panel, opens the
// controller view.
TEST_F(NavWindow, AtTheSmallestSizeVolumeStylusAndConfigureAreWithinReach) {
    const std::string stylus = shot("stylus640.png");
    const testfs::ProgramResult keys =
        run(road({"size:640x480", "mark", "view:settings", "mark", "U", "D", "D", "D", "L", "D", "mark",
                  "shot:" + stylus, "SP", "mark"},
                 false));
    ASSERT_EQ(keys.exit_code, 0) << keys.out << keys.err;
    const std::string settings = file("qvds_settings.ini");
    EXPECT_NE(settings.find("[Sound]\nVolume = 95\n"), std::string::npos) << settings;
    EXPECT_NE(settings.find("VirtualStylus = false\n"), std::string::npos) << settings;
    const ReportedNav box = reported_nav_before(keys.err, kTag, "shot -> " + stylus);
    EXPECT_NE(box.window.find("/input_"), std::string::npos) << box.window;
    PngImage s;
    ASSERT_TRUE(s.load(stylus));
    EXPECT_TRUE(ring_around(s, box)) << "the box is in sight with its ring";

    const std::string configure = shot("configure640.png");
    // Up from PLAY into the page, on Browse For ROM (built-in) over it, then
    // down the player's card to its Configure.
    const testfs::ProgramResult pad = run(road({"size:640x480", "padattach", "mark", "U", "D", "D",
                                                "mark", "shot:" + configure, "OK", "mark", "shot:" + shot("cfg")},
                                               true));
    ASSERT_EQ(pad.exit_code, 0) << pad.out << pad.err;
    const ReportedNav button = reported_nav_before(pad.err, kTag, "shot -> " + configure);
    EXPECT_NE(button.window.find("/player0_"), std::string::npos) << button.window;
    PngImage c;
    ASSERT_TRUE(c.load(configure));
    EXPECT_TRUE(ring_around(c, button)) << "Configure is in sight with its ring";
    const ReportedNav after = reported_nav_before(pad.err, kTag, "shot -> " + shot("cfg"));
    EXPECT_NE(after.window.find("/cfg_src_"), std::string::npos) << "the controller view took the focus";
}

class OpeningFocusWindow : public PinnedWindow {
  protected:
    OpeningFocusWindow() : PinnedWindow(true, true) {}
};

// Without a game image PLAY cannot start: the window's focus, ring shown
// from the first frame, is on Browse For ROM, where the player makes it ready.
TEST_F(OpeningFocusWindow, TheRingIsOnBrowseForRomFromTheFirstFrame) {
    const std::string first = release_.file("first.png");
    const testfs::ProgramResult r =
        run_window("shot:" + first + ";mark", {{"PALVO_NETPLAY_LAUNCH", nullptr}, {"QVDS_TEST_NAV", "1"}});
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    const std::vector<ReportedNav> all = reported_navs(r.err, kTag);
    ASSERT_FALSE(all.empty());
    const ReportedNav &at = all.front();
    EXPECT_EQ(at.frame, 1);
    EXPECT_NE(at.window.find("/game_"), std::string::npos) << at.window;
    EXPECT_TRUE(at.ring);
    PngImage shot;
    ASSERT_TRUE(shot.load(first));
    EXPECT_TRUE(ring_around(shot, at));
    EXPECT_GT(at.w, 300.0f) << "the wide Browse button, not PLAY";
}

// An image large enough to be checked on a worker: PLAY waits for its
// verdict, and keeps the focus meanwhile, so that Enter pressed once the
// verdict is in starts the game.
TEST_F(OpeningFocusWindow, AnImageBeingCheckedKeepsTheFocusOnPlay) {
    const std::string bytes(9 * 1024 * 1024, 'q');
    testfs::write_file(release_.file("Quorvel DS.nds"), bytes);
    uint8_t digest[20];
    palvoui_sha1_compute(bytes.data(), bytes.size(), digest);
    palvoui_sha1_hex(digest, sha1_);
    const testfs::ProgramResult r =
        run_window("wait-ready;key:Return;mark",
                   {{"QVDS_PINNED_SHA1", sha1_}, {"PALVO_NETPLAY_LAUNCH", nullptr}, {"QVDS_TEST_NAV", "1"}});
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    const std::vector<ReportedNav> all = reported_navs(r.err, kTag);
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.front().frame, 1);
    EXPECT_EQ(all.front().window, "##launcher") << "PLAY, in the footer";
    EXPECT_FLOAT_EQ(all.front().x, 866.0f);
    EXPECT_NE(r.out.find("[pinned-host] window result 0"), std::string::npos) << "Enter started the game: " << r.out;
}

// The same image when it is not the dump the build pins: once its check has
// failed, PLAY cannot start the game, and the focus leaves it for Browse For
// ROM, scrolled into sight with its ring, in the smallest window.
TEST_F(OpeningFocusWindow, AnImageThatFailsItsCheckGivesTheFocusToBrowseForRom) {
    testfs::write_file(release_.file("Quorvel DS.nds"), std::string(9 * 1024 * 1024, 'q'));
    const std::string after = release_.file("after.png");
    // The focus moves in the frames after the verdict, then scrolls.
    const testfs::ProgramResult r = run_window("size:640x480;wait-ready;mark;shot:" + after,
                                               {{"QVDS_PINNED_SHA1", "0000000000000000000000000000000000000000"},
                                                {"PALVO_NETPLAY_LAUNCH", nullptr},
                                                {"QVDS_TEST_NAV", "1"}});
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    const ReportedNav at = reported_nav_before(r.err, kTag, "shot -> " + after);
    EXPECT_NE(at.window.find("/game_"), std::string::npos) << r.err;
    EXPECT_TRUE(at.ring);
    EXPECT_LE(at.y + at.h, 480.0f - 92.0f) << "in sight above the footer";
    PngImage shot;
    ASSERT_TRUE(shot.load(after));
    EXPECT_TRUE(ring_around(shot, at));
}

// The smallest window on an image that fails its check: from the verdict's
// first frame on, the verdict's headline and Browse For ROM, which has the
// focus and its ring, are both in sight; the page scrolls no further than
// it must to show the button.
TEST_F(OpeningFocusWindow, AtTheSmallestSizeTheVerdictAndBrowseForRomAreInSightTogether) {
    testfs::write_file(release_.file("Quorvel DS.nds"), std::string(64 * 1024, 'q'));
    const std::string after = release_.file("after.png");
    const testfs::ProgramResult r =
        run_window("size:640x480;wait-ready;mark;shot:" + after,
                   {{"QVDS_PINNED_SHA1", "0000000000000000000000000000000000000000"},
                    {"PALVO_NETPLAY_LAUNCH", nullptr},
                    {"QVDS_TEST_NAV", "1"},
                    {"QVDS_TEST_SIGHT", "ROM not recognized|Browse For ROM"}});
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    bool verdict = false;
    for (const std::string &line : lines_of(r.err)) {
        if (line.find(" sight ") == std::string::npos) continue;
        if (line.find("ROMnotrecognized in sight") != std::string::npos) verdict = true;
        if (verdict) {
            EXPECT_NE(line.find(" in sight at "), std::string::npos) << line;
        }
    }
    EXPECT_TRUE(verdict) << r.err;
    const ReportedNav at = reported_nav_before(r.err, kTag, "shot -> " + after);
    EXPECT_NE(at.window.find("/game_"), std::string::npos) << r.err;
    EXPECT_TRUE(at.ring);
    PngImage shot;
    ASSERT_TRUE(shot.load(after));
    EXPECT_TRUE(ring_around(shot, at));
}

// The skip dialog, a row of two buttons: by keys alone and by pad alone, Down
// and Up from either button leave the focus where it is (never on the button
// beside it, which would switch the launcher off for the next start); Right
// and Left go between them, and Cancel leaves the setting as it was.
TEST_F(NavWindow, DownAndUpInTheSkipDialogLeaveTheFocusWhereItIs) {
    for (const bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "by pad" : "by keys");
        std::vector<std::string> steps = {"size:640x480", "mark", "L", "L", "U", "OK", "mark",
                                          "D", "U", "D", "R", "D", "U", "U", "L", "ESC", "mark"};
        if (pad) steps.insert(steps.begin(), "padattach");
        const testfs::ProgramResult r = run(road(steps, pad));
        ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
        std::vector<std::string> in_dialog;
        for (const ReportedNav &n : reported_navs(r.err, kTag)) {
            if (n.window.rfind("Skip the launcher on boot?", 0) != 0) continue;
            if (in_dialog.empty() || in_dialog.back() != n.id) in_dialog.push_back(n.id);
        }
        ASSERT_EQ(in_dialog.size(), 3u) << "Cancel, Skip on Boot by Right, Cancel by Left\n" << r.err;
        EXPECT_EQ(in_dialog[0], in_dialog[2]);
        EXPECT_NE(in_dialog[0], in_dialog[1]);
        EXPECT_EQ(file("qvds_settings.ini").find("SkipLauncher = true"), std::string::npos) << file("qvds_settings.ini");
    }
}

}  // namespace

// The tooltip of the focused control, reached by the keys alone and by a pad
// alone with the pointer parked away, at 640 x 480, 800 x 600 and
// 1600 x 1200 at scale 2: Copy details under the reason of an image that
// fails its check, Renderer in Settings, a package's version box on the
// Mods packages page (the test host's fake provider), DESKTOP ICON in the
// footer and the first checkbox of a lobby room's Lobby Settings (the fake
// netplay service; also at 1280 x 960). Each shows its tooltip against its
// control, touching a side of it within the item spacing, over no text of
// the windows in sight and no other control, in every frame it shows, the
// first included (the host reports what the tooltip on screen covers
// whenever that changes, tooltip_report.h), or shows none. The pointer's
// tooltips show only once the player moves it, and never over their own
// control.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "pinned_release.h"
#include "release_assets.h"
#include "reported_steps.h"
#include "test_host_program.h"

namespace {

struct Size {
    int w, h;           // the window in pixels
    const char *scale;  // JNX_FORCE_SCALE, empty for none
    int pixels_a_unit() const { return scale[0] ? 2 : 1; }
};
const Size kSizes[] = {{640, 480, ""}, {800, 600, ""}, {1600, 1200, "2"}};

// SDL's game controller buttons as the UI script's padbutton: sends them.
const int kPadStart = 6, kPadUp = 11, kPadDown = 12;

// The theme's item spacing, in the UI's units (those of the reports): a
// focus's tooltip lies no further from its control than this.
const float kSpacingX = 16.0f, kSpacingY = 8.0f;

struct TooltipState {
    int frame;
    std::string state;  // "none", or "at X,Y size W,H covers ..."
};

// The host's reports of the tooltip on screen, from the frame given on.
std::vector<TooltipState> tooltip_states(const std::string &out, const std::string &tag, int from) {
    std::vector<TooltipState> states;
    const std::string head = tag + "frame ";
    for (size_t at = out.find(head); at != std::string::npos; at = out.find(head, at + 1)) {
        const size_t end = out.find('\n', at);
        const std::string line = out.substr(at + head.size(), end == std::string::npos ? std::string::npos
                                                                                       : end - at - head.size());
        int frame = 0, used = 0;
        if (std::sscanf(line.c_str(), "%d tooltip %n", &frame, &used) != 1 || used == 0) continue;
        if (frame >= from) states.push_back({frame, line.substr(size_t(used))});
    }
    return states;
}

bool covers_nothing(const std::string &state) {
    const std::string tail = " covers none";
    return state == "none" ||
           (state.size() > tail.size() && state.compare(state.size() - tail.size(), tail.size(), tail) == 0);
}

struct Box {
    float x, y, w, h;
};

// Why the tooltip of a state does not stand against the control the focus is
// on, or "" when it does: the gap between them on one side at most the item
// spacing, the two sharing at least half of that side or of the tooltip's
// length along it, the shorter. A unit is given for the report's rounding.
std::string apart_from_the_focus(const std::string &state) {
    Box tip{}, focus{};
    if (std::sscanf(state.c_str(), "at %f,%f size %f,%f focus at %f,%f size %f,%f", &tip.x, &tip.y, &tip.w, &tip.h,
                    &focus.x, &focus.y, &focus.w, &focus.h) != 8)
        return "no focus beside the tooltip";
    const float gaps[] = {focus.y - (tip.y + tip.h), tip.y - (focus.y + focus.h), tip.x - (focus.x + focus.w),
                          focus.x - (tip.x + tip.w)};  // above, below, right, left
    for (int side = 0; side < 4; ++side) {
        const bool across = side < 2;
        const float spacing = across ? kSpacingY : kSpacingX;
        if (gaps[side] < -1.0f || gaps[side] > spacing + 1.0f) continue;
        const float lo = across ? std::max(tip.x, focus.x) : std::max(tip.y, focus.y);
        const float hi =
            across ? std::min(tip.x + tip.w, focus.x + focus.w) : std::min(tip.y + tip.h, focus.y + focus.h);
        const float shorter = across ? std::min(tip.w, focus.w) : std::min(tip.h, focus.h);
        if (hi - lo >= 0.5f * shorter - 1.0f) return "";
    }
    return "away from the focus";
}

// Every tooltip shown from the frame on stands against the focus and covers
// nothing; one shows in the end when the window has a place for it, and
// none when it has not.
void expect_against_over_nothing(const std::string &out, const std::string &tag, int from, bool shown) {
    const std::vector<TooltipState> states = tooltip_states(out, tag, 1);  // the first frame reports "none"
    ASSERT_FALSE(states.empty()) << out;
    for (const TooltipState &s : states) {
        if (s.frame < from) continue;
        EXPECT_TRUE(covers_nothing(s.state)) << "frame " << s.frame << ": " << s.state;
        if (s.state != "none") {
            EXPECT_EQ(apart_from_the_focus(s.state), "") << "frame " << s.frame << ": " << s.state;
        }
    }
    if (shown) {
        EXPECT_NE(states.back().state, "none") << "the focus's tooltip shows in the end\n" << out;
    } else {
        EXPECT_EQ(states.back().state, "none") << "no place against the control covers nothing";
    }
}

using Case = std::tuple<int, bool>;  // size, by pad

std::string case_name(const ::testing::TestParamInfo<Case> &info) {
    const Size &s = kSizes[std::get<0>(info.param)];
    return std::to_string(s.w) + "_" + std::to_string(s.h) + (s.scale[0] ? "_scale2" : "") +
           (std::get<1>(info.param) ? "_pad" : "_keys");
}

class FocusTooltipsCover : public ::testing::TestWithParam<Case> {
  protected:
    const Size &size() const { return kSizes[std::get<0>(GetParam())]; }
    bool pad() const { return std::get<1>(GetParam()); }

    // The window at the case's size, the pad attached for a pad's case, the
    // pointer at the window's top left corner, away from every control.
    void begin(ReportedSteps *steps) const {
        steps->command("size:" + std::to_string(size().w) + "x" + std::to_string(size().h));
        if (pad()) steps->command("padattach");
        steps->settle();
        steps->command("move:2,2");
    }
    std::string up() const { return pad() ? "padbutton:" + std::to_string(kPadUp) : "key:Up"; }
    std::string down() const { return pad() ? "padbutton:" + std::to_string(kPadDown) : "key:Down"; }

    PinnedRun run(PinnedRelease &release, const ReportedSteps &steps) const {
        std::vector<std::string> env = {ReportedSteps::report_marks(), "TEST_REPORT_TOOLTIPS=1"};
        if (size().scale[0]) env.push_back(std::string("JNX_FORCE_SCALE=") + size().scale);
        return release.run(steps.script, env);
    }
};

const char kPinned[] = "[pinned-host] ";

// The control the focus ring is on at the mark, by its drawn text.
std::string focused_text(const std::string &out, int frame) {
    const std::string focus = reported_focus(out, kPinned, frame);
    for (const ReportedControl &c : reported_controls(out, kPinned, frame))
        if (c.id == focus) return c.text;
    return "(" + focus + ")";
}

TEST_P(FocusTooltipsCover, CopyDetailsUnderTheReasonOfAFailingImage) {
    PinnedRelease release;
    release.pin_another_digest();
    ReportedSteps steps;
    begin(&steps);
    steps.command("wait-ready");
    const int at = steps.step(up());
    const PinnedRun r = run(release, steps);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const int frame = reported_mark_frame(r.out, kPinned, at);
    EXPECT_EQ(focused_text(r.out, frame), "Copydetails") << r.out;
    expect_against_over_nothing(r.out, kPinned, 1, true);
}

TEST_P(FocusTooltipsCover, RendererInSettings) {
    PinnedRelease release;
    ReportedSteps steps;
    begin(&steps);
    // The header's Settings button, 195 units left of the window's right
    // edge; then the pointer goes back to the corner.
    const int unit = size().pixels_a_unit();
    steps.step("click:" + std::to_string(size().w - 195 * unit) + "," + std::to_string(47 * unit));
    steps.command("move:2,2");
    const int at = steps.step(down());
    const PinnedRun r = run(release, steps);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const int frame = reported_mark_frame(r.out, kPinned, at);
    EXPECT_EQ(focused_text(r.out, frame).rfind("Automatic", 0), 0u) << "Renderer's box\n" << r.out;
    // From the click on: the pointer's tooltips before it keep their rules.
    // At 640 x 480 the rows above and below it are 10 units away, the
    // scroll bar on its right, and on its left, past the labels, a column
    // too narrow.
    expect_against_over_nothing(r.out, kPinned, reported_mark_frame(r.out, kPinned, at - 1),
                                size().w / size().pixels_a_unit() >= 800);
}

// The test host's walk of the packages page: the list's first package, then
// into the detail pane and down to its version box (the pointer stays on
// the page's switch, which the walk clicked).
TEST_P(FocusTooltipsCover, VersionBoxOnThePackagesPage) {
    testfs::TempDir dir;
    testfs::link_release_assets(dir.path());
    testfs::write_file(dir.file("game.nds"), std::string(4096, 'g'));
    const std::string route = "press = right\npress = down until 1.2.0\n";
    testfs::write_file(dir.file("host.ini"),
                       "[descriptor]\ntitle = Mods Walk\nmedia_noun = ROM\n[game]\npath = " + dir.file("game.nds") +
                           "\n[mods]\nfixture = packages\n[run]\ntooltips = 1\nwalk = " + (pad() ? "pad" : "keys") +
                           "\nwalk_size = " + std::to_string(size().w) + "x" + std::to_string(size().h) +
                           "\n[walk]\nname = version\nexplore = 0\nview = mods\nclick = Installed packages\n"
                           "press = down until Alpha\n" + route + "wait = 1.2.0\n");
    const std::string script = "wait:1000000";
    testfs::EnvChanges env = {{"PATH", "/usr/bin:/bin"}};
    if (size().scale[0]) env.push_back({"JNX_FORCE_SCALE", size().scale});
    const testfs::ProgramResult r = testfs::run_program(
        testfs::under_x_server({test_host_program(dir.path()), dir.path(), dir.file("host.ini")}), dir.path(),
        testfs::window_test_env(script.c_str(), env));
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_EQ(r.out.find(" failed: "), std::string::npos) << r.out;
    const std::string tag = "[test-host] ";
    const size_t last_focus = r.out.rfind(tag + "walk version focus ");
    ASSERT_NE(last_focus, std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" text 1.2.0 ", last_focus), std::string::npos) << "on the version box\n" << r.out;
    // At 640 x 480 the box has License over it, the footer's buttons 33
    // units under it, the scroll bar on its right and the list on its left.
    expect_against_over_nothing(r.out, tag, 1, size().w / size().pixels_a_unit() >= 800);
}

// Backspace or the pad's Start on the dashboard: the footer's first button,
// DESKTOP ICON (the image verifies). At 800 x 600 units its tooltip stands
// on it, right of the switch's label; at 640 x 480 the switch's row ends 14
// units over the buttons, the window 38 under them and 34 left of it, and
// ADD TO STEAM is on its right: no side has room.
TEST_P(FocusTooltipsCover, DesktopIconInTheFooter) {
    PinnedRelease release;
    ReportedSteps steps;
    begin(&steps);
    const int at = steps.step(pad() ? "padbutton:" + std::to_string(kPadStart) : "key:BACKSPACE");
    const PinnedRun r = run(release, steps);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const int frame = reported_mark_frame(r.out, kPinned, at);
    ASSERT_EQ(focused_text(r.out, frame), "DESKTOPICON") << r.out;
    expect_against_over_nothing(r.out, kPinned, 1, size().w / size().pixels_a_unit() >= 800);
}

INSTANTIATE_TEST_SUITE_P(SizesAndInputs, FocusTooltipsCover,
                         ::testing::Combine(::testing::Range(0, int(sizeof kSizes / sizeof kSizes[0])),
                                            ::testing::Bool()),
                         case_name);

// A lobby room the player hosts (the fake netplay service), its Lobby
// Settings opened from the footer's Settings, and Down from the lobby
// server's field to the first checkbox, Manual Input Delay's. Its tooltip
// is four lines at the width it asks: over it the label, under it the next
// row, on its right its frame field; on its left, outside the dialog, over
// the page the dialog dims, only a 1280 x 960 window leaves room for its
// text wrapped no narrower than 12 font sizes.
const Size kLobbySizes[] = {{640, 480, ""}, {800, 600, ""}, {1280, 960, ""}, {1600, 1200, "2"}};

class LobbySettingsTooltip : public ::testing::TestWithParam<Case> {
  protected:
    const Size &size() const { return kLobbySizes[std::get<0>(GetParam())]; }
    bool pad() const { return std::get<1>(GetParam()); }
};

TEST_P(LobbySettingsTooltip, ManualInputDelaysCheckboxStandsAgainstItOrShowsNone) {
    testfs::TempDir dir;
    testfs::link_release_assets(dir.path());
    testfs::write_file(dir.file("game.nds"), std::string(4096, 'g'));
    testfs::write_file(
        dir.file("host.ini"),
        "[descriptor]\ntitle = Netplay Walk\n[settings]\nplayer_name = Ada\n[game]\npath = " + dir.file("game.nds") +
            "\n[netplay]\nmode = 2\nsignin = 2\nconnected = 1\naccount = ada_discord\nin_room = 1\nhost = 1\n"
            "room_size = 4\nspectators = 2|8\nmember = Ada|0|-1|lhr\nmember = Bo|1|48|r|DE|acc-bo\n"
            "member = Cy|2|95|r\nmember = Gus|8|60|rs\nlobby_chat = Bo|well played|acc-bo|m1\n"
            "[run]\ntooltips = 1\nwalk = " + (pad() ? "pad" : "keys") + "\nwalk_size = " + std::to_string(size().w) +
            "x" + std::to_string(size().h) +
            "\n[walk]\nname = delay\nexplore = 0\nwait = Leave Lobby\npress = footer\npress = right until Settings\n"
            "press = activate\nshows = Lobby Settings|MATCHSETTINGS\npress = down\n");
    testfs::EnvChanges env = {{"PATH", "/usr/bin:/bin"}};
    if (size().scale[0]) env.push_back({"JNX_FORCE_SCALE", size().scale});
    const testfs::ProgramResult r = testfs::run_program(
        testfs::under_x_server({test_host_program(dir.path()), dir.path(), dir.file("host.ini")}), dir.path(),
        testfs::window_test_env("wait:1000000", env));
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_EQ(r.out.find(" failed: "), std::string::npos) << r.out;
    const std::string tag = "[test-host] ";
    // The focus went from the server's field down to a square in the dialog.
    const std::string focus = tag + "walk delay focus ";
    const size_t last = r.out.rfind(focus);
    ASSERT_TRUE(last != std::string::npos && last > 0) << r.out;
    const size_t field = r.out.rfind(focus, last - 1);
    ASSERT_NE(field, std::string::npos) << r.out;
    EXPECT_LT(r.out.find(" text wss://lobby.test/fake ", field), last) << r.out;
    Box box{};
    ASSERT_EQ(std::sscanf(r.out.c_str() + last + focus.size(), "%*s in Lobby Settings at %f,%f size %f,%f", &box.x,
                          &box.y, &box.w, &box.h),
              4)
        << r.out;
    EXPECT_EQ(box.w, box.h) << "the checkbox\n" << r.out;
    EXPECT_GT(box.y, 0.0f);
    expect_against_over_nothing(r.out, tag, 1, size().w == 1280);
}

INSTANTIATE_TEST_SUITE_P(SizesAndInputs, LobbySettingsTooltip,
                         ::testing::Combine(::testing::Range(0, int(sizeof kLobbySizes / sizeof kLobbySizes[0])),
                                            ::testing::Bool()),
                         [](const ::testing::TestParamInfo<Case> &info) {
                             const Size &s = kLobbySizes[std::get<0>(info.param)];
                             return std::to_string(s.w) + "_" + std::to_string(s.h) + (s.scale[0] ? "_scale2" : "") +
                                    (std::get<1>(info.param) ? "_pad" : "_keys");
                         });

// The pointer the player has not moved lies where the window opened and
// shrank under it: at 640 x 480 over PLAY, whose tooltip says why the image
// cannot start. Nothing shows until the player moves it; moved onto PLAY,
// PLAY's tooltip shows, off PLAY.
class PointerTooltips : public ::testing::TestWithParam<int> {};

TEST_P(PointerTooltips, ShowOnceThePointerMovesAndNeverOverTheirControl) {
    const Size &s = kSizes[GetParam()];
    const int unit = s.pixels_a_unit();
    PinnedRelease release;
    release.pin_another_digest();
    release.show_window();
    ReportedSteps steps;
    steps.command("size:" + std::to_string(s.w) + "x" + std::to_string(s.h));
    steps.command("wait-ready");
    const int rest = steps.step("wait-ready");
    // PLAY's middle: the footer puts it 24 units from the right edge and 38
    // from the bottom, 210 x 46.
    const int x = s.w - (24 + 105) * unit, y = s.h - (38 + 23) * unit;
    const int moved = steps.step("move:" + std::to_string(x) + "," + std::to_string(y));
    std::vector<std::string> env = {ReportedSteps::report_marks(), "TEST_REPORT_TOOLTIPS=1"};
    if (s.scale[0]) env.push_back(std::string("JNX_FORCE_SCALE=") + s.scale);
    const PinnedRun r = release.run(steps.script, env);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const int rest_frame = reported_mark_frame(r.out, kPinned, rest);
    const int moved_frame = reported_mark_frame(r.out, kPinned, moved);
    ASSERT_GT(rest_frame, 0) << r.out;
    ASSERT_GT(moved_frame, rest_frame) << r.out;
    const std::vector<TooltipState> states = tooltip_states(r.out, kPinned, 1);
    ASSERT_FALSE(states.empty()) << r.out;
    for (const TooltipState &t : states) {
        EXPECT_TRUE(t.frame > rest_frame || t.state == "none") << "frame " << t.frame << ", before any move: "
                                                                << t.state;
    }
    std::string play;
    for (const ReportedControl &c : reported_controls(r.out, kPinned, moved_frame)) {
        if (c.text == "PLAY") {
            play = c.id;
            EXPECT_TRUE(c.x * unit <= x && x <= (c.x + c.w) * unit && c.y * unit <= y && y <= (c.y + c.h) * unit)
                << "the pointer is on PLAY at " << c.x << "," << c.y;
        }
    }
    ASSERT_FALSE(play.empty()) << r.out;
    const std::string shown = states.back().state;
    EXPECT_GT(states.back().frame, rest_frame);
    EXPECT_NE(shown, "none") << "PLAY's tooltip shows once the pointer moved\n" << r.out;
    EXPECT_EQ(shown.find(play), std::string::npos) << "over PLAY: " << shown;
}

INSTANTIATE_TEST_SUITE_P(Sizes, PointerTooltips, ::testing::Range(0, int(sizeof kSizes / sizeof kSizes[0])),
                         [](const ::testing::TestParamInfo<int> &info) {
                             const Size &s = kSizes[info.param];
                             return std::to_string(s.w) + "_" + std::to_string(s.h) + (s.scale[0] ? "_scale2" : "");
                         });

}  // namespace

// The tooltip of the focused control, reached by the keys alone and by a pad
// alone with the pointer parked away, at 640 x 480, 800 x 600 and
// 1600 x 1200 at scale 2: Copy details under the reason of an image that
// fails its check, Renderer in Settings and a package's version box on the
// Mods packages page (the test host's fake provider). Each shows its tooltip
// over no text of any window and no other control, in every frame it shows,
// the first included (the host reports what the tooltip on screen covers
// whenever that changes, tooltip_report.h). The pointer's tooltips show
// only once the player moves it, and never over their own control.
#include <gtest/gtest.h>
#include <unistd.h>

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
const int kPadUp = 11, kPadDown = 12;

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

// Every tooltip shown from the frame on covers nothing, and one is shown in
// the end (the window has a place for it at these sizes).
void expect_shown_over_nothing(const std::string &out, const std::string &tag, int from) {
    const std::vector<TooltipState> states = tooltip_states(out, tag, from);
    ASSERT_FALSE(states.empty()) << out;
    for (const TooltipState &s : states) EXPECT_TRUE(covers_nothing(s.state)) << "frame " << s.frame << ": " << s.state;
    EXPECT_NE(states.back().state, "none") << "the focus's tooltip shows in the end";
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
    expect_shown_over_nothing(r.out, kPinned, 1);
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
    expect_shown_over_nothing(r.out, kPinned, reported_mark_frame(r.out, kPinned, at - 1));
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
    expect_shown_over_nothing(r.out, tag, 1);
}

INSTANTIATE_TEST_SUITE_P(SizesAndInputs, FocusTooltipsCover,
                         ::testing::Combine(::testing::Range(0, int(sizeof kSizes / sizeof kSizes[0])),
                                            ::testing::Bool()),
                         case_name);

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

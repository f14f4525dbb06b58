// The launcher at the window sizes players have, from the smallest it
// allows to a 4K screen at twice the scale: on the dashboard, Settings, the
// controller view and Mods no two controls overlap, no text is cut without
// an ellipsis, and every control of the 1100 x 880 layout is there and
// inside the window (scrolled into view where the page scrolls).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "pinned_release.h"
#include "reported_steps.h"

namespace {

const char kTag[] = "[pinned-host] ";

struct Size {
    int pixel_w, pixel_h;
    const char *scale;  // JNX_FORCE_SCALE, empty for none
    int w, h;           // the window in UI units
};

const Size kReference = {1100, 880, "", 1100, 880};
const Size kSizes[] = {
    {640, 480, "", 640, 480},
    {800, 600, "", 800, 600},
    {1366, 768, "", 1366, 768},
    {3840, 2160, "2", 1920, 1080},
};
// A table's header cell reaches over the table's outer padding.
const float kTableEdge = 8.5f;
const char *const kViews[] = {"dashboard", "settings", "controller", "mods"};

// The marks reported: the page as it opens (mark 2, once the view came to
// rest), then after each move half a page down of every window that
// scrolls, made as the mark before is seen and reported once the page came
// to rest again.
const int kReportMarks[] = {2, 4, 6, 8, 10, 12, 14};
const char kPageDownAt[] = "TEST_PAGE_DOWN_AT=m3,m5,m7,m9,m11,m13";

// The controls seen whole, by id and by label: a page that lays itself out
// anew at another width gives its controls other ids, a narrow one shortens
// labels.
struct Seen {
    std::string out;
    std::map<std::string, std::string> labels;  // id -> label
    std::set<std::string> texts;
};

class WindowSizes : public ::testing::Test {
  protected:
    Seen look(const Size &size, const char *view) {
        std::vector<std::string> env = {ReportedSteps::report_marks(), kPageDownAt};
        if (size.scale[0]) env.push_back(std::string("JNX_FORCE_SCALE=") + size.scale);
        const std::string screen = std::to_string(std::max(size.pixel_w, 1920)) + "x" +
                                   std::to_string(std::max(size.pixel_h, 1200));
        std::string script = "size:" + std::to_string(size.pixel_w) + "x" + std::to_string(size.pixel_h) +
                             ";mark;view:" + view + ";mark";
        for (int i = 0; i < 12; ++i) script += ";mark";
        const PinnedRun r = release.run(script, env, screen);
        const std::string what = std::string(view) + " at " + std::to_string(size.pixel_w) + "x" +
                                 std::to_string(size.pixel_h);
        EXPECT_EQ(r.exit_code, 0) << what << r.err;
        Seen seen;
        seen.out = r.out;
        for (int mark : kReportMarks) {
            const int frame = reported_mark_frame(r.out, kTag, mark);
            const std::string at = what + ", mark " + std::to_string(mark) + ", frame " + std::to_string(frame);
            EXPECT_GT(frame, 0) << at << "\n" << r.out;
            const std::vector<ReportedWindow> windows = reported_windows(r.out, kTag, frame);
            const ReportedWindow *root = reported_named(windows, "##launcher");
            EXPECT_TRUE(root && root->w == float(size.w) && root->h == float(size.h)) << at << "\n" << r.out;
            EXPECT_EQ(reported_past_clip(r.out, kTag, frame), "none") << at;
            EXPECT_EQ(reported_cut_text(r.out, kTag, frame), "none") << at;
            const std::vector<ReportedControl> controls = reported_controls(r.out, kTag, frame);
            EXPECT_FALSE(controls.empty()) << at;
            for (size_t i = 0; i < controls.size(); ++i) {
                const ReportedControl &c = controls[i];
                if (!c.visible()) continue;
                // Inside the window, and not cut at a side by the region
                // that holds it (cut at the top or bottom is scrolling).
                EXPECT_GE(c.shown_x0(), 0.0f) << at << ": " << describe(c);
                EXPECT_GE(c.shown_y0(), 0.0f) << at << ": " << describe(c);
                EXPECT_LE(c.shown_x1(), float(size.w)) << at << ": " << describe(c);
                EXPECT_LE(c.shown_y1(), float(size.h)) << at << ": " << describe(c);
                EXPECT_GE(c.x, c.clip_x0 - kTableEdge) << at << ": cut at the left: " << describe(c);
                EXPECT_LE(c.x + c.w, c.clip_x1 + kTableEdge) << at << ": cut at the right: " << describe(c);
                for (size_t k = i + 1; k < controls.size(); ++k) {
                    const ReportedControl &o = controls[k];
                    if (!o.visible()) continue;
                    const float ow = std::min(c.shown_x1(), o.shown_x1()) - std::max(c.shown_x0(), o.shown_x0());
                    const float oh = std::min(c.shown_y1(), o.shown_y1()) - std::max(c.shown_y0(), o.shown_y0());
                    EXPECT_FALSE(ow > 0.5f && oh > 0.5f) << at << ": " << describe(c) << " overlaps " << describe(o);
                }
                const bool whole = c.y >= c.clip_y0 - 0.5f && c.y + c.h <= c.clip_y1 + 0.5f;
                if (!whole) continue;
                seen.labels[c.id] = c.text;
                if (!c.text.empty()) seen.texts.insert(c.text);
            }
        }
        return seen;
    }

    PinnedRelease release;
};

TEST_F(WindowSizes, EveryControlIsApartWholeAndReachableAtEverySize) {
    for (const char *view : kViews) {
        const Seen reference = look(kReference, view);
        ASSERT_FALSE(reference.labels.empty()) << view << "\n" << reference.out;
        for (const Size &size : kSizes) {
            const Seen seen = look(size, view);
            for (const auto &control : reference.labels) {
                const bool present = seen.labels.count(control.first) || seen.texts.count(control.second);
                EXPECT_TRUE(present) << view << " at " << size.pixel_w << "x" << size.pixel_h << ": the control "
                                     << control.first << " \"" << control.second << "\" of the 1100x880 layout";
            }
        }
    }
}

// A window made smaller than the pages are laid out for stops at 640 x 480
// units, at either scale.
TEST(WindowMinimum, TheWindowStopsAtSixHundredFortyByFourEighty) {
    PinnedRelease release;
    for (const char *scale : {"", "2"}) {
        std::vector<std::string> env = {ReportedSteps::report_marks()};
        if (scale[0]) env.push_back(std::string("JNX_FORCE_SCALE=") + scale);
        const PinnedRun r = release.run("size:320x240;mark", env);
        const std::vector<ReportedWindow> windows = reported_windows(r.out, kTag, reported_mark_frame(r.out, kTag, 1));
        const ReportedWindow *root = reported_named(windows, "##launcher");
        ASSERT_TRUE(root) << r.out;
        EXPECT_EQ(root->w, 640.0f) << scale;
        EXPECT_EQ(root->h, 480.0f) << scale;
    }
}

// Tooltips at the right edge of the window: the disabled PLAY's, which says
// why with the verdict's explanation, and a mod's, whose description is long.
// Each lies inside the window, wrapped where the window ends, over no control
// of the frame (PLAY's) or at least not over the control it explains.
TEST(Tooltips, StayInsideTheWindowAndOffTheControls) {
    PinnedRelease release;
    release.pin_another_digest();
    const struct {
        int w, h;
        const char *view;
        int x, y;           // where the pointer rests
        bool over_nothing;  // covers no control at all
    } cases[] = {
        {1100, 880, "dashboard", 1050, 818, true},
        // The page shows Browse For ROM, the focus, in its middle, and the
        // built-in browser's button at its foot, under PLAY's tall tooltip.
        {640, 480, "dashboard", 600, 418, false},
        {640, 480, "mods", 65, 254, false},  // the first feature (this host lists no packages)
    };
    for (const auto &c : cases) {
        const std::string what = std::string(c.view) + " at " + std::to_string(c.w) + "x" + std::to_string(c.h);
        // The pointer rests there past the tooltip's delay (no frame is
        // drawn meanwhile), then the tooltip shows.
        const PinnedRun r = release.run("size:" + std::to_string(c.w) + "x" + std::to_string(c.h) + ";mark;view:" +
                                            c.view + ";mark;move:" + std::to_string(c.x) + "," +
                                            std::to_string(c.y) + ";mark;rest:300;mark",
                                        {ReportedSteps::report_marks()});
        ASSERT_EQ(r.exit_code, 0) << r.err;
        const int frame = reported_mark_frame(r.out, kTag, 4);
        const ReportedWindow *tip = nullptr;
        const std::vector<ReportedWindow> windows = reported_windows(r.out, kTag, frame);
        for (const ReportedWindow &w : windows)
            if (w.name.compare(0, 10, "##Tooltip_") == 0) tip = &w;
        ASSERT_TRUE(tip) << what << "\n" << r.out;
        EXPECT_GE(tip->x, 0.0f) << what;
        EXPECT_GE(tip->y, 0.0f) << what;
        EXPECT_LE(tip->x + tip->w, float(c.w)) << what;
        EXPECT_LE(tip->y + tip->h, float(c.h)) << what;
        EXPECT_LE(tip->content_w, tip->w + 0.5f) << what << ": the text runs past the tooltip";
        EXPECT_EQ(reported_past_clip(r.out, kTag, frame), "none") << what;
        EXPECT_EQ(reported_cut_text(r.out, kTag, frame), "none") << what;
        const std::string focus = reported_focus(r.out, kTag, frame);
        for (const ReportedControl &k : reported_controls(r.out, kTag, frame)) {
            if (!k.visible()) continue;
            const bool under = k.shown_x0() < tip->x + tip->w && tip->x < k.shown_x1() &&
                               k.shown_y0() < tip->y + tip->h && tip->y < k.shown_y1();
            const bool explained = k.x <= float(c.x) && float(c.x) < k.x + k.w && k.y <= float(c.y) &&
                                   float(c.y) < k.y + k.h;
            if (c.over_nothing || explained || k.id == focus) {
                EXPECT_FALSE(under) << what << ": over " << describe(k);
            }
        }
    }
}

const ReportedWindow *tooltip_of(const std::vector<ReportedWindow> &windows) {
    for (const ReportedWindow &w : windows)
        if (w.name.compare(0, 10, "##Tooltip_") == 0) return &w;
    return nullptr;
}

bool apart(float x0, float y0, float x1, float y1, const ReportedWindow &tip) {
    return x1 <= tip.x || tip.x + tip.w <= x0 || y1 <= tip.y || tip.y + tip.h <= y0;
}

// The footer's controls: those of the root window under the body.
std::vector<ReportedControl> footer_controls(const std::string &out, int frame) {
    std::vector<ReportedControl> footer;
    const std::vector<ReportedWindow> windows = reported_windows(out, kTag, frame);
    const ReportedWindow *body = reported_named(windows, "body");
    if (!body) return footer;
    for (const ReportedControl &c : reported_controls(out, kTag, frame))
        if (c.window == "##launcher" && c.visible() && c.y >= body->y + body->h) footer.push_back(c);
    return footer;
}

// The footer's buttons and switches, with the focus (keyboard) and with the
// mouse on each in turn, at the small window sizes where the footer takes
// more than one row; after a press of DESKTOP ICON, so that the result line
// shows under the rows. Every tooltip lies inside the window, over none of
// the footer's controls (its own included) and not over the band under the
// lowest row, where the result line is.
TEST(FooterTooltips, StandOffEveryFooterControlAndTheResultLine) {
    const struct {
        bool verified;                           // DESKTOP ICON and ADD TO STEAM show
        std::set<std::string> tooltips;          // the controls that show one for the mouse
        std::set<std::string> tooltips_by_keys;  // and for the focus, at 800 x 600
        std::set<std::string> tooltips_by_keys_640;  // at 640 x 480
    } images[] = {
        // At 640 x 480 the switch's row leaves a place against DESKTOP ICON
        // neither above nor at a side, and the result line none below.
        {true, {"DESKTOPICON", "ADDTOSTEAM"}, {"DESKTOPICON", "ADDTOSTEAM"}, {"ADDTOSTEAM"}},
        // PLAY's four lines of why find no place against it that covers no
        // text: the focus shows none (the game panel says why).
        {false, {"PLAY"}, {}, {}},
    };
    for (const auto &image : images) {
        PinnedRelease release;
        if (!image.verified) release.pin_another_digest();
        const std::string desktop = "PALVO_DESKTOP_DIR=" + release.scratch("desktop");
        mkdir(release.scratch("desktop").c_str(), 0755);
        for (const Size &size : {kSizes[1], kSizes[0]}) {
            const std::string what = std::string(image.verified ? "verified" : "unrecognized") + " image at " +
                                     std::to_string(size.w) + "x" + std::to_string(size.h);
            const std::string window = "size:" + std::to_string(size.w) + "x" + std::to_string(size.h);

            // The keyboard: Backspace leads into the footer, the arrows move
            // along and up its rows.
            ReportedSteps keys;
            keys.command(window);
            keys.settle();
            if (image.verified) {
                keys.command("key:BACKSPACE");
                keys.command("key:SPACE");
            }
            for (const char *key : {"BACKSPACE", "RIGHT", "RIGHT", "LEFT", "LEFT", "UP"})
                keys.step(std::string("key:") + key);
            const std::string shortcut = release.scratch("desktop/Quorvel DS.desktop");
            const PinnedRun k = release.run(keys.script, {ReportedSteps::report_marks(), desktop});
            ASSERT_EQ(k.exit_code, 0) << what << k.err;
            EXPECT_EQ(testfs::exists(shortcut), image.verified) << what << ": DESKTOP ICON pressed with the keys";
            std::remove(shortcut.c_str());
            const std::vector<ReportedControl> footer = footer_controls(k.out, reported_mark_frame(k.out, kTag, keys.reported.front()));
            ASSERT_GE(footer.size(), 2u) << what << "\n" << k.out;

            // The mouse on each control of the footer.
            ReportedSteps mouse;
            mouse.command(window);
            mouse.settle();
            for (const ReportedControl &c : footer) {
                if (image.verified && c.text == "DESKTOPICON") {
                    mouse.command("click:" + std::to_string(int(c.x + 20)) + "," + std::to_string(int(c.y + 20)));
                    mouse.settle();
                }
            }
            for (const ReportedControl &c : footer)
                mouse.step("move:" + std::to_string(int(c.x + c.w / 2)) + "," + std::to_string(int(c.y + c.h / 2)));
            const PinnedRun m = release.run(mouse.script, {ReportedSteps::report_marks(), desktop});
            ASSERT_EQ(m.exit_code, 0) << what << m.err;
            EXPECT_EQ(testfs::exists(shortcut), image.verified) << what << ": DESKTOP ICON clicked";
            std::remove(shortcut.c_str());

            for (const bool by_keys : {true, false}) {
                const PinnedRun &r = by_keys ? k : m;
                const ReportedSteps &steps = by_keys ? keys : mouse;
                const std::string how = what + (by_keys ? " with the focus" : " with the mouse");
                std::set<std::string> visited, shown;
                for (size_t i = 0; i < steps.reported.size(); ++i) {
                    const int frame = reported_mark_frame(r.out, kTag, steps.reported[i]);
                    const std::vector<ReportedControl> now = footer_controls(r.out, frame);
                    ASSERT_EQ(now.size(), footer.size()) << how << ", frame " << frame << "\n" << r.out;
                    const std::string focus = reported_focus(r.out, kTag, frame);
                    const ReportedControl *subject = nullptr;
                    for (const ReportedControl &c : now) {
                        if (by_keys ? c.id == focus : c.id == footer[i].id) subject = &c;
                    }
                    if (!subject) continue;  // the focus left the footer
                    visited.insert(subject->id);
                    const std::vector<ReportedWindow> windows = reported_windows(r.out, kTag, frame);
                    const ReportedWindow *tip = tooltip_of(windows);
                    if (!tip) continue;
                    shown.insert(subject->text);
                    const std::string at = how + " on " + describe(*subject) + ", frame " + std::to_string(frame);
                    EXPECT_GE(tip->x, 0.0f) << at;
                    EXPECT_GE(tip->y, 0.0f) << at;
                    EXPECT_LE(tip->x + tip->w, float(size.w)) << at;
                    EXPECT_LE(tip->y + tip->h, float(size.h)) << at;
                    float lowest = 0.0f;
                    for (const ReportedControl &c : now) {
                        EXPECT_TRUE(apart(c.shown_x0(), c.shown_y0(), c.shown_x1(), c.shown_y1(), *tip))
                            << at << ": the tooltip covers " << describe(c);
                        lowest = std::max(lowest, c.y + c.h);
                    }
                    EXPECT_TRUE(apart(0.0f, lowest, float(size.w), float(size.h), *tip))
                        << at << ": the tooltip covers the result line's band from y " << lowest;
                }
                EXPECT_EQ(visited.size(), footer.size()) << how << ": not every control was reached";
                EXPECT_EQ(shown, !by_keys           ? image.tooltips
                                 : size.w == 640 ? image.tooltips_by_keys_640
                                                 : image.tooltips_by_keys)
                    << how;
            }
        }
    }
}

// At the smallest size, the tooltip of the focused control keeps clear of
// that control and of the controls the next move down and up reach from
// it: Copy details over Browse For ROM on an image that fails its check,
// Renderer, a mod's switch, DESKTOP ICON and ADD TO STEAM. Each is reached
// as a player gets there (a click on the header's button, then the keys);
// then Up, Down back and Down again show where those moves go. Where no
// place against the control covers nothing, no tooltip shows.
TEST(FocusTooltips, KeepClearOfTheFocusAndTheNextMoveUpAndDown) {
    const struct {
        const char *what;
        bool verified;
        std::vector<std::string> route;  // commands to the control
        bool shown;
    } cases[] = {
        {"Copy details, above Browse For ROM", false, {"wait-ready", "key:Up"}, true},
        {"Renderer", true, {"click:445,47", "mark", "key:Down"}, false},
        {"a mod's switch", true, {"click:561,47", "mark", "key:Down", "key:Down"}, false},
        {"DESKTOP ICON", true, {"key:BACKSPACE"}, false},
        {"ADD TO STEAM", true, {"key:BACKSPACE", "key:Right"}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        PinnedRelease release;
        if (!c.verified) release.pin_another_digest();
        ReportedSteps steps;
        steps.step("size:640x480");
        for (const std::string &command : c.route) {
            if (command == "mark") steps.settle();
            else steps.command(command);
        }
        steps.command("rest:300");  // a tooltip shows once its control has had the focus a moment
        const int at = steps.mark();
        const int up = steps.step("key:Up");
        steps.step("key:Down");
        const int down = steps.step("key:Down");
        const PinnedRun r = release.run(steps.script, {ReportedSteps::report_marks()});
        ASSERT_EQ(r.exit_code, 0) << r.err;
        const int frame = reported_mark_frame(r.out, kTag, at);
        const std::string focus = reported_focus(r.out, kTag, frame);
        const std::vector<ReportedWindow> windows = reported_windows(r.out, kTag, frame);
        const ReportedWindow *tip = tooltip_of(windows);
        if (!c.shown) {
            EXPECT_FALSE(tip) << "no place against the focused control\n" << r.out;
            continue;
        }
        ASSERT_TRUE(tip) << "a tooltip for the focused control\n" << r.out;
        std::set<std::string> kept = {focus};
        for (const int mark : {down, up}) kept.insert(reported_focus(r.out, kTag, reported_mark_frame(r.out, kTag, mark)));
        int found = 0;
        for (const ReportedControl &k : reported_controls(r.out, kTag, frame)) {
            if (!kept.count(k.id) || !k.visible()) continue;
            ++found;
            EXPECT_TRUE(apart(k.shown_x0(), k.shown_y0(), k.shown_x1(), k.shown_y1(), *tip))
                << "the tooltip covers " << describe(k) << (k.id == focus ? ", the focus" : ", where a move goes");
        }
        EXPECT_GE(found, 2) << "the focus and a control a move reaches";
    }
}

}  // namespace

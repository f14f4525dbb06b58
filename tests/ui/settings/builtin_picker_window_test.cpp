// The built-in browser in a real window, opened from the dashboard's
// "Browse For ROM (built-in)": at the smallest window the launcher allows,
// at either scale and after the window shrank under it, all it shows lies
// inside the window; a folder entered by keys, by the pad or by the mouse
// leaves the focus on its first entry, and Down goes on to the second.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "pinned_release.h"
#include "png_probe.h"
#include "reported_steps.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

const char kTag[] = "[pinned-host] ";
const char kModal[] = "##builtin_picker_modal";

// The browser's controls of a reported frame: its own (the folder field, Up,
// Home, the name field and the two buttons) and the rows of its list.
struct BrowserControls {
    std::vector<ReportedControl> own, rows;
};

BrowserControls browser_controls(const std::string &out, int frame) {
    BrowserControls b;
    for (const ReportedControl &c : reported_controls(out, kTag, frame)) {
        if (c.window == kModal) b.own.push_back(c);
        if (c.window.compare(0, sizeof kModal, std::string(kModal) + "/") == 0 &&
            c.window.find("/##builtin_picker_entries") != std::string::npos) {
            b.rows.push_back(c);
        }
    }
    return b;
}

// The report gives the characters drawn inside a control, those of the
// window under the browser included: the control's own come last.
bool shows(const std::string &drawn, const std::string &text) {
    return drawn.size() >= text.size() && drawn.compare(drawn.size() - text.size(), text.size(), text) == 0;
}

// The browser's own controls, in the order it draws them, and their names.
enum Own { kFolderField, kUp, kHome, kNameField, kAction, kCancel, kOwnCount };
const char *const kOwn[kOwnCount] = {"folder field", "Up", "Home", "name field", "Use selected file", "Cancel"};

long rgb(const JnxColor &c) { return png_rgb(c.r, c.g, c.b); }

// The window size in pixels the browser is opened at, the size the window
// is then given (none: it stays), the scale, and the window in UI units.
struct Fit {
    const char *what;
    const char *open;
    const char *way;   // to the browser's button
    const char *size;  // "" when it stays
    int scale;
    float w, h;
};

// From PLAY, the dashboard's focus at start, to the game panel's "Browse
// For ROM (built-in)" and pressed, by the arrow keys of the way (U up, L
// left): in a 640 x 480 window two moves up, by "Skip launcher on boot"; in
// 1100 x 880, where the panel is the left column and PLAY lies under the
// right one, left along the footer to that checkbox, then up.
const char kWaySmall[] = "UU", kWayLarge[] = "LLLU";

void open_browser(ReportedSteps *s, const char *size, const char *way) {
    s->step(std::string("size:") + size);
    for (const char *c = way; *c; ++c) s->command(*c == 'U' ? "key:Up" : "key:Left");
    s->step("key:Return");
}

TEST(BuiltinBrowserWindow, FitsTheSmallestWindowAtEitherScaleAndAfterAResize) {
    const Fit fits[] = {
        {"640x480", "640x480", kWaySmall, "", 1, 640, 480},
        {"1280x960 at scale 2", "1280x960", kWaySmall, "", 2, 640, 480},
        {"opened at 1100x880, then 640x480", "1100x880", kWayLarge, "640x480", 1, 640, 480},
    };
    LauncherTheme theme;
    launcher_theme_for_game(&theme, "nds");
    for (const Fit &fit : fits) {
        PinnedRelease release;
        ReportedSteps s;
        open_browser(&s, fit.open, fit.way);
        if (fit.size[0]) s.step(std::string("size:") + fit.size);
        // Reported once the shot's frame is at rest, with nothing changed
        // between.
        const std::string shot = release.scratch("browser.png");
        const int mark = s.step("shot:" + shot);
        std::vector<std::string> env = {ReportedSteps::report_marks()};
        if (fit.scale != 1) env.push_back("JNX_FORCE_SCALE=" + std::to_string(fit.scale));
        const PinnedRun r = release.run(s.script, env);
        ASSERT_EQ(r.exit_code, 0) << fit.what << r.err;
        const int frame = reported_mark_frame(r.out, kTag, mark);

        const std::vector<ReportedWindow> windows = reported_windows(r.out, kTag, frame);
        const ReportedWindow *root = reported_named(windows, "##launcher");
        ASSERT_TRUE(root && root->w == fit.w && root->h == fit.h) << fit.what << "\n" << r.out;
        const ReportedWindow *modal = reported_named(windows, kModal);
        ASSERT_TRUE(modal) << fit.what << ": the browser did not open\n" << r.out;
        EXPECT_GE(modal->x, 0.0f) << fit.what;
        EXPECT_GE(modal->y, 0.0f) << fit.what;
        EXPECT_LE(modal->x + modal->w, fit.w) << fit.what;
        EXPECT_LE(modal->y + modal->h, fit.h) << fit.what;
        EXPECT_EQ(reported_past_clip(r.out, kTag, frame), "none") << fit.what;
        EXPECT_EQ(reported_cut_text(r.out, kTag, frame), "none") << fit.what;

        // Folder field, Up, Home, the name field and both buttons, then the
        // rows of the start folder (the release's: assets and the image),
        // each whole, inside the window and shown by the region that holds it.
        const BrowserControls b = browser_controls(r.out, frame);
        ASSERT_EQ(b.own.size(), size_t(kOwnCount)) << fit.what << "\n" << r.out;
        ASSERT_EQ(b.rows.size(), 2u) << fit.what << "\n" << r.out;
        std::vector<ReportedControl> all = b.own;
        all.insert(all.end(), b.rows.begin(), b.rows.end());
        for (const ReportedControl &c : all) {
            EXPECT_GE(c.x, 0.0f) << fit.what << ": " << describe(c);
            EXPECT_GE(c.y, 0.0f) << fit.what << ": " << describe(c);
            EXPECT_LE(c.x + c.w, fit.w) << fit.what << ": " << describe(c);
            EXPECT_LE(c.y + c.h, fit.h) << fit.what << ": " << describe(c);
            EXPECT_TRUE(c.x >= c.clip_x0 - 0.5f && c.y >= c.clip_y0 - 0.5f && c.x + c.w <= c.clip_x1 + 0.5f &&
                        c.y + c.h <= c.clip_y1 + 0.5f)
                << fit.what << ": cut by its region: " << describe(c);
        }
        EXPECT_TRUE(shows(b.own[kUp].text, "Up") && shows(b.own[kHome].text, "Home") &&
                    shows(b.own[kAction].text, "Useselectedfile") && shows(b.own[kCancel].text, "Cancel"))
            << fit.what << "\n" << r.out;
        EXPECT_TRUE(shows(b.rows[0].text, "[Folder]assets") && shows(b.rows[1].text, "QuorvelDS.nds")) << fit.what;

        // On the screen: the title in the accent colour above the folder
        // field, the label "File" left of the name field and the two
        // buttons, in the window's pixels.
        PngImage png;
        ASSERT_TRUE(png.load(shot)) << fit.what;
        ASSERT_EQ(png.width, int(fit.w) * fit.scale) << fit.what;
        const int k = fit.scale;
        auto count = [&](const JnxColor &color, int tolerance, float x0, float y0, float x1, float y1) {
            return png_count_near(shot, rgb(color), tolerance, int(x0) * k, int(y0) * k, int(x1) * k, int(y1) * k);
        };
        const ReportedControl &folder = b.own[kFolderField], &name = b.own[kNameField];
        EXPECT_GT(count(theme.accent, 40, modal->x, modal->y, modal->x + modal->w, folder.y), 30 * k * k)
            << fit.what << ": the title";
        EXPECT_GT(count(theme.text, 60, modal->x, name.y, name.x, name.y + name.h), 20 * k * k)
            << fit.what << ": the label File";
        for (const ReportedControl *button : {&b.own[kAction], &b.own[kCancel]}) {
            const ReportedControl &c = *button;
            EXPECT_GT(count(theme.control, 6, c.x, c.y, c.x + c.w, c.y + c.h), long(c.w * c.h * 0.4f * k * k))
                << fit.what << ": " << describe(c);
        }
    }
}

// Folders for Home (HOME is the run's scratch folder): Alpha holds a folder
// that lists nothing and two images; Beta, nothing. The hidden folder and
// image are left out of the list.
class BrowserFocus : public ::testing::Test {
  protected:
    void SetUp() override {
        mkdir(release.scratch(".config").c_str(), 0755);
        testfs::write_file(release.scratch(".a.nds"), "x");
        mkdir(release.scratch("Alpha").c_str(), 0755);
        mkdir(release.scratch("Beta").c_str(), 0755);
        mkdir(release.scratch("Alpha/Inner").c_str(), 0755);
        testfs::write_file(release.scratch("Alpha/a.nds"), "x");
        testfs::write_file(release.scratch("Alpha/b.nds"), "x");
    }

    // The focus as a step's mark was reported: "row N" for a row of the list,
    // the name of a control of the browser (kOwn), else the focus as
    // reported.
    std::string focus(const PinnedRun &r, int mark) const {
        const int frame = reported_mark_frame(r.out, kTag, mark);
        const std::string id = reported_focus(r.out, kTag, frame);
        const BrowserControls b = browser_controls(r.out, frame);
        for (size_t i = 0; i < b.rows.size(); ++i)
            if (b.rows[i].id == id) return "row " + std::to_string(i);
        for (size_t i = 0; i < b.own.size() && i < size_t(kOwnCount); ++i)
            if (b.own[i].id == id) return kOwn[i];
        return id;
    }

    // Whether the list as a step's mark was reported starts with the entry;
    // for an empty text, whether it lists nothing.
    static bool first_row_is(const PinnedRun &r, int mark, const std::string &entry) {
        const BrowserControls b = browser_controls(r.out, reported_mark_frame(r.out, kTag, mark));
        return entry.empty() ? b.rows.empty() : !b.rows.empty() && shows(b.rows[0].text, entry);
    }

    PinnedRelease release;
};

// By keys in a 1100 x 880 window: a folder row pressed by Enter, Up and Home
// pressed by Space, a folder typed into the folder field, and a folder that
// lists nothing, which leaves the focus on Up.
TEST_F(BrowserFocus, EnteringAFolderByKeysFocusesItsFirstEntry) {
    ReportedSteps s;
    open_browser(&s, "1100x880", kWayLarge);
    struct Expect {
        int mark;
        const char *focus;
        const char *what;
    };
    std::vector<Expect> expected;
    // A move is reported once it has come to rest; a press that opens a
    // folder, once the new list has settled.
    auto step = [&](const std::string &command, const char *focus, const char *what) {
        const int mark = s.step(command);
        expected.push_back({mark, focus, what});
        return mark;
    };
    step("key:Up", "row 1", "the last row, from the name field");
    step("key:Up", "row 0", "the assets folder");
    const int assets = step("key:Return", "row 0", "assets entered by Enter");
    step("key:Down", "row 1", "Down from the first entry");
    step("key:Up", "row 0", "back up");
    step("key:Up", "Up", "Up");
    const int up = step("key:Space", "row 0", "Up pressed");
    step("key:Down", "row 1", "Down after Up");
    step("key:Up", "row 0", "back up");
    step("key:Up", "Up", "Up");
    step("key:Right", "Home", "Home");
    const int home = step("key:Space", "row 0", "Home pressed");
    step("key:Down", "row 1", "Down after Home");
    step("key:Up", "row 0", "back up");
    step("key:Up", "Up", "Up");
    step("key:Up", "folder field", "the folder field");
    step("key:Return", "folder field", "the folder field taking text, all of it selected");
    s.command("text:" + release.scratch("Alpha"));
    const int typed = step("key:Return", "row 0", "Alpha typed and entered");
    step("key:Down", "row 1", "Down after the folder field");
    step("key:Up", "row 0", "back up");
    const int empty = step("key:Return", "Up", "Inner, which lists nothing, entered");
    const PinnedRun r = release.run(s.script, {ReportedSteps::report_marks()});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    for (const Expect &e : expected) EXPECT_EQ(focus(r, e.mark), e.focus) << e.what << ", mark " << e.mark;
    EXPECT_TRUE(first_row_is(r, assets, "[Folder]fonts"));
    EXPECT_TRUE(first_row_is(r, up, "[Folder]assets"));
    EXPECT_TRUE(first_row_is(r, home, "[Folder]Alpha"));
    EXPECT_TRUE(first_row_is(r, typed, "[Folder]Inner"));
    EXPECT_TRUE(first_row_is(r, empty, ""));
}

// By the pad, a folder row pressed by A; by the mouse, Up and a folder row
// clicked: the focus ring stays off, and the first Down goes from the
// first entry to the second.
TEST_F(BrowserFocus, EnteringAFolderByPadOrMouseLeavesTheFocusOnItsFirstEntry) {
    ReportedSteps s;
    s.command("size:1100x880");
    s.step("padattach");
    // The d-pad the way of kWayLarge, then A.
    for (const char *c = kWayLarge; *c; ++c) s.command(*c == 'U' ? "padbutton:11" : "padbutton:13");
    s.step("padbutton:0");
    const int last = s.step("padbutton:11");
    const int assets = s.step("padbutton:11");
    const int entered = s.step("padbutton:0");
    const int down = s.step("padbutton:12");
    // The 1100 x 880 window's Up button and first row.
    const int clicked_up = s.step("click:254,304");
    const int down_after_up = s.step("key:Down");
    const int clicked_row = s.step("click:300,360");
    const int down_after_row = s.step("key:Down");
    const PinnedRun r = release.run(s.script, {ReportedSteps::report_marks()});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(focus(r, last), "row 1") << "the last row, from the name field";
    EXPECT_EQ(focus(r, assets), "row 0");
    EXPECT_TRUE(first_row_is(r, assets, "[Folder]assets")) << r.out;
    EXPECT_EQ(focus(r, entered), "row 0") << "assets entered by A";
    EXPECT_TRUE(first_row_is(r, entered, "[Folder]fonts"));
    EXPECT_EQ(focus(r, down), "row 1");
    EXPECT_EQ(reported_focus(r.out, kTag, reported_mark_frame(r.out, kTag, clicked_up)), "none") << "the focus ring shows after a click";
    EXPECT_TRUE(first_row_is(r, clicked_up, "[Folder]assets"));
    EXPECT_EQ(focus(r, down_after_up), "row 1");
    EXPECT_EQ(reported_focus(r.out, kTag, reported_mark_frame(r.out, kTag, clicked_row)), "none") << "the focus ring shows after a click";
    EXPECT_TRUE(first_row_is(r, clicked_row, "[Folder]fonts"));
    EXPECT_EQ(focus(r, down_after_row), "row 1");
}

}  // namespace

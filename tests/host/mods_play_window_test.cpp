// Play with this build's host in a real window under a virtual X server: the
// host's mod choices are committed to qvds_mods.ini before the runtime
// starts, and a commit that cannot be saved stops the launch with the
// provider's text; a focus on the text of a feature's details stays there
// through resizes, and a press there switches nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "nav_report.h"
#include "pinned_window.h"
#include "png_probe.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

using namespace pinned_window;

// Where the footer puts PLAY in the 1100 x 880 window.
const char kClickPlay[] = "click:970,818";

class ModsPlayWindow : public PinnedWindow {
  protected:
    ModsPlayWindow() : PinnedWindow(true, true) {}

    void SetUp() override {
        PinnedWindow::SetUp();
        verified_image();
    }

    // Runs the launcher; unprivileged, it runs as a user whom file
    // permissions bind (tests run as root, whom they do not), and the runtime
    // records into records_.
    testfs::ProgramResult run(const std::string &script, bool unprivileged = false) {
        std::vector<std::string> command;
        if (unprivileged && geteuid() == 0)
            command = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
        command.push_back(exe_);
        script_ = script;
        const Env env = testfs::window_test_env(
            script_.c_str(), {{"QVDS_PINNED_SHA1", sha1_},
                              {"PALVO_NETPLAY_LAUNCH", nullptr},
                              {"RUNNER_RECORD_DIR", unprivileged ? records_.path().c_str() : nullptr}});
        return testfs::run_program(testfs::under_x_server(command), release_.path(), env);
    }

    testfs::TempDir records_;
};

// The columns in a band of rows whose pixels are near the colour.
std::pair<int, int> span_of(const PngImage &png, long color, int y0, int y1) {
    int first = -1, last = -1;
    for (int y = y0; y <= y1; ++y) {
        for (int x = 0; x < png.width; ++x) {
            if (!png_near(png.at(x, y), color, 12)) continue;
            if (first < 0 || x < first) first = x;
            if (x > last) last = x;
        }
    }
    return {first, last};
}

TEST_F(ModsPlayWindow, PlayCommitsTheModsBeforeTheRuntimeStarts) {
    testfs::write_file(release_.file("qvds_mods.ini"), "diagnostics=0\nstray line\n");
    const testfs::ProgramResult r = run(std::string("mark;") + kClickPlay + ";wait:1000");
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("[pinned-host] window result 0"), std::string::npos) << r.out << r.err;
    const testfs::RunnerRecord record = release_.wait_record();
    ASSERT_TRUE(record.present) << r.err;
    const std::string committed = "adaptive_widescreen=1\ndiagnostics=0\n";
    EXPECT_EQ(testfs::read_file(release_.file("runner-saw-qvds_mods.ini")), committed);
    EXPECT_EQ(testfs::read_file(release_.file("qvds_mods.ini")), committed);
    size_t at = 0;
    while (at < record.args.size() && record.args[at] != "--diagnostics") ++at;
    ASSERT_LT(at + 1, record.args.size());
    EXPECT_EQ(record.args[at + 1], "off");
}

// The runtime's value after a switch of its command line.
std::string arg_after(const testfs::RunnerRecord &record, const std::string &name) {
    for (size_t i = 0; i + 1 < record.args.size(); ++i)
        if (record.args[i] == name) return record.args[i + 1];
    return "(missing)";
}

// Pixels of the check mark's colour in a 34-unit box at (x, y).
int ticks_in(const PngImage &png, int x, int y) {
    LauncherTheme theme;
    launcher_theme_for_game(&theme, "nds");
    const long mark = png_rgb(theme.accent.r, theme.accent.g, theme.accent.b);
    int n = 0;
    for (int dy = 0; dy < 34; ++dy)
        for (int dx = 0; dx < 34; ++dx) n += png_near(png.at(x + dx, y + dy), mark, 40) ? 1 : 0;
    return n;
}

// The two features' check boxes in the features list, diagnostics first
// (its category sorts first).
// The two features' boxes on the Mods view (this host lists no packages, so
// the view opens straight on its features).
const char kClickDiagnostics[] = "click:65,254";
const char kClickWidescreen[] = "click:65,356";

TEST_F(ModsPlayWindow, BothModsSwitchedOffReachTheRuntimeAndStayOffAtTheNextStart) {
    const std::string on = release_.file("on.png"), off = release_.file("off.png"), again = release_.file("again.png");
    testfs::ProgramResult r = run("view:mods;mark;shot:" + on + ";" + kClickDiagnostics + ";mark;" +
                                  kClickWidescreen + ";mark;shot:" + off + ";" + kClickPlay + ";wait:1000");
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("[pinned-host] window result 0"), std::string::npos) << r.out << r.err;
    const testfs::RunnerRecord record = release_.wait_record();
    ASSERT_TRUE(record.present) << r.err;
    EXPECT_EQ(arg_after(record, "--diagnostics"), "off");
    EXPECT_EQ(arg_after(record, "--adaptive-widescreen"), "none");
    EXPECT_EQ(testfs::read_file(release_.file("qvds_mods.ini")), "adaptive_widescreen=0\ndiagnostics=0\n");

    release_.clear_record();
    r = run("view:mods;mark;shot:" + again);
    EXPECT_NE(r.out.find("[pinned-host] window result 1"), std::string::npos) << r.out << r.err;
    PngImage shot_on, shot_off, shot_again;
    ASSERT_TRUE(shot_on.load(on) && shot_off.load(off) && shot_again.load(again));
    for (const int y : {238, 340}) {
        EXPECT_GT(ticks_in(shot_on, 48, y), 40) << y;
        EXPECT_EQ(ticks_in(shot_off, 48, y), 0) << y;
        EXPECT_EQ(ticks_in(shot_again, 48, y), 0) << y;
    }
}

// A mod switched off by keys on the Mods view, and the window closed without
// Play (the script ends): qvds_mods.ini holds the switch, and the next start
// shows it off.
TEST_F(ModsPlayWindow, ASwitchIsKeptWhenTheWindowClosesWithoutPlay) {
    const std::string off = release_.file("off.png"), again = release_.file("again.png");
    // From PLAY up to the header's Mods button and in; down to "Gameplay
    // Diagnostics", the first feature, and Space.
    testfs::ProgramResult r = run("mark;key:Up;key:Up;key:Up;key:Up;key:Up;key:Right;key:Return;mark;"
                                  "key:Down;key:Down;key:Space;mark;shot:" + off);
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("[pinned-host] window result 1"), std::string::npos) << r.out << r.err;
    EXPECT_FALSE(release_.wait_record(300).present);
    EXPECT_EQ(file("qvds_mods.ini"), "adaptive_widescreen=1\ndiagnostics=0\n");

    r = run("view:mods;mark;shot:" + again);
    EXPECT_NE(r.out.find("[pinned-host] window result 1"), std::string::npos) << r.out << r.err;
    EXPECT_EQ(file("qvds_mods.ini"), "adaptive_widescreen=1\ndiagnostics=0\n");
    PngImage shot_off, shot_again;
    ASSERT_TRUE(shot_off.load(off) && shot_again.load(again));
    for (const PngImage *shot : {&shot_off, &shot_again}) {
        EXPECT_EQ(ticks_in(*shot, 48, 238), 0) << "Gameplay Diagnostics is off";
        EXPECT_GT(ticks_in(*shot, 48, 340), 40) << "Adaptive Widescreen is on";
    }
}

TEST_F(ModsPlayWindow, AModSettingsFileThatCannotBeWrittenStopsTheLaunch) {
    ASSERT_EQ(mkdir(release_.file("qvds_mods.ini").c_str(), 0755), 0);
    const std::string before = release_.file("before.png"), after = release_.file("after.png");
    const testfs::ProgramResult r =
        run("view:mods;mark;shot:" + before + ";" + kClickPlay + ";mark;shot:" + after);
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("[pinned-host] window result 1"), std::string::npos) << r.out << r.err;
    EXPECT_FALSE(release_.wait_record(300).present);
    const std::string message = "Could not save QVDS mod settings: " + release_.file("qvds_mods.ini") +
                                " could not be read (Is a directory), so it is left as it is.";
    EXPECT_NE(r.err.find("[launcher] " + message + "\n"), std::string::npos) << r.err;

    // The status line appears in the warn colour above the features, one
    // line that stays inside the window.
    LauncherTheme theme;
    launcher_theme_for_game(&theme, "nds");
    const long warn = png_rgb(theme.warn.r, theme.warn.g, theme.warn.b);
    PngImage shot_before, shot_after;
    ASSERT_TRUE(shot_before.load(before));
    ASSERT_TRUE(shot_after.load(after));
    EXPECT_EQ(span_of(shot_before, warn, 140, 172).first, -1);
    const std::pair<int, int> span = span_of(shot_after, warn, 140, 172);
    EXPECT_GE(span.first, 20);
    EXPECT_LE(span.first, 30);
    EXPECT_GE(span.second, 600);
    EXPECT_LE(span.second, 1076);
}

// A release the player cannot write to (unpacked by another user, a full
// disk): Play needs no write while the mod file already holds the choices; a
// choice that must be written and cannot be stops the launch, naming the file
// and the reason.
TEST_F(ModsPlayWindow, AFolderThatCannotBeWrittenStopsOnlyANeededWrite) {
    const std::string mods = release_.file("qvds_mods.ini"), kept = "adaptive_widescreen=1\ndiagnostics=0\n";
    // The keyboard file is there from an earlier start: a folder without it
    // would say first that the bindings cannot be saved.
    ASSERT_EQ(run("mark").exit_code, 0);
    testfs::write_file(mods, kept);
    ASSERT_EQ(chmod(release_.path().c_str(), 0555), 0);
    testfs::ProgramResult r = run(std::string("mark;") + kClickPlay + ";wait:1000", true);
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("[pinned-host] window result 0"), std::string::npos) << r.out << r.err;
    const testfs::RunnerRecord record = release_.wait_record(20000, records_.path());
    ASSERT_TRUE(record.present) << r.err;
    EXPECT_EQ(record.cwd, release_.path());
    EXPECT_EQ(testfs::read_file(mods), kept);

    // The file lacks a line the launcher writes: the write is needed.
    ASSERT_EQ(chmod(release_.path().c_str(), 0755), 0);
    testfs::write_file(mods, "diagnostics=0\n");
    ASSERT_EQ(chmod(release_.path().c_str(), 0555), 0);
    std::remove(records_.file("runner-record.txt").c_str());
    const std::string shot = records_.file("refused.png");
    r = run("view:mods;mark;" + std::string(kClickPlay) + ";mark;shot:" + shot, true);
    ASSERT_EQ(chmod(release_.path().c_str(), 0755), 0);
    EXPECT_NE(r.out.find("[pinned-host] window result 1"), std::string::npos) << r.out << r.err;
    EXPECT_FALSE(release_.wait_record(300, records_.path()).present);
    EXPECT_NE(r.err.find("[launcher] Could not save QVDS mod settings to " + mods + ": Permission denied.\n"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(testfs::read_file(mods), "diagnostics=0\n");
    PngImage png;
    ASSERT_TRUE(png.load(shot));
    LauncherTheme theme;
    launcher_theme_for_game(&theme, "nds");
    EXPECT_GE(span_of(png, png_rgb(theme.warn.r, theme.warn.g, theme.warn.b), 140, 172).second, 400)
        << "the status line in the warn colour";
}

// The focus on the text of a feature's details at 640 x 480, where the
// details scroll and their text takes the focus part by part: by keys Tab
// five times from Disable all, by pad Down, Down, Right, Right. The window
// is then resized straight to each other size and back, the text wrapping
// anew (unwrapped whole where the details hold it all): the focus stays on
// the part it was on, and Enter or A there switches no feature.
TEST_F(ModsPlayWindow, AFocusOnTheDetailsTextStaysThroughResizesAndItsPressSwitchesNothing) {
    const char *const kSizes[] = {"800x600", "640x480", "1280x960", "641x481", "1920x1200", "640x480"};
    for (const bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "pad" : "keys");
        const std::string mods = "adaptive_widescreen=1\ndiagnostics=1\n";
        testfs::write_file(release_.file("qvds_mods.ini"), mods);
        std::string script = std::string(pad ? "padattach;" : "") + "size:640x480;mark;view:mods;mark;";
        // From PLAY up to the search field and left to Disable all.
        const char *up = pad ? "padbutton:11;" : "key:Up;";
        script += std::string(up) + up + (pad ? "padbutton:13;" : "key:Left;") + "mark;";
        script += pad ? "padbutton:12;padbutton:12;padbutton:14;padbutton:14;"
                      : "key:Tab;key:Tab;key:Tab;key:Tab;key:Tab;";
        const std::string before = release_.file("text.png");
        script += "mark;shot:" + before + ";";
        std::vector<std::string> resized, pressed;
        for (const char *size : kSizes) {
            resized.push_back(release_.file(std::string("resized-") + size + ".png"));
            pressed.push_back(release_.file(std::string("pressed-") + size + ".png"));
            script += std::string("size:") + size + ";mark;shot:" + resized.back() + ";" +
                      (pad ? "padbutton:0" : "key:Return") + ";mark;shot:" + pressed.back() + ";";
        }
        ASSERT_LT(script.size(), 2048u) << "the UI script holds no more";
        ASSERT_LT(std::count(script.begin(), script.end(), ';'), 64) << "the UI script holds no more";
        const testfs::ProgramResult r =
            run_window(script, {{"QVDS_PINNED_SHA1", sha1_}, {"PALVO_NETPLAY_LAUNCH", nullptr}, {"QVDS_TEST_NAV", "1"}});
        ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
        const ReportedNav text = reported_nav_before(r.err, "[pinned-host] ", "shot -> " + before);
        std::string navs;
        for (const ReportedNav &n : reported_navs(r.err, "[pinned-host] "))
            navs += n.id + " in " + n.window + (n.ring ? "\n" : " ring off\n");
        ASSERT_NE(text.window.find("##mod_feature_detail"), std::string::npos) << text.window << "\n" << navs;
        for (size_t i = 0; i < resized.size(); ++i) {
            SCOPED_TRACE(kSizes[i]);
            for (const std::string &shot : {resized[i], pressed[i]}) {
                const ReportedNav at = reported_nav_before(r.err, "[pinned-host] ", "shot -> " + shot);
                EXPECT_EQ(at.id, text.id) << at.window << " at " << at.x << "," << at.y << "\nthe focus went:\n" << navs;
                EXPECT_NE(at.window.find("##mod_feature_detail"), std::string::npos) << at.window;
                EXPECT_TRUE(at.ring);
            }
        }
        EXPECT_EQ(file("qvds_mods.ini"), mods);
    }
}

}  // namespace

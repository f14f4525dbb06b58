// The root window as a player sees it: the launcher in a real window under a
// virtual X server, driven by its UI script, checked through what the test
// host reports and through screenshots probed at the places the layout puts
// things.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "png_probe.h"
#include "release_assets.h"
#include "run_program.h"
#include "ui/shell/theme/launcher_theme.h"
#include "test_host_program.h"
#include "x_server.h"

namespace {

using Env = std::vector<std::pair<std::string, const char *>>;

LauncherTheme theme_of(const char *key) {
    LauncherTheme t;
    launcher_theme_for_game(&t, key);
    return t;
}

long rgb(const JnxColor &c) { return png_rgb(c.r, c.g, c.b); }

// The flat background below the top glow: background2 at 0.42 of the
// height, fading to background at the bottom.
long flat_background_at(const LauncherTheme &t, int y, int height) {
    const float split = 0.42f * float(height);
    const JnxColor &a = float(y) < split ? t.background : t.background2;
    const JnxColor &b = float(y) < split ? t.background2 : t.background;
    const float f = float(y) < split ? float(y) / split : (float(y) - split) / (float(height) - split);
    return png_rgb(a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f);
}

class ShellWindow : public ::testing::Test {
protected:
    void SetUp() override {
        testfs::link_release_fonts(dir_.path());
    }

    std::string shot(const std::string &name) const { return dir_.file(name); }

    // Runs the test host hidden under its own X server with the script, its
    // game a Nintendo DS one unless the host file lines say otherwise.
    testfs::ProgramResult run(const std::string &script, const std::string &lines = "") {
        const std::string host_file = dir_.file("host.ini");
        testfs::write_file(host_file, "[descriptor]\ntitle = Shell Test\n" + lines);
        const std::vector<std::string> argv =
            testfs::under_x_server({test_host_program(dir_.path()), dir_.path(), host_file});
        script_ = script;
        return testfs::run_program(argv, dir_.path(), testfs::window_test_env(script_.c_str()));
    }

    testfs::TempDir dir_;
    std::string script_;
};

// Buttons of the dashboard header for a host with mods, assist tools and
// credits: four 110 x 34 buttons 6 apart, the last ending at the content
// edge 1076 (1100 less 24 of padding), their top 6 below the padding.
const int kTop = 30, kRowY = 47;
const int kButtonX[4] = {618, 734, 850, 966};

TEST_F(ShellWindow, HeaderButtonsSitAtTheRightEdgeAndOpenTheirViews) {
    const std::string before = shot("dashboard.png"), settings = shot("settings.png");
    const std::string script = "mark;shot:" + before + ";click:673,47;mark;shot:" + settings +
                               ";click:1021,47;mark;click:905,47;mark;click:1021,47;mark;click:1021,47;mark;"
                               "click:1021,47;mark";
    const testfs::ProgramResult r =
        run(script, "offers_assist_tools = 1\ncredits_text = Made for the window tests.\n[mods]\n");
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    // Settings, back, Assist Tools, back, Credits, back.
    std::vector<int> views;
    for (size_t at = r.out.find(" view "); at != std::string::npos; at = r.out.find(" view ", at + 1)) {
        views.push_back(std::stoi(r.out.substr(at + 6)));
    }
    EXPECT_EQ(views, (std::vector<int>{0, 1, 0, 5, 0, 6, 0})) << r.out;

    const LauncherTheme nds = theme_of("nds");
    PngImage png;
    ASSERT_TRUE(png.load(before));
    for (int x : kButtonX) {
        EXPECT_TRUE(png_near(png.at(x + 20, kTop + 3), rgb(nds.control), 2)) << x << ": " << png_hex(png.at(x + 20, 33));
        EXPECT_FALSE(png_near(png.at(x - 3, kRowY), rgb(nds.control), 2)) << x << ": the gap before the button";
    }
    EXPECT_FALSE(png_near(png.at(kButtonX[0] - 20, kTop + 3), rgb(nds.control), 2)) << "nothing left of Settings";

    ASSERT_TRUE(png.load(settings));
    EXPECT_TRUE(png_near(png.at(kButtonX[3] + 20, kTop + 3), rgb(nds.control), 2)) << "< Back at the right edge";
    EXPECT_FALSE(png_near(png.at(kButtonX[0] + 20, kTop + 3), rgb(nds.control), 2)) << "the dashboard buttons are gone";
}

TEST_F(ShellWindow, UnknownViewKeepsHeaderAndFooterAroundAnEmptyBody) {
    const std::string dashboard = shot("dashboard.png"), empty = shot("empty.png");
    const testfs::ProgramResult r =
        run("mark;shot:" + dashboard + ";mark;mark;shot:" + empty, "[run]\nview_at = mark 2:42\n");
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find(" view 42\n"), std::string::npos) << r.out;

    const LauncherTheme nds = theme_of("nds");
    PngImage png;
    ASSERT_TRUE(png.load(dashboard));
    EXPECT_TRUE(png_near(png.at(60, 700), rgb(nds.panel), 2)) << "the game panel on the dashboard";
    const long footer = png.at(1000, 818);
    ASSERT_TRUE(png.load(empty));
    EXPECT_TRUE(png_near(png.at(60, 700), flat_background_at(nds, 700, 880), 3)) << png_hex(png.at(60, 700));
    EXPECT_TRUE(png_near(png.at(700, 400), flat_background_at(nds, 400, 880), 3)) << png_hex(png.at(700, 400));
    EXPECT_TRUE(png_near(png.at(kButtonX[3] + 20, kTop + 3), rgb(nds.control), 2)) << "< Back in the header";
    EXPECT_EQ(png.at(1000, 818), footer) << "PLAY stays in the footer";
    EXPECT_FALSE(png_near(footer, flat_background_at(nds, 818, 880), 3));
}

TEST_F(ShellWindow, DashboardHasTwoColumnsFrom820AndOneBelow) {
    const std::string wide = shot("wide.png"), narrow = shot("narrow.png");
    const testfs::ProgramResult r = run("size:820x880;mark;shot:" + wide + ";click:700,300;mark;size:819x880;mark;shot:" +
                                        narrow + ";click:700,300;mark");
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    const size_t first = r.out.find("click 700,300 in ");
    ASSERT_NE(first, std::string::npos) << r.out;
    const size_t second = r.out.find("click 700,300 in ", first + 1);
    ASSERT_NE(second, std::string::npos) << r.out;
    const std::string wide_window = r.out.substr(first, r.out.find('\n', first) - first);
    const std::string narrow_window = r.out.substr(second, r.out.find('\n', second) - second);
    EXPECT_NE(wide_window.find("/dash_r_"), std::string::npos) << "right column: " << wide_window;
    EXPECT_EQ(narrow_window.find("/dash_"), std::string::npos) << narrow_window;
    EXPECT_NE(narrow_window.find("/game_"), std::string::npos) << "the game panel spans the one column: " << narrow_window;

    // At 820 the game panel ends at 24 + 400; at 819 it spans the width.
    const LauncherTheme nds = theme_of("nds");
    PngImage png;
    ASSERT_TRUE(png.load(wide));
    EXPECT_EQ(png.width, 820);
    EXPECT_TRUE(png_near(png.at(400, 300), rgb(nds.panel), 2)) << png_hex(png.at(400, 300));
    EXPECT_FALSE(png_near(png.at(600, 300), rgb(nds.panel), 2)) << png_hex(png.at(600, 300));
    ASSERT_TRUE(png.load(narrow));
    EXPECT_EQ(png.width, 819);
    EXPECT_TRUE(png_near(png.at(600, 300), rgb(nds.panel), 2)) << png_hex(png.at(600, 300));
}

// Pixels that differ between two screenshots of the same size.
long differing_pixels(const std::string &a, const std::string &b) {
    PngImage pa, pb;
    if (!pa.load(a) || !pb.load(b) || pa.width != pb.width || pa.height != pb.height) return -1;
    long count = 0;
    for (int y = 0; y < pa.height; ++y) {
        for (int x = 0; x < pa.width; ++x) count += pa.at(x, y) != pb.at(x, y);
    }
    return count;
}

TEST_F(ShellWindow, Ps2BackgroundMovesWhileTheFlatOneStaysStill) {
    const std::string a = shot("a.png"), b = shot("b.png");
    // The frames keep coming between the shots, 30 of them, as the
    // background's time goes on (a rest would stop the frames and with them
    // the still part's off-screen copy).
    const std::string script = "mark;shot:" + a + ";wait:29;shot:" + b;
    testfs::ProgramResult r = run(script, "console_name = PLAYSTATION 2\nconsole_key = ps2\n");
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_GT(differing_pixels(a, b), 1000);

    r = run(script);
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_EQ(differing_pixels(a, b), 0);
}

}  // namespace

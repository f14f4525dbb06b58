// The launcher as a player runs it: a real window under a virtual X server
// with Mesa's software OpenGL, driven by its UI script, checked through its
// standard streams and its screenshots.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "png_probe.h"
#include "release_assets.h"
#include "run_program.h"
#include "ui/shell/theme/launcher_theme.h"
#include "test_host_program.h"
#include "x_server.h"

namespace {

struct RunResult {
    int exit_code = -1;
    std::string out;
    std::string err;
};

std::string read_file(const std::string &path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

long theme_color(const char *key, JnxColor LauncherTheme::*member) {
    LauncherTheme theme;
    launcher_theme_for_game(&theme, key);
    const JnxColor c = theme.*member;
    return png_rgb(c.r, c.g, c.b);
}

class LauncherWindow : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/palvo-window-XXXXXX";
        dir_ = mkdtemp(tmpl);
        testfs::link_release_fonts(dir_);
        // A copy: the launcher's folder is its real executable's folder.
        std::ifstream from(PALVO_RELEASE_DIR "/qvds_launcher", std::ios::binary);
        std::ofstream(dir_ + "/qvds_launcher", std::ios::binary) << from.rdbuf();
        chmod((dir_ + "/qvds_launcher").c_str(), 0755);
    }
    void TearDown() override {
        if (!HasFailure()) {
            const std::string cmd = "rm -rf '" + dir_ + "'";
            (void)system(cmd.c_str());
        }
    }

    void write(const std::string &name, const std::string &text) { std::ofstream(dir_ + "/" + name) << text; }

    // Runs a program in the test folder under its own X server with the given
    // environment; killed if it hangs.
    RunResult run(const std::string &program, const std::vector<std::string> &env,
                  const testfs::XServerOptions &server = {}) {
        std::string cmd = "cd '" + dir_ + "' && env " + testfs::env_words(testfs::window_runner_env());
        for (const std::string &e : env) cmd += "'" + e + "' ";
        cmd += testfs::under_x_server_words(server) + program + " >out.txt 2>err.txt";
        const int status = system(cmd.c_str());
        RunResult r;
        r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = read_file(dir_ + "/out.txt");
        r.err = read_file(dir_ + "/err.txt");
        return r;
    }

    // The test host with a Nintendo DS game and the given host file lines.
    RunResult run_host(const std::vector<std::string> &env, const std::string &lines = "",
                       const testfs::XServerOptions &server = {}) {
        write("host.ini", "[descriptor]\ntitle = Window Test\nsettings_path = " + dir_ + "/config.ini\n" + lines);
        return run(test_host_program(dir_) + " '" + dir_ + "' '" + dir_ + "/host.ini'", env, server);
    }

    std::string dir_;
};

TEST_F(LauncherWindow, SmokeFramesQuitWithBootTimingInOrder) {
    const RunResult r = run("./qvds_launcher", {"JNX_SMOKE_FRAMES=3", "JNX_BOOT_TIMING=1"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    const char *const marks[] = {"tox:run_window:enter", "tox:platform_open:begin",
                                 "tox:platform_open:window+gl_ready", "tox:model+binds_ready",
                                 "tox:backend_run:begin", "tox:imgui_gl_ready", "tox:textures_loaded",
                                 "tox:fonts_built", "tox:first_swap", "tox:action_requested", "tox:input_closed",
                                 "tox:backend_closed", "tox:platform_closed"};
    size_t at = 0;
    for (const char *mark : marks) {
        const size_t found = r.err.find(std::string("  ") + mark + "\n", at);
        ASSERT_NE(found, std::string::npos) << mark << " missing or out of order in:\n" << r.err;
        const size_t line = r.err.rfind('\n', found);
        EXPECT_EQ(r.err.compare(line == std::string::npos ? 0 : line + 1, 14, "[boot-timing] "), 0) << mark;
        at = found;
    }
}

TEST_F(LauncherWindow, HostHookSeesBothPhasesOfEverySmokeFrame) {
    const RunResult r = run_host({"JNX_SMOKE_FRAMES=3"});
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("[test-host] hook phase0=3 phase1=3 alternating=1\n[test-host] result=1 "), std::string::npos)
        << r.out;
}

// A host may show the window again in the same process; a browser left open
// when the first window closed must not come back with a callback holding
// that window's model.
TEST_F(LauncherWindow, ABrowserOpenAtCloseIsGoneInTheNextWindow) {
    const RunResult r = run_host({"JNX_SMOKE_FRAMES=4"}, "[run]\nruns = 2\nbrowser_at = 3\n");
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("[test-host] run 2 starts with the browser open=0"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("browser answered"), std::string::npos) << r.out;
}

TEST_F(LauncherWindow, HiddenWindowScreenshotShowsTheConsoleTheme) {
    const std::string shot = dir_ + "/a.png";
    const RunResult r = run("./qvds_launcher", {"JNX_TEST_HIDDEN=1", "JNX_SCRIPT=wait:3;shot:" + shot});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.err.find("[dbg] script: 2 commands"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("[dbg] shot -> " + shot + " (1100x880)"), std::string::npos) << r.err;
    PngImage png;
    ASSERT_TRUE(png.load(shot));
    EXPECT_EQ(png.width, 1100);
    EXPECT_EQ(png.height, 880);
    // The bottom edge shows the background, the game panel in the left
    // column of the dashboard the panel colour.
    const long background = theme_color("nds", &LauncherTheme::background);
    const long panel = theme_color("nds", &LauncherTheme::panel);
    EXPECT_TRUE(png_near(png.at(3, 877), background, 2)) << png_hex(png.at(3, 877)) << " vs " << png_hex(background);
    EXPECT_TRUE(png_near(png.at(60, 745), panel, 2)) << png_hex(png.at(60, 745)) << " vs " << png_hex(panel);
}

TEST_F(LauncherWindow, ThemeFileRecoloursAndReportsMalformedLines) {
    write("assets/theme_game.ini", "[colors]\nbackground = #336699\npanel = #12345\n");
    const std::string shot = dir_ + "/b.png";
    const RunResult r = run("./qvds_launcher", {"JNX_TEST_HIDDEN=1", "JNX_SCRIPT=shot:" + shot});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.err.find("palvo-ui: theme_game.ini: skipped \"panel = #12345\"\n"), std::string::npos) << r.err;
    PngImage png;
    ASSERT_TRUE(png.load(shot));
    EXPECT_TRUE(png_near(png.at(3, 877), 0x336699, 2)) << png_hex(png.at(3, 877));
    const long panel = theme_color("nds", &LauncherTheme::panel);
    EXPECT_TRUE(png_near(png.at(60, 745), panel, 2)) << png_hex(png.at(60, 745));
}

TEST_F(LauncherWindow, ForcedScaleHalvesTheLayoutAndClicksStillLand) {
    const std::string shot = dir_ + "/c.png";
    const RunResult r = run_host(
        {"JNX_TEST_HIDDEN=1", "JNX_FORCE_SCALE=2", "JNX_SCRIPT=wait:2;click:600,300;wait:1;shot:" + shot + ";click:4,4"});
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    // The window opened at 1100 x 880 pixels, 550 x 440 units, below the
    // smallest the pages are laid out for: it grew to 640 x 480 units.
    EXPECT_NE(r.out.find("[test-host] logical 640x480 pixels 1280x960 scale 2.00 font 36.0"), std::string::npos)
        << r.out;
    // Window coordinates are divided by the scale: (600, 300) lands on the
    // game panel at (300, 150), (4, 4) on the root window's corner.
    EXPECT_NE(r.out.find(" click 300,150 in ##launcher/body_"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("/game_"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" click 2,2 in ##launcher\n"), std::string::npos) << r.out;
    PngImage png;
    ASSERT_TRUE(png.load(shot));
    EXPECT_EQ(png.width, 1280);
    EXPECT_EQ(png.height, 960);
    // The panel's edge moves with the scale: 24 units of padding are 48
    // pixels, so pixel 40 is background and pixel 60 panel on the game
    // panel's rows.
    const long panel = theme_color("nds", &LauncherTheme::panel);
    EXPECT_FALSE(png_near(png.at(40, 330), panel, 2)) << png_hex(png.at(40, 330));
    EXPECT_TRUE(png_near(png.at(60, 330), panel, 2)) << png_hex(png.at(60, 330));
}

// An X11 desktop never scales windows; the display's DPI says how dense it
// is. The virtual X server's own RandR output has no physical size, so SDL
// is sent to the core protocol's, which the server takes from -dpi. Each run
// starts from the default size, not the one the run before kept; at scale 2
// that is less than the 640 x 480 units the window keeps at the least.
TEST_F(LauncherWindow, DenseX11DisplayScalesTheInterfaceUnlessAScaleIsForced) {
    const struct {
        const char *dpi, *forced, *metrics;
    } cases[] = {
        {"192", "", "logical 640x480 pixels 1280x960 scale 2.00"},
        {"192", "1.5", "logical 733x586 pixels 1100x880 scale 1.50"},
        {"96", "", "logical 1100x880 pixels 1100x880 scale 1.00"},
    };
    for (const auto &c : cases) {
        std::remove((dir_ + "/launcher-window.ini").c_str());
        testfs::XServerOptions server;
        server.server_args = {"-dpi", c.dpi};
        const RunResult r = run_host({"JNX_TEST_HIDDEN=1", "JNX_SCRIPT=wait:2", "SDL_VIDEO_X11_XRANDR=0",
                                      std::string("JNX_FORCE_SCALE=") + c.forced},
                                     "", server);
        EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
        EXPECT_NE(r.out.find(std::string("[test-host] ") + c.metrics), std::string::npos) << c.dpi << " " << r.out;
    }
}

TEST_F(LauncherWindow, GamepadButtonSwitchesOnGamepadNavigationUnlessACaptureWaits) {
    RunResult r = run_host({"JNX_TEST_HIDDEN=1", "JNX_SCRIPT=wait:1;padbutton:0;wait:2"});
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    // The wait takes frames 1 and 2; the button is pushed at the end of frame
    // 3 and read at the start of frame 4.
    EXPECT_NE(r.out.find("[test-host] gamepad navigation on at frame 4\n"), std::string::npos) << r.out;

    r = run_host({"JNX_TEST_HIDDEN=1", "JNX_SCRIPT=capbtn:0;padbutton:0;wait:2"});
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_EQ(r.out.find("gamepad navigation on"), std::string::npos) << r.out;
}

// At rest the window draws nothing: ten seconds of rest take a handful of
// frames, not the six hundred of the pacing rate. A click then wakes it, and
// the very next frame shows the Settings button pressed; the frame after
// that, the settings view.
TEST_F(LauncherWindow, AClickAfterTenSecondsOfRestIsAnsweredInTheNextFrame) {
    const std::string pressed = dir_ + "/pressed.png", settings = dir_ + "/settings.png";
    const RunResult r = run_host({"JNX_TEST_HIDDEN=1", "JNX_SCRIPT=wait:3;rest:10000;click:1020,47;shot:" + pressed +
                                                           ";shot:" + settings});
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find(" click 1020,47 in ##launcher"), std::string::npos) << r.out;
    const size_t counts = r.out.find("hook phase0=");
    ASSERT_NE(counts, std::string::npos) << r.out;
    EXPECT_LT(std::atoi(r.out.c_str() + counts + 12), 30) << r.out;

    PngImage a, b;
    ASSERT_TRUE(a.load(pressed) && b.load(settings));
    const long accent = theme_color("nds", &LauncherTheme::accent);
    const long panel = theme_color("nds", &LauncherTheme::panel);
    EXPECT_TRUE(png_near(a.at(975, 47), accent, 3)) << png_hex(a.at(975, 47));
    EXPECT_TRUE(png_near(a.at(60, 745), panel, 2)) << "still the dashboard";
    EXPECT_FALSE(png_near(b.at(60, 745), panel, 2)) << "the game panel gave way to the settings";
}

TEST_F(LauncherWindow, ScriptReportsUnknownCommandsAndKeysThenQuits) {
    const RunResult r = run("./qvds_launcher", {"JNX_TEST_HIDDEN=1", "JNX_SCRIPT=;;  bogus:1;key:NoSuchKey;;"
                                                                     "key:Return;view:signin;click:10,20,9"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.err.find("[dbg] script: 5 commands"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("[dbg] unknown command: bogus:1\n"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("[dbg] unknown key: NoSuchKey\n"), std::string::npos) << r.err;
}

}  // namespace

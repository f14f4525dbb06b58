// From an empty launcher to a running game, as a player goes: the game
// panel's Browse (the built-in browser, or a stand-in desktop dialog), the
// verdict, PLAY and the stand-in runtime, in a real window under a virtual X
// server.
#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "media/palvoui_checksum.h"
#include "png_probe.h"
#include "release_assets.h"
#include "release_folder.h"
#include "run_program.h"
#include "ui/shell/theme/launcher_theme.h"
#include "x_server.h"

namespace {

using testfs::read_file;
using testfs::write_file;

// Where things are in the 1100 x 880 window: the built-in browser, and PLAY.
// The game panel's buttons are found on a screenshot (panel_buttons).
const char kHome[] = "click:352,306";
const char kUp[] = "click:254,306";
const char kFirstRow[] = "click:293,360";
const char kSecondRow[] = "click:281,386";
const char kUseSelected[] = "click:303,708";
const char kPlay[] = "click:970,818";
const int kRowY[] = {360, 386, 412, 438};

struct RunResult {
    int exit_code = -1;
    std::string out, err;
};

LauncherTheme nds_theme() {
    LauncherTheme t;
    launcher_theme_for_game(&t, "nds");
    return t;
}

long rgb(const JnxColor &c) { return png_rgb(c.r, c.g, c.b); }

int count_near(const PngImage &png, int x0, int y0, int x1, int y1, long color, int tolerance) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += png_near(png.at(x, y), color, tolerance) ? 1 : 0;
    return n;
}

// The vertical centres of the game panel's buttons, top to bottom: runs of
// the button colour down a column inside the panel, left of their labels.
std::vector<int> panel_buttons(const PngImage &png, long button) {
    std::vector<int> centres;
    int run = 0;
    for (int y = 130; y <= 770; ++y) {
        if (y < 770 && png_near(png.at(60, y), button, 2)) {
            ++run;
            continue;
        }
        if (run >= 20) centres.push_back(y - run / 2 - 1);
        run = 0;
    }
    return centres;
}

std::string click_at(int x, int y) { return "click:" + std::to_string(x) + "," + std::to_string(y); }

// Whether a row of the browser's list (its text starts at x 238) shows text:
// bright pixels on the dark list.
bool list_row_has_text(const PngImage &png, int y) {
    int bright = 0;
    for (int dy = -6; dy <= 6; ++dy)
        for (int x = 236; x < 420; ++x) {
            const long c = png.at(x, y + dy);
            bright += ((c >> 16) & 0xff) > 150 && ((c >> 8) & 0xff) > 150 ? 1 : 0;
        }
    return bright > 10;
}

// The runs "without a desktop dialog" keep the system's PATH for the tools
// that start the X server, so they need a system without zenity and kdialog.
class MainRoad : public ::testing::Test {
  protected:
    void SetUp() override {
        testfs::link_release_fonts(release.path());
        // A copy, not a link: the launcher keeps the game path cache beside
        // the executable it runs from.
        testfs::copy_file(PINNED_HOST, release.file("qvds_launcher"), true);
        mkdir(home.file("Saves").c_str(), 0755);
        std::string image(4096, '\0');
        for (size_t i = 0; i < image.size(); ++i) image[i] = char((i * 7 + 3) & 0xff);
        write_file(home.file("Fixture.nds"), image);
        write_file(home.file("other.NDS"), std::string(2048, 'x'));
        write_file(home.file("readme.txt"), "not a game\n");
        uint8_t digest[20];
        palvoui_sha1_compute(image.data(), image.size(), digest);
        char hex[41];
        palvoui_sha1_hex(digest, hex);
        pin = hex;
    }

    // Runs the host in the release folder under its own X server; PATH is
    // the system's unless given.
    RunResult run(const std::string &script, const std::vector<std::string> &env = {}) {
        std::string cmd = "cd '" + release.path() + "' && env " +
                          testfs::env_words(testfs::window_test_env(
                              script.c_str(), {{"HOME", home.path().c_str()}, {"TEST_PIN_SHA1", pin.c_str()}}));
        for (const std::string &e : env) cmd += "'" + e + "' ";
        testfs::XServerOptions server;
        server.screen = screen + "x24";
        cmd += testfs::under_x_server_words(server) + "./qvds_launcher >'" + scratch.file("out") + "' 2>'" +
               scratch.file("err") + "'";
        const int status = system(cmd.c_str());
        RunResult r;
        r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = read_file(scratch.file("out"));
        r.err = read_file(scratch.file("err"));
        return r;
    }

    std::string shot(const char *name) const { return scratch.file(name); }

    // The game panel's buttons at start, from a run that only looks.
    std::vector<int> buttons_at_start(const std::vector<std::string> &env) {
        const RunResult r = run("mark;shot:" + shot("layout.png"), env);
        PngImage layout;
        EXPECT_TRUE(layout.load(shot("layout.png"))) << r.err;
        return panel_buttons(layout, rgb(theme.control));
    }

    // PATH for a machine without desktop dialog programs: links to every
    // program of /usr/bin and /bin except zenity and kdialog.
    std::string path_without_dialogs() {
        const std::string bin = scratch.file("nodialog");
        if (mkdir(bin.c_str(), 0755) != 0) return "PATH=" + bin;
        for (const char *dir : {"/usr/bin", "/bin"}) {
            DIR *d = opendir(dir);
            if (!d) continue;
            while (const dirent *e = readdir(d)) {
                const std::string name = e->d_name;
                if (name == "." || name == ".." || name == "zenity" || name == "kdialog") continue;
                symlink((std::string(dir) + "/" + name).c_str(), (bin + "/" + name).c_str());
            }
            closedir(d);
        }
        return "PATH=" + bin;
    }

    // A directory of stand-in dialog programs first on PATH.
    std::string fake_zenity(const std::string &body) {
        mkdir(scratch.file("bin").c_str(), 0755);
        write_file(scratch.file("bin/zenity"), body);
        chmod(scratch.file("bin/zenity").c_str(), 0755);
        return "PATH=" + scratch.file("bin") + ":" + path_without_dialogs().substr(5);
    }

    testfs::ReleaseFolder release{true, true};
    testfs::TempDir home, scratch;
    std::string pin;
    std::string screen = "1920x1200";  // the launcher's window fits into it
    const LauncherTheme theme = nds_theme();
};

// The frame of the first line of out that starts with prefix, or -1.
int frame_of(const std::string &out, const std::string &what) {
    const size_t at = out.find(what);
    if (at == std::string::npos) return -1;
    const size_t line = out.rfind("[pinned-host] frame ", at);
    return line == std::string::npos ? -1 : std::atoi(out.c_str() + line + 20);
}

TEST_F(MainRoad, BuiltInBrowserToAVerifiedImageThenPlayStartsTheRuntime) {
    const std::vector<std::string> env = {path_without_dialogs(),
                                          "PALVO_APPIMAGE_PATH=" + release.file("Quorvel.AppImage")};
    // Browse, then the built-in browser's own button under it; Browse falls
    // back to the built-in browser.
    const std::vector<int> buttons = buttons_at_start(env);
    ASSERT_GE(buttons.size(), 2u);
    const std::string browse = click_at(223, buttons[buttons.size() - 2]);
    const std::string script = "mark;" + browse + ";mark;shot:" + shot("start.png") + ";" + kHome + ";mark;" +
                               kFirstRow + ";mark;shot:" + shot("saves.png") + ";" + kUp + ";mark;shot:" +
                               shot("home.png") + ";" + kSecondRow + ";mark;" + kUseSelected + ";mark;shot:" +
                               shot("verified.png") + ";" + kPlay + ";mark";
    const RunResult r = run(script, env);
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;

    const testfs::RunnerRecord record = release.wait_record();
    ASSERT_TRUE(record.present);
    const std::string image = home.file("Fixture.nds");
    EXPECT_NE(std::find(record.args.begin(), record.args.end(), image), record.args.end());
    EXPECT_EQ(read_file(release.file("rom.cfg")), image + "\n");
    // The next start finds the image again.
    const RunResult again = run("mark", {path_without_dialogs()});
    EXPECT_EQ(again.exit_code, 0) << again.err;
    EXPECT_NE(again.out.find("[pinned-host] frame 1 game " + image + "\n"), std::string::npos) << again.out;

    // The browser starts beside the AppImage (one folder, no game files),
    // Home shows the games folder, its first row opens Saves (empty) and
    // Up comes back: Saves, Fixture.nds and other.NDS, readme.txt hidden.
    PngImage start, saves, games, verified;
    ASSERT_TRUE(start.load(shot("start.png")) && saves.load(shot("saves.png")) && games.load(shot("home.png")) &&
                verified.load(shot("verified.png")));
    EXPECT_TRUE(list_row_has_text(start, kRowY[0]));
    EXPECT_FALSE(list_row_has_text(start, kRowY[1]));
    EXPECT_FALSE(list_row_has_text(saves, kRowY[0]));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(list_row_has_text(games, kRowY[i])) << i;
    EXPECT_FALSE(list_row_has_text(games, kRowY[3]));

    // The verified verdict: a tick and the headline in the good colour, no
    // warning colour; PLAY lit.
    EXPECT_GT(count_near(verified, 48, 130, 400, 760, rgb(theme.good), 24), 40);
    EXPECT_EQ(count_near(verified, 48, 130, 400, 760, rgb(theme.warn), 24), 0);
    EXPECT_FALSE(png_near(verified.at(1000, 838), rgb(theme.panel), 6)) << png_hex(verified.at(1000, 838));
}

// A large default image is hashed while the window draws: the second frame
// shows the dashboard, its game panel saying the image is being checked and
// PLAY not yet lit; the verdict follows when the hashing ends, with PLAY lit.
TEST_F(MainRoad, LargeDefaultImageIsCheckedWhileTheWindowDraws) {
    // Large enough, and hashed by the plain C code, that the hashing still
    // runs when the second frame is drawn on a loaded machine: with the
    // processor's hash instructions a smaller image could be done before it.
    std::string image(128 << 20, '\0');
    for (size_t i = 0; i < image.size(); ++i) image[i] = char((i * 131 + (i >> 12)) & 0xff);
    write_file(release.file("Quorvel DS.nds"), image);
    uint8_t digest[20];
    palvoui_sha1_compute(image.data(), image.size(), digest);
    char hex[41];
    palvoui_sha1_hex(digest, hex);
    pin = hex;
    const RunResult r =
        run("wait:0;shot:" + shot("hashing.png") + ";wait-ready;wait:2;shot:" + shot("verified.png"),
            {path_without_dialogs(), "PALVO_HASH_PORTABLE=plain"});
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;

    PngImage hashing, verified;
    ASSERT_TRUE(hashing.load(shot("hashing.png")) && verified.load(shot("verified.png")));
    // The game panel is drawn, without a verdict yet.
    EXPECT_GT(count_near(hashing, 48, 130, 400, 760, rgb(theme.panel), 2), 100000) << "the dashboard";
    EXPECT_EQ(count_near(hashing, 48, 130, 400, 760, rgb(theme.good), 24), 0);
    EXPECT_TRUE(png_near(hashing.at(1000, 838), rgb(theme.panel), 6)) << png_hex(hashing.at(1000, 838));
    EXPECT_GT(count_near(verified, 48, 130, 400, 760, rgb(theme.good), 24), 40);
    EXPECT_FALSE(png_near(verified.at(1000, 838), rgb(theme.panel), 6)) << png_hex(verified.at(1000, 838));
}

TEST_F(MainRoad, ImageThatDoesNotMatchKeepsPlayDisabledWithTheVerdictAsTooltip) {
    write_file(release.file("rom.cfg"), home.file("other.NDS") + "\n");
    const std::string script =
        "wait:3;shot:" + shot("failed.png") + ";" + kPlay + ";wait:3;shot:" + shot("tooltip.png") + ";" + kPlay;
    const RunResult r = run(script, {path_without_dialogs()});
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("game " + home.file("other.NDS")), std::string::npos) << r.out;
    release.clear_record();
    EXPECT_FALSE(release.wait_record(500).present);

    PngImage failed, tooltip;
    ASSERT_TRUE(failed.load(shot("failed.png")) && tooltip.load(shot("tooltip.png")));
    EXPECT_GT(count_near(failed, 48, 130, 400, 760, rgb(theme.warn), 24), 40);
    EXPECT_EQ(count_near(failed, 48, 130, 400, 760, rgb(theme.good), 24), 0);
    // Disabled PLAY: the panel colour, no glow.
    EXPECT_TRUE(png_near(failed.at(1000, 838), rgb(theme.panel), 6)) << png_hex(failed.at(1000, 838));
    EXPECT_TRUE(png_near(failed.at(860, 818), failed.at(200, 860), 4));
    // Hovering it shows the verdict above the button.
    int changed = 0;
    for (int y = 660; y < 790; y += 4)
        for (int x = 540; x < 1090; x += 4) changed += failed.at(x, y) != tooltip.at(x, y) ? 1 : 0;
    EXPECT_GT(changed, 500);
}

TEST_F(MainRoad, DesktopDialogAnswersWithinTheFrameAndAFailedOneFallsBackToTheBrowser) {
    const std::string answer = home.file("Fixture.nds");
    const std::string path = fake_zenity("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                                         scratch.file("zenity-args") + "\"\necho '" + answer + "'\n");
    const std::vector<int> buttons = buttons_at_start({path});
    ASSERT_FALSE(buttons.empty());
    const std::string browse = click_at(223, buttons.back());
    RunResult r = run("mark;" + browse + ";mark", {path});
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    const std::string args = read_file(scratch.file("zenity-args"));
    EXPECT_NE(args.find("--title=Select ROM\n"), std::string::npos) << args;
    EXPECT_NE(args.find("--file-filter=Nintendo DS ROM (.nds .srl) | *.nds *.srl\n"), std::string::npos) << args;
    const int pressed = frame_of(r.out, " release\n");
    ASSERT_GT(pressed, 0) << r.out;
    EXPECT_EQ(frame_of(r.out, " game " + answer + "\n"), pressed) << r.out;

    std::remove(release.file("rom.cfg").c_str());
    const std::string broken = fake_zenity("#!/nonexistent/interpreter\n");
    r = run("mark;" + browse + ";mark;shot:" + shot("fallback.png"), {broken});
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    PngImage fallback;
    ASSERT_TRUE(fallback.load(shot("fallback.png")));
    // The built-in browser shows the games folder (HOME).
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(list_row_has_text(fallback, kRowY[i])) << i;
    EXPECT_FALSE(list_row_has_text(fallback, kRowY[3]));
}

// What a player sees on an ordinary screen and on a small laptop screen,
// where the window is fitted to 880 x 704: the first start, the built-in
// browser over a folder with a 120-character file name, that name chosen,
// and the verified panel.
struct Screen {
    const char *size;
    int width, height;  // of the launcher's window
};

void PrintTo(const Screen &s, std::ostream *os) { *os << s.size; }

class LooksAtScreen : public MainRoad, public ::testing::WithParamInterface<Screen> {};

// A text pixel: light on the dark panels (muted text included).
bool text_pixel(long c) { return ((c >> 16) & 0xff) > 120 && ((c >> 8) & 0xff) > 120 && (c & 0xff) > 120; }

int text_pixels(const PngImage &png, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += text_pixel(png.at(x, y)) ? 1 : 0;
    return n;
}

TEST_P(LooksAtScreen, NoEmptyTitleBarNoTextCutWithoutAnEllipsisAndTheBoxArtShows) {
    const Screen sc = GetParam();
    screen = sc.size;
    const std::string long_name =
        "Quorvel DS - The Very Long Adventure of the Many Named Heroes (Europe) (En,Fr,De,Es,It) (Rev 1) [b] "
        "extra words here.nds";
    ASSERT_EQ(long_name.size(), 120u);
    testfs::copy_file(home.file("Fixture.nds"), home.file(long_name), false);
    // The browser is centred: its places in the 1100 x 880 window move by
    // half the difference.
    const int dx = (1100 - sc.width) / 2, dy = (880 - sc.height) / 2;
    const std::vector<std::string> env = {path_without_dialogs()};
    const std::vector<int> buttons = buttons_at_start(env);
    ASSERT_GE(buttons.size(), 2u);
    const std::string script = "mark;shot:" + shot("first.png") + ";" + click_at(223, buttons[buttons.size() - 2]) +
                               ";mark;shot:" + shot("browser.png") + ";" + click_at(400 - dx, kRowY[3] - dy) +
                               ";mark;shot:" + shot("chosen.png") + ";" + click_at(303 - dx, 708 - dy) +
                               ";mark;shot:" + shot("verified.png");
    const RunResult r = run(script, env);
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find(" game " + home.file(long_name) + "\n"), std::string::npos) << r.out;

    PngImage first, browser, chosen, verified;
    ASSERT_TRUE(first.load(shot("first.png")) && browser.load(shot("browser.png")) && chosen.load(shot("chosen.png")) &&
                verified.load(shot("verified.png")));
    for (const PngImage *png : {&first, &browser, &chosen, &verified}) {
        ASSERT_EQ(png->width, sc.width);
        ASSERT_EQ(png->height, sc.height);
    }
    const int bottom = sc.height - 120;  // above the footer
    // The box art (a drawn box: its inner square in accent_dim) beside the
    // rows at first start and once verified; the rows end inside the panel,
    // with nothing reaching its right edge.
    for (const PngImage *png : {&first, &verified}) {
        EXPECT_GT(count_near(*png, 48, 130, 400, bottom, rgb(theme.accent_dim), 6), 150) << sc.size;
        EXPECT_EQ(text_pixels(*png, 396, 130, 423, bottom), 0) << sc.size;
    }
    // The browser draws no title bar of the library's own (its active
    // colour, the dark style's blue); its title is its first line.
    EXPECT_EQ(count_near(browser, 0, 0, sc.width, sc.height, png_rgb(0.16f, 0.29f, 0.48f), 3), 0) << sc.size;
    // The long name's row shows text that stops short of the list's edge, and
    // so does the name field once the file is chosen.
    const int row = kRowY[3] - dy, field = 652 - dy;
    EXPECT_GT(text_pixels(browser, 238 - dx, row - 7, 500 - dx, row + 7), 50) << sc.size;
    EXPECT_EQ(text_pixels(browser, 864 - dx, row - 7, 884 - dx, row + 7), 0) << sc.size;
    EXPECT_GT(text_pixels(chosen, 270 - dx, field - 7, 500 - dx, field + 7), 50) << sc.size;
    EXPECT_EQ(text_pixels(chosen, 874 - dx, field - 9, 884 - dx, field + 9), 0) << sc.size;
}

INSTANTIATE_TEST_SUITE_P(Screens, LooksAtScreen,
                         ::testing::Values(Screen{"1920x1200", 1100, 880}, Screen{"1366x768", 880, 704}),
                         [](const ::testing::TestParamInfo<Screen> &info) {
                             return "Window" + std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace

// The desktop tools as a player uses them, in a real window under a virtual X
// server driven by the UI script: a PlayStation game's cover download from a
// local https source and its icon menu, and the footer's DESKTOP ICON and ADD
// TO STEAM.
#include <gtest/gtest.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "desktop/launcher_steam_vdf.h"
#include "desktop_entry_reader.h"
#include "memcard_fixture.h"
#include "png_probe.h"
#include "release_assets.h"
#include "run_program.h"
#include "sha1_text.h"
#include "test_host_program.h"
#include "x_server.h"

namespace {

using Env = std::vector<std::pair<std::string, const char *>>;

// Python's raw standard output is the JPEG itself, so nothing else may be printed there. When
// Python has no imaging library the output stays empty, and the size check in SetUp catches it.
std::string cover_jpeg() {
    // 200 x 280 of (200, 30, 40), written by Python's imaging library.
    const testfs::ProgramResult r = testfs::run_program(
        {"/usr/bin/python3", "-c",
         "import io, sys\nfrom PIL import Image\nb = io.BytesIO()\n"
         "Image.new('RGB', (200, 280), (200, 30, 40)).save(b, 'JPEG', quality=95)\nsys.stdout.buffer.write(b.getvalue())"},
        "");
    return r.out;
}

// The game folder's files, but for the window size the launcher keeps there.
std::vector<std::string> files_in(const std::string &folder) {
    std::vector<std::string> names;
    for (const auto &e : std::filesystem::directory_iterator(folder)) {
        if (e.path().filename() != "launcher-window.ini") names.push_back(e.path().filename().string());
    }
    // directory_iterator promises no order, so the names are sorted; the tests compare them with
    // literal lists in alphabetical order.
    std::sort(names.begin(), names.end());
    return names;
}

// Where things are in the 1100 x 880 window: the PlayStation panel's corner
// buttons, the icon menu's items below the pointer, the footer's buttons and
// the line under them.
const char kCoverButton[] = "click:385,160;";
const char kIconButton[] = "click:385,160;";  // the download button is gone once there is art
// The two menu items lie 26 pixels apart (193 and 219). Both positions follow from opening the
// menu with a click at 385,160, so moving that button means measuring these two again.
const char kIconFromCover[] = "click:470,193;";
const char kIconFromSave[] = "click:470,219;";
const char kDesktopIcon[] = "click:582,818;";
const char kAddToSteam[] = "click:767,818;";
// The download starts in the frame after the click; the script waits for its
// end, then for the frame in which the panel shows what it brought.
const char kAfterTheDownload[] = "mark;wait-ready;mark;";
// png_rgb takes fractions of 1, hence the division by 255. JPEG coding and scaling shift colours a
// little, so the tests count pixels near this red, with 16 as the tolerance, rather than equal to
// it.
const long kCoverRed = png_rgb(200 / 255.0f, 30 / 255.0f, 40 / 255.0f);

// Each test gets its own temporary folder with a game folder, the cover source's root and a home.
// A test writes a host file, with psx_host or by hand, passes it to run with a UI script, and then
// judges the files, the screenshots and the source's request log.
class DesktopWindow : public ::testing::Test {
protected:
    void SetUp() override {
        testfs::link_release_fonts(dir_.path());
        game_ = dir_.file("game");
        mkdir(game_.c_str(), 0755);
        disc_ = game_ + "/Quorvel Disc.cue";
        // The .bin named in the cue sheet is never written. psx_host hashes the text of the cue
        // itself, so these bytes are all the disc the tests need.
        testfs::write_file(disc_, "FILE \"Quorvel Disc.bin\" BINARY\n  TRACK 01 MODE2/2352\n");
        server_ = dir_.file("server");
        std::filesystem::create_directories(server_ + "/covers");
        cover_ = cover_jpeg();
        // A fatal failure in SetUp keeps the test body from running, so a missing imaging library
        // shows up here and not as a puzzling pixel count later.
        ASSERT_GT(cover_.size(), 1024u);
        testfs::write_file(server_ + "/covers/SLUS-00001.jpg", cover_);
        home_ = dir_.file("home");
        mkdir(home_.c_str(), 0755);
        // A curl that honoured this file would send its request to a proxy on port 9 instead of
        // the cover source. The download tests expect the request to reach the source all the
        // same.
        testfs::write_file(home_ + "/.curlrc", "proxy = \"http://127.0.0.1:9\"\n");
        // Only the path is fixed here; SetUp writes no such file. run hands the path to the host
        // as CURL_CA_BUNDLE.
        ca_ = server_ + "/ca.pem";
    }

    std::string shot(const std::string &name) const { return dir_.file(name); }

    // A PlayStation game whose disc the host verifies with the serial; its
    // folder, where covers and icons go, is game/.
    std::string psx_host(const std::string &serial, const std::string &lines = "") const {
        // There is one host.ini per test, so a second call replaces the first. The serial is used
        // twice, by the verifier and in the cover address: SLUS-00001 leads to
        // /covers/SLUS-00001.jpg, which SetUp wrote, while SLUS-00404 leads to nothing. The extra
        // lines land after the [game] section, so they must open with a section header of their
        // own.
        const std::string path = dir_.file("host.ini");
        testfs::write_file(path, "[descriptor]\ntitle = Quorvel\nconsole_name = PLAYSTATION\nconsole_key = psx\n"
                                 "media_noun = Disc\nregion = NTSC-U\nno_sidecar_files = 1\nsettings_path = " +
                                     game_ + "/settings.ini\ncover_url_template = "
                                     "https://localhost/covers/{serial}.jpg\n[verifier]\nserial = " +
                                     serial + "\nsha1 = " + sha1_text(testfs::read_file(disc_)) + "\n[game]\npath = " +
                                     disc_ + "\n" + lines);
        return path;
    }

    // Runs the test host under its own X server; with network, inside a
    // private network beside the cover source.
    testfs::ProgramResult run(const std::string &script, const std::string &host_file, bool network,
                              const Env &more = {}) {
        testfs::XServerOptions server;
        server.timeout_s = 150;
        std::vector<std::string> argv =
            testfs::under_x_server({test_host_program(dir_.path()), dir_.path(), host_file}, server);
        // The prefix goes in front of the whole X server command, so the cover source, the X
        // server and the host share one network namespace and localhost means the same to all of
        // them. With -r the user is mapped to root inside the namespace, which lets an ordinary
        // account create it.
        if (network)
            argv.insert(argv.begin(), {"/usr/bin/unshare", "-rn", "/usr/bin/python3", COVER_SERVER, server_, "--"});
        // Env holds bare pointers, so the strings behind them must live until run_program returns.
        // The script is kept in a member for that, and the values in `more` must outlast the call
        // too.
        script_ = script;
        Env env = testfs::window_test_env(
            script_.c_str(), {{"HOME", home_.c_str()}, {"XDG_CONFIG_HOME", home_.c_str()}, {"CURL_CA_BUNDLE", ca_.c_str()}});
        env.insert(env.end(), more.begin(), more.end());
        return testfs::run_program(argv, dir_.path(), env);
    }

    testfs::TempDir dir_;
    // cover_ keeps the exact bytes that the source serves, so a test can compare the stored
    // download byte for byte.
    std::string game_, disc_, server_, home_, ca_, cover_, script_;
};

// Some kernels and containers forbid user namespaces. Running /bin/true under the same unshare
// flags that run uses finds this out first, so the download tests are skipped there instead of
// failing.
bool private_network_available() {
    return testfs::run_program({"/usr/bin/unshare", "-rn", "/bin/true"}, "").exit_code == 0;
}

// One run takes a picture before the click and another after the download, so the change of the
// box art, the stored file and the source's log all describe the same download.
TEST_F(DesktopWindow, ADownloadedCoverBecomesTheBoxArt) {
    if (!private_network_available()) GTEST_SKIP() << "no private network namespace (unshare -rn) here";
    const std::string before = shot("before.png"), after = shot("after.png");
    const testfs::ProgramResult r =
        run("mark;shot:" + before + ";" + kCoverButton + kAfterTheDownload + "shot:" + after, psx_host("SLUS-00001"),
            true);
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_EQ(testfs::read_file(game_ + "/launcher-cover.jpg"), cover_);
    // The exact list also rules out a partial or temporary file left beside the cover.
    EXPECT_EQ(files_in(game_), (std::vector<std::string>{"Quorvel Disc.cue", "launcher-cover.jpg"}));
    // The area is 160 x 200, or 32,000 pixels. None may be red before the click, and more than
    // 28,800 (nine tenths) must be afterwards, so the red can only have come with the download.
    EXPECT_EQ(png_count_near(before, kCoverRed, 16, 140, 160, 300, 360), 0);
    EXPECT_GT(png_count_near(after, kCoverRed, 16, 140, 160, 300, 360), 160 * 200 * 9 / 10) << "the box art is the cover";
    EXPECT_NE(testfs::read_file(server_ + "/requests.log").find("https /covers/SLUS-00001.jpg"), std::string::npos);
}

// The serial has no file at the source, so the download ends without a cover. The script still
// gets past wait-ready, which means that a failed download has to end the wait as well.
TEST_F(DesktopWindow, ACoverTheSourceLacksLeavesTheArtAndNoFile) {
    if (!private_network_available()) GTEST_SKIP() << "no private network namespace (unshare -rn) here";
    const std::string before = shot("before.png"), after = shot("after.png");
    const testfs::ProgramResult r =
        run("mark;shot:" + before + ";" + kCoverButton + kAfterTheDownload + "shot:" + after, psx_host("SLUS-00404"),
            true);
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_EQ(files_in(game_), std::vector<std::string>{"Quorvel Disc.cue"});
    EXPECT_EQ(png_count_near(after, kCoverRed, 16, 140, 160, 300, 360), 0);
    // The notice line lies over the bottom of the art.
    EXPECT_GT(png_count_differing(before, after, 48, 378, 400, 406), 500);
    // This area stops at row 300, well above the notice line that starts near row 378, so the
    // notice cannot count as a change of the art.
    EXPECT_EQ(png_count_differing(before, after, 140, 200, 300, 300), 0) << "the art itself is unchanged";
}

// The second mark is the one after the click, and the [run] section ties the wait to it. The
// script has no wait-ready, so nothing holds the window open until the download is over.
TEST_F(DesktopWindow, ClosingTheWindowDuringADownloadLeavesNoFileBehind) {
    if (!private_network_available()) GTEST_SKIP() << "no private network namespace (unshare -rn) here";
    // Once the click has come to rest the window waits until the source has
    // the request; it closes then, while the answer is still coming.
    const testfs::ProgramResult r =
        run(std::string("mark;") + kCoverButton + "mark",
            psx_host("SLOW-00001", "[run]\nwait_for = mark 2|" + server_ + "/requests.log\n"), true);
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("[test-host] result=1 "), std::string::npos) << r.out;
    // Without this check the test would also pass if no download had ever begun, since the folder
    // would look just the same.
    EXPECT_NE(testfs::read_file(server_ + "/requests.log").find("https /covers/SLOW-00001.jpg"), std::string::npos);
    EXPECT_EQ(files_in(game_), std::vector<std::string>{"Quorvel Disc.cue"});
}

// What Python's imaging library reads from the game folder's icon files.
std::string icon_read_back(const std::string &game) {
    const testfs::ProgramResult r = testfs::run_program(
        {"/usr/bin/python3", ICON_CHECK, game + "/launcher-icon.ico", game + "/launcher-icon.png"}, "");
    // A failed read comes back as text and not as an empty string, so the assertion that breaks
    // prints the reader's own message.
    return r.exit_code == 0 ? r.out : "failed: " + r.out + r.err;
}

// Two runs share one game folder. The first makes the icons from the cover and the second makes
// them from the save, over the same two file names.
TEST_F(DesktopWindow, TheIconMenuWritesIconsFromTheCoverAndFromTheSaveOnCard1) {
    // The cover has to be there before the window opens: with art present, the corner button at
    // 385,160 is the icon button and not the download button.
    testfs::write_file(game_ + "/launcher-cover.jpg", cover_);
    const std::string card = dir_.file("card1.mcd");
    // The save's name is the region code BA followed by SLUS-00001, the serial given to psx_host
    // below. That match is what ties the save to this game.
    testfs::write_file(card, memcard_with_save("BASLUS-00001QUORVEL"));
    const std::string host = psx_host("SLUS-00001", "[settings]\nmemcard_path[0] = " + card + "\n");
    const std::string menu = shot("menu.png");
    testfs::ProgramResult r =
        run(std::string("mark;") + kIconButton + "mark;shot:" + menu + ";" + kIconFromCover + "mark", host, false);
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_GT(png_count_near(menu, kCoverRed, 16, 140, 160, 300, 360), 160 * 200 * 9 / 10) << "a stored cover is the box art";
    std::string read = icon_read_back(game_);
    EXPECT_NE(read.find("ico 16x16 RGBA"), std::string::npos) << read;
    EXPECT_NE(read.find("ico 256x256 RGBA"), std::string::npos) << read;
    EXPECT_NE(read.find("png 256x256 RGBA"), std::string::npos) << read;
    // In the save's icon columns 8 to 14 are blue, so a blue centre would mean that the wrong menu
    // item was used. A failed read would pass this line too; the three checks above exclude that.
    EXPECT_EQ(read.find("centre=0,0,255"), std::string::npos) << "from the cover, not the save: " << read;

    r = run(std::string("mark;") + kIconButton + "mark;" + kIconFromSave + "mark", host, false);
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    read = icon_read_back(game_);
    // The sizes 16, 32, 48 and 256 are whole multiples of the 16-pixel save icon, so the pure blue
    // and the transparent frame come through unmixed at each size.
    EXPECT_EQ(read, "ico 16x16 RGBA centre=0,0,255,255 corner=0,0,0,0\n"
                    "ico 32x32 RGBA centre=0,0,255,255 corner=0,0,0,0\n"
                    "ico 48x48 RGBA centre=0,0,255,255 corner=0,0,0,0\n"
                    "ico 256x256 RGBA centre=0,0,255,255 corner=0,0,0,0\n"
                    "png 256x256 RGBA centre=0,0,255,255 corner=0,0,0,0\n");
    // The second run replaced the icons in place and left the cover alone.
    EXPECT_EQ(files_in(game_), (std::vector<std::string>{"Quorvel Disc.cue", "launcher-cover.jpg", "launcher-icon.ico",
                                                          "launcher-icon.png"}));
}

TEST_F(DesktopWindow, FooterShortcutsStartThisLauncherWithTheImage) {
    // The name joins an apostrophe, double quotes, a dollar sign, a percent sign, a backslash and
    // blanks. Each of them means something to a shell or to a desktop entry's Exec line, and the
    // path must survive both.
    const std::string image = game_ + "/it's a \"game\" $HOME 100% \\ done.nds";
    testfs::write_file(image, std::string(4096, 'q'));
    const std::string host = dir_.file("nds.ini");
    testfs::write_file(host, "[descriptor]\ntitle = Quorvel DS\n[game]\npath = " + image + "\n");
    const std::string desktop = dir_.file("Desktop"), steam = dir_.file("Steam");
    mkdir(desktop.c_str(), 0755);
    // The account folder exists but holds no shortcuts.vdf, so the first press has to create the
    // file.
    std::filesystem::create_directories(steam + "/userdata/77/config");
    const std::string start = shot("start.png"), a = shot("a.png"), b = shot("b.png"), c = shot("c.png");
    const testfs::ProgramResult r =
        run("mark;shot:" + start + ";" + kDesktopIcon + "mark;shot:" + a + ";" + kAddToSteam + "mark;shot:" + b + ";" +
                kAddToSteam + "mark;shot:" + c,
            host, false, {{"PALVO_DESKTOP_DIR", desktop.c_str()}, {"PALVO_STEAM_ROOT", steam.c_str()}});
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;

    char launcher[PATH_MAX];
    // realpath gives the absolute path with links resolved, which is the form both shortcuts are
    // expected to hold.
    ASSERT_TRUE(realpath(test_host_program(dir_.path()).c_str(), launcher));
    const std::string entry = desktop + "/Quorvel DS.desktop";
    EXPECT_EQ(testfs::run_program({"/usr/bin/desktop-file-validate", entry}, "").exit_code, 0);
    std::vector<std::string> argv;
    // Two layers of quoting are undone, outermost first: the escapes of a desktop entry value,
    // then the quotes of the Exec line.
    ASSERT_TRUE(parse_exec(unescape_value(entry_value(testfs::read_file(entry), "Exec")), &argv));
    EXPECT_EQ(argv, (std::vector<std::string>{launcher, image}));
    EXPECT_EQ(unescape_value(entry_value(testfs::read_file(entry), "Comment")), "Quorvel DS") << "the game it starts";

    const std::string vdf = testfs::read_file(steam + "/userdata/77/config/shortcuts.vdf");
    SteamShortcuts shortcuts;
    ASSERT_EQ(launcher_steam_vdf_read(reinterpret_cast<const uint8_t *>(vdf.data()), vdf.size(), &shortcuts), 1);
    ASSERT_EQ(shortcuts.entries.size(), 1u) << "the second press added nothing";
    EXPECT_EQ(shortcuts.entries[0].app_name, "Quorvel DS");
    EXPECT_EQ(shortcuts.entries[0].exe, "\"" + std::string(launcher) + "\"");
    // printf repeats its format for each argument. A path split at its blanks would print several
    // lines, and an expanded $HOME would print another text, so one matching line proves a single
    // intact word.
    const testfs::ProgramResult words =
        testfs::run_program({"/bin/sh", "-c", "printf '%s\\n' " + shortcuts.entries[0].launch_options}, "");
    EXPECT_EQ(words.out, image + "\n");

    // Each press left its own result under the buttons.
    EXPECT_GT(png_count_differing(a, b, 494, 845, 1000, 866), 50);
    // The second press must show another text than the first, because the game is already listed
    // by then.
    EXPECT_GT(png_count_differing(b, c, 494, 845, 1000, 866), 50);
    EXPECT_EQ(png_count_differing(start, c, 0, 0, 1100, 120), 0) << "the line under the buttons made the window scroll";
}

}  // namespace

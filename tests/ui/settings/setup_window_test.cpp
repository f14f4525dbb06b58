// First-run setup as a player meets it: a host that offers setup runs in a
// real window under a virtual X server, driven by its UI script, with a
// stand-in desktop file dialog; checked through what the host reports and
// through screenshots.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "media/palvoui_checksum.h"
#include "png_probe.h"
#include "release_assets.h"
#include "run_program.h"
#include "ui/shell/theme/launcher_theme.h"
#include "test_host_program.h"
#include "x_server.h"

namespace {

using Env = std::vector<std::pair<std::string, const char *>>;

std::string sha1_hex(const std::string &bytes) {
    uint8_t digest[20];
    palvoui_sha1_compute(bytes.data(), bytes.size(), digest);
    char hex[41];
    palvoui_sha1_hex(digest, hex);
    return hex;
}

// Pixels that differ between two screenshots in the rectangle.
long differing_pixels(const std::string &a, const std::string &b, int x0, int y0, int x1, int y1) {
    PngImage pa, pb;
    if (!pa.load(a) || !pb.load(b) || pa.width != pb.width || pa.height != pb.height) return -1;
    long count = 0;
    for (int y = y0; y < y1 && y < pa.height; ++y) {
        for (int x = x0; x < x1 && x < pa.width; ++x) count += pa.at(x, y) != pb.at(x, y);
    }
    return count;
}

// Pixels near the colour in the rectangle.
long pixels_near(const std::string &shot, long color, int x0, int y0, int x1, int y1) {
    PngImage png;
    if (!png.load(shot)) return -1;
    long count = 0;
    for (int y = y0; y < y1 && y < png.height; ++y) {
        for (int x = x0; x < x1 && x < png.width; ++x) count += png_near(png.at(x, y), color, 12);
    }
    return count;
}

class SetupWindow : public ::testing::Test {
protected:
    void SetUp() override {
        testfs::link_release_fonts(dir_.path());
        // The desktop's file dialog: a system file for BIOS requests, the
        // zip for the toolchain's, else the game image.
        mkdir(dir_.file("bin").c_str(), 0755);
        testfs::write_file(dir_.file("bin/zenity"),
                           "#!/bin/sh\n"
                           "case \"$*\" in *BIOS*) printf '%s\\n' \"$FAKE_BIOS\" ;; *toolchain*) printf '%s\\n' \"$FAKE_ZIP\" ;;\n"
                           "  *) printf '%s\\n' \"$FAKE_IMAGE\" ;; esac\n");
        chmod(dir_.file("bin/zenity").c_str(), 0755);
        path_ = dir_.file("bin") + ":" + (getenv("PATH") ? getenv("PATH") : "/usr/bin:/bin");
        image_ = dir_.file("Quorvel Disc.cue");
        testfs::write_file(image_, "FILE \"Quorvel Disc.bin\" BINARY\n  TRACK 01 MODE2/2352\n");
        zip_ = dir_.file("cmake-clang-v1-linux.zip");
        testfs::write_file(zip_, "PK");
        bios_ = dir_.file("scph.bin");
        testfs::write_file(bios_, std::string(512 * 1024, '\x5a'));
    }

    std::string shot(const std::string &name) const { return dir_.file(name); }

    // Writes the host file: a PlayStation game that offers setup, whose disc
    // check accepts the fixture's image, and the lines.
    std::string descriptor(const std::string &lines) const {
        const std::string path = dir_.file("host.ini");
        testfs::write_file(path, "[descriptor]\ntitle = Setup Test\nconsole_name = PLAYSTATION\nconsole_key = psx\n"
                                 "media_noun = Disc\nregion = NTSC-U\nsetup_enabled = 1\nno_sidecar_files = 1\n"
                                 "[verifier]\nserial = SLUS-00001\nsha1 = " +
                                     sha1_hex(testfs::read_file(image_)) + "\n" + lines);
        return path;
    }

    testfs::ProgramResult run(const std::string &script, const std::string &descriptor_file,
                              const std::string &dialog_answer = "") {
        answer_ = dialog_answer.empty() ? image_ : dialog_answer;
        const std::vector<std::string> argv =
            testfs::under_x_server({test_host_program(dir_.path()), dir_.path(), descriptor_file});
        script_ = script;
        const Env env = testfs::window_test_env(script_.c_str(), {{"PATH", path_.c_str()},
                                                                  {"FAKE_BIOS", bios_.c_str()},
                                                                  {"FAKE_IMAGE", answer_.c_str()},
                                                                  {"FAKE_ZIP", zip_.c_str()}});
        return testfs::run_program(argv, dir_.path(), env);
    }

    testfs::TempDir dir_;
    std::string script_, path_, image_, bios_, zip_, answer_;
};

// The wizard at the window size of these tests (every row of the page in
// view): where its buttons are once the fonts of the release are loaded.
const char kSize[] = "size:1100x1150;mark;";
const char kQuit[] = "click:539,817;";
const char kBrowseBios[] = "click:439,353;";
const char kBrowseDiscAfterBios[] = "click:502,578;";
const char kPrepareAfterBoth[] = "click:374,874;";

TEST_F(SetupWindow, OpensWithoutAGameImageAndOnlyQuitClosesIt) {
    const std::string a = shot("a.png"), b = shot("b.png");
    const testfs::ProgramResult r = run(std::string(kSize) + "shot:" + a + ";key:escape;mark;shot:" + b + ";" +
                                            kQuit + "mark",
                                        descriptor(""));
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("wizard=1"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("wizard=0"), std::string::npos) << "Escape left it open: " << r.out;
    EXPECT_NE(r.out.find("result=1 "), std::string::npos) << "Quit ends with the quit result: " << r.out;
    EXPECT_EQ(differing_pixels(a, b, 0, 0, 1100, 1150), 0) << "Escape changed nothing";
}

TEST_F(SetupWindow, ChosenFilesRunTheJobWithItsProgressThenTheDashboardShowsTheVerdict) {
    const std::string chosen = shot("chosen.png"), unknown1 = shot("unknown1.png"), unknown2 = shot("unknown2.png"),
                      a = shot("a.png"), b = shot("b.png"), done = shot("done.png");
    // The job first reports no fraction, then a quarter and three quarters,
    // each step held until the script's screenshot of it exists.
    const std::string lines = "[descriptor]\nbios_required = 1\nneeds_generation = 1\n"
                              "[jobs]\nprepare_step = -1|Checking the disc|" + unknown2 +
                              "\nprepare_step = 0.25|Copying tracks|" + a +
                              "\nprepare_step = 0.75|Writing the disc image|" + b + "\nprepare_output = " + image_ +
                              "\n";
    const testfs::ProgramResult r =
        run(std::string(kSize) + kBrowseBios + "mark;" + kBrowseDiscAfterBios + "mark;shot:" + chosen + ";" +
                kPrepareAfterBoth + "wait:5;shot:" + unknown1 + ";wait:5;shot:" + unknown2 + ";wait:10;shot:" + a +
                ";wait:10;shot:" + b + ";wait:15;shot:" + done + ";wait:2",
            descriptor(lines));
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("verdict=1"), std::string::npos) << "the host's check accepts the fixture: " << r.out;
    const size_t first = r.out.find("progress=1 setup=1 busy=1 verdict=1 disc=-1 fraction=0.25 status=Copying tracks");
    const size_t second = r.out.find("fraction=0.75 status=Writing the disc image");
    ASSERT_NE(first, std::string::npos) << r.out;
    ASSERT_NE(second, std::string::npos) << r.out;
    EXPECT_LT(first, second);
    EXPECT_NE(r.out.find("wizard=0 progress=0 setup=0 busy=0 verdict=1", second), std::string::npos)
        << "setup finished by itself: " << r.out;

    EXPECT_NE(r.out.find("fraction=-1.00 status=Checking the disc"), std::string::npos) << r.out;
    EXPECT_GT(differing_pixels(unknown1, unknown2, 300, 640, 800, 700), 20) << "the unknown fraction is animated";
    // The bar grew between the two steps, and nothing else of the modal moved.
    const LauncherTheme th = [] {
        LauncherTheme t;
        launcher_theme_for_game(&t, "psx");
        return t;
    }();
    EXPECT_GT(differing_pixels(a, b, 300, 640, 800, 700), 100);
    EXPECT_EQ(differing_pixels(a, b, 300, 450, 800, 575), 0) << "the title and the wait line stay";
    const long good = png_rgb(th.good.r, th.good.g, th.good.b);
    EXPECT_GT(pixels_near(chosen, good, 240, 560, 860, 790), 50) << "the wizard's verdict block ticks the fixture";
    // The dashboard's game panel: the headline and four ticked rows.
    EXPECT_GT(pixels_near(done, good, 150, 540, 300, 565), 50) << "Disc verified";
    for (int y : {598, 620, 643, 665}) EXPECT_GT(pixels_near(done, good, 370, y - 6, 392, y + 6), 5) << y;
}

// Pixels of a row of the open combo list that differ from the list's own
// background at the row's right end: the row's label.
long label_pixels(const PngImage &png, int y) {
    long count = 0;
    for (int dy = -6; dy <= 6; ++dy) {
        const long background = png.at(340, y + dy);
        for (int x = 178; x < 262; ++x) count += !png_near(png.at(x, y + dy), background, 8);
    }
    return count;
}

TEST_F(SetupWindow, TheSecondDiscOfThreeIsTheOneLaunched) {
    std::string lines, discs[3];
    for (int i = 0; i < 3; ++i) {
        discs[i] = dir_.file("Game (Disc " + std::to_string(i + 1) + ").cue");
        const std::string bytes = "FILE \"Game (Disc " + std::to_string(i + 1) + ").bin\" BINARY\n";
        testfs::write_file(discs[i], bytes);
        lines += "[verifier]\nsha1 = " + sha1_hex(bytes) + "\n[game]\ndisc = " + discs[i] + "\n";
    }
    lines += "path = " + discs[0] + "\n";
    const std::string open = shot("open.png");
    // The boxed selector of the tabbed dashboard, its list, the second
    // label, then PLAY.
    const testfs::ProgramResult r = run(std::string(kSize) + "click:275,836;mark;shot:" + open +
                                            ";click:204,912;mark;click:970,1089;mark",
                                        descriptor(lines));
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("setup=0 busy=0 verdict=1 disc=0"), std::string::npos) << "nothing to set up: " << r.out;
    EXPECT_NE(r.out.find("verdict=1 disc=1"), std::string::npos) << "the second disc, verified: " << r.out;
    EXPECT_NE(r.out.find("result=0 path=" + discs[1] + "\n"), std::string::npos) << r.out;

    PngImage png;
    ASSERT_TRUE(png.load(open));
    for (int y : {886, 912, 938}) EXPECT_GT(label_pixels(png, y), 20) << "a label at " << y;
    EXPECT_EQ(label_pixels(png, 964), 0) << "three labels only";
}

TEST_F(SetupWindow, BuildToolsFromAZipComeFirstThenTheMediaPage) {
    const std::string installing = shot("installing.png");
    // Untick the download, try Next (disabled), choose the zip, Next; then
    // Back from the media page.
    const testfs::ProgramResult r =
        run(std::string(kSize) + "click:270,684;mark;click:322,822;mark;click:530,757;mark;click:322,822;wait:5;"
                                 "shot:" + installing + ";wait:10;click:304,911;wait:3",
            descriptor("[descriptor]\nneeds_generation = 1\n[jobs]\ntoolchain = 1\nprepare_output = " + image_ +
                       "\ntoolchain_step = 0.5|Unpacking|" + installing + "\n"));
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("page=0 tools=0 zip= wizard=1"), std::string::npos) << "the toolchain page first: " << r.out;
    const size_t chosen = r.out.find("page=0 tools=0 zip=" + zip_ + " wizard=1 progress=0 setup=1 busy=0");
    const size_t busy = r.out.find("busy=1");
    ASSERT_NE(chosen, std::string::npos) << r.out;
    EXPECT_GT(busy, chosen) << "Next waited for the zip: " << r.out;
    EXPECT_NE(r.out.find("fraction=0.50 status=Unpacking"), std::string::npos) << r.out;
    const size_t media = r.out.find("page=1 tools=1");
    ASSERT_NE(media, std::string::npos) << r.out;
    EXPECT_NE(r.out.find("status=Build tools ready", media), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("page=0 tools=1 zip=" + zip_ + " wizard=1 progress=0 setup=1 busy=0", media),
              std::string::npos)
        << "Back returns to the toolchain page: " << r.out;
    EXPECT_NE(r.out.find("result=1 "), std::string::npos) << r.out;
}

TEST_F(SetupWindow, OneLocatedDiscFindsItsSiblingsAndSetupCanFinish) {
    // The host suggests its discs in a folder that does not exist; the
    // player's copies lie together elsewhere.
    std::string lines = "[descriptor]\nsetup_required = 1\n", first;
    for (int i = 1; i <= 3; ++i) {
        const std::string name = "Game (Disc " + std::to_string(i) + ").cue";
        testfs::write_file(dir_.file(name), "disc " + std::to_string(i));
        lines += "[verifier]\nsha1 = " + sha1_hex("disc " + std::to_string(i)) + "\n[game]\ndisc = " +
                 dir_.file("suggested/" + name) + "\n";
    }
    first = dir_.file("Game (Disc 1).cue");
    // Find (disabled while no disc is located), Browse of disc 1, Find,
    // Continue.
    const testfs::ProgramResult r =
        run(std::string(kSize) + "click:330,724;mark;click:777,566;mark;click:330,724;mark;click:364,803;mark",
            descriptor(lines), first);
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    const size_t none = r.out.find("ready=0 page=1");
    const size_t one = r.out.find("ready=1 page=1");
    const size_t all = r.out.find("ready=3 page=1");
    ASSERT_NE(none, std::string::npos) << r.out;
    ASSERT_NE(one, std::string::npos) << r.out;
    ASSERT_NE(all, std::string::npos) << r.out;
    EXPECT_LT(none, one);
    EXPECT_LT(one, all);
    EXPECT_EQ(r.out.find("status=", none) , r.out.find("status=\n", none)) << "the first Find did nothing: " << r.out;
    EXPECT_NE(r.out.find("status=Located 2 more disc image(s).", all), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("setup=0", all), std::string::npos) << "Continue finished setup: " << r.out;
}

// The focus at rest a walk step "report = LABEL" printed: "ID in WINDOW at
// ... text TEXT ring on|off sight in|out".
struct Rest {
    std::string id, text;
    bool seen = false;
};

std::vector<Rest> reported_rests(const std::string &out, const std::string &label) {
    std::vector<Rest> found;
    const std::string prefix = "[test-host] walk steps report " + label + " focus ";
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(prefix, 0) != 0) continue;
        line = line.substr(prefix.size());
        const size_t text = line.find(" text "), ring = line.rfind(" ring ");
        if (text == std::string::npos || ring == std::string::npos || ring < text) continue;
        found.push_back({line.substr(0, line.find(' ')), line.substr(text + 6, ring - text - 6),
                         line.compare(ring, std::string::npos, " ring on sight in") == 0});
    }
    return found;
}

// Without a desktop file dialog a Browse of the wizard (a disc's, the
// toolchain zip's) opens the built-in browser in the wizard's place. Every
// way back from it, by keys and by pad, at the smallest sizes, lands on the
// Browse that opened it, in sight with its ring: the browser's own controls
// are gone with it.
TEST_F(SetupWindow, BackFromTheBuiltInBrowserLandsOnTheBrowseThatOpenedIt) {
    const std::string one = dir_.file("one.cue"), two = dir_.file("two.cue");
    testfs::write_file(one, "FILE \"one.bin\" BINARY\n");
    testfs::write_file(two, "FILE \"two.bin\" BINARY\n");
    const std::string discs = "[descriptor]\nsetup_required = 1\n[game]\npath = " + one + "\ndisc = 1|Disc 1|" + one +
                              "\ndisc = 2|Disc 2|" + two + "\n";
    const std::string tools = "[descriptor]\nneeds_generation = 1\n[jobs]\ntoolchain = 1\n";
    const char *const zip = "reach = Download latest portable toolchain\npress = activate\nreach = Browse zip";
    const struct {
        bool pad;
        const char *size;
        const std::string &host;
        const char *opener, *way;
    } cases[] = {
        {false, "640x480", discs, "reach = Browse|2", "press = back\n"},
        {false, "640x480", discs, "reach = Browse|1", "reach = Cancel\npress = activate\n"},
        {false, "800x600", discs, "reach = Browse|1", "press = back\n"},
        {false, "800x600", discs, "reach = Browse|2", "reach = Cancel\npress = activate\n"},
        {false, "640x480", tools, zip, "press = back\n"},
        {true, "640x480", discs, "reach = Browse|1", "press = back\n"},
        {true, "640x480", discs, "reach = Browse|2", "reach = Cancel\npress = activate\n"},
        {true, "800x600", discs, "reach = Browse|2", "press = back\n"},
        {true, "800x600", discs, "reach = Browse|1", "reach = Cancel\npress = activate\n"},
        {true, "640x480", tools, zip, "reach = Cancel\npress = activate\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.pad ? "pad, " : "keys, ") + c.size + ", " + c.opener + ", " + c.way);
        testfs::write_file(dir_.file("walk.ini"),
                           testfs::read_file(descriptor(c.host)) + "[run]\nwalk = " + (c.pad ? "pad" : "keys") +
                               "\nwalk_size = " + c.size + "\n[walk]\nname = steps\nexplore = 0\nwait = Quit\n" +
                               c.opener + "\nreport = opener\npress = activate\nwait = Up\n" + c.way +
                               "wait = Browse\nreport = back\n");
        script_ = "wait:1000000";
        const std::vector<std::string> argv =
            testfs::under_x_server({test_host_program(dir_.path()), dir_.path(), dir_.file("walk.ini")});
        const testfs::ProgramResult r =
            testfs::run_program(argv, dir_.path(), testfs::window_test_env(script_.c_str(), {{"PATH", "/usr/bin:/bin"}}));
        ASSERT_EQ(r.exit_code, 0) << r.err;
        ASSERT_EQ(r.out.find(" failed: "), std::string::npos) << r.out;
        const std::vector<Rest> opener = reported_rests(r.out, "opener"), back = reported_rests(r.out, "back");
        if (opener.size() != 1 || back.size() != 1) {
            ADD_FAILURE() << "a rest for each report\n" << r.out;
            continue;
        }
        EXPECT_EQ(opener[0].text.rfind("Browse", 0), 0u) << r.out;
        EXPECT_EQ(back[0].id, opener[0].id) << back[0].text << "\n" << r.out;
        EXPECT_TRUE(back[0].seen) << r.out;
    }
}

}  // namespace

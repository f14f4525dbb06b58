// The first frames of a start as a player sees them: a routine check of the
// chosen image shows in the game panel while the dashboard stays usable, the
// first frame is already complete, and a name in Japanese is drawn with its
// own glyphs.
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "media/palvoui_digests.h"
#include "png_probe.h"
#include "run_program.h"
#include "media/palvoui_checksum.h"
#include "test_host_program.h"
#include "ui/shell/theme/launcher_theme.h"
#include "x_server.h"

namespace {

// The test host's dashboard at 1100 x 880: the PLAYER 1 card on the right,
// the verdict line of the game panel on the left.
const int kCard[4] = {440, 120, 1077, 382};
const int kVerdict[4] = {48, 520, 400, 556};

long rgb(const JnxColor &c) { return png_rgb(c.r, c.g, c.b); }

LauncherTheme nds_theme() {
    LauncherTheme t;
    launcher_theme_for_game(&t, "nds");
    return t;
}

std::string sha1_of_file(const std::string &path) {
    FILE *f = fopen(path.c_str(), "rb");
    if (!f) return "";
    fseek(f, 0, SEEK_END);
    const long size = ftell(f);
    fseek(f, 0, SEEK_SET);
    PalvoDigests d;
    const bool ok = palvoui_digests_of_file(f, uint64_t(size), &d) == 1;
    fclose(f);
    if (!ok) return "";
    char hex[41];
    palvoui_sha1_hex(d.sha1, hex);
    return hex;
}

class StartFrames : public ::testing::Test {
  protected:
    void SetUp() override {
        mkdir(dir_.file("assets").c_str(), 0755);
        mkdir(dir_.file("assets/fonts").c_str(), 0755);
        for (const char *font : {"LatoLatin-Regular.ttf", "DejaVuSans.ttf", "DroidSansFallbackFull.ttf"}) {
            symlink((std::string(PALVO_RELEASE_DIR "/assets/fonts/") + font).c_str(),
                    dir_.file(std::string("assets/fonts/") + font).c_str());
        }
        symlink(PALVO_RELEASE_DIR "/assets/img", dir_.file("assets/img").c_str());
    }

    std::string file(const std::string &name) const { return dir_.file(name); }

    // An image of that size whose SHA-1 the host pins.
    std::string verified_image(const std::string &name, long size) {
        const std::string path = file(name);
        FILE *f = fopen(path.c_str(), "wb");
        EXPECT_TRUE(f && ftruncate(fileno(f), size) == 0);
        if (f) fclose(f);
        return "rom_sha1 = " + sha1_of_file(path) + "\n[game]\npath = " + path + "\n";
    }

    testfs::ProgramResult run(const std::string &script, const std::string &lines) {
        const std::string host_file = file("host.ini");
        testfs::write_file(host_file, "[descriptor]\ntitle = Start Test\n" + lines);
        const std::vector<std::string> argv =
            testfs::under_x_server({test_host_program(dir_.path()), dir_.path(), host_file});
        script_ = script;
        return testfs::run_program(argv, dir_.path(), testfs::window_test_env(script_.c_str()));
    }

    testfs::TempDir dir_;
    std::string script_;
};

// The first frame shows the PLAYER 1 card as the tenth does: nothing of the
// dashboard waits a frame for its layout.
TEST_F(StartFrames, TheFirstFrameIsComplete) {
    const std::string first = file("1.png"), tenth = file("10.png");
    const testfs::ProgramResult r =
        run("shot:" + first + ";wait:7;shot:" + tenth, verified_image("small.nds", 4096));
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_EQ(png_count_differing(first, tenth, kCard[0], kCard[1], kCard[2], kCard[3]), 0);
    // The card is drawn, not an empty stretch of background.
    EXPECT_GT(png_count_near(first, rgb(nds_theme().panel), 2, kCard[0], kCard[1], kCard[2], kCard[3]), 20000);
}

// A start with a 256 MiB verified image: the image is hashed on the worker
// while the dashboard shows; its verdict line says it is being checked and
// then gives the verdict; no frame shows the setup progress in its place.
// The frames of the check paint the background in place: the off-screen
// picture of its still part, which would leave the software renderer's
// shaders for it behind for good, serves only the frames after it.
TEST_F(StartFrames, TheCheckOfALargeImageShowsInTheGamePanel) {
    const std::string first = file("1.png"), tenth = file("10.png"), done = file("done.png"),
                      after = file("after.png");
    const testfs::ProgramResult r = run("shot:" + first + ";wait:7;shot:" + tenth + ";wait-ready;shot:" + done +
                                            ";wait:4;shot:" + after,
                                        verified_image("large.nds", 256L << 20) + "[run]\ntext_at = 2\n");
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find(" busy=1 "), std::string::npos) << "the image was checked on the worker\n" << r.out;
    EXPECT_EQ(r.out.find(" progress=1 "), std::string::npos) << "a frame showed the setup progress\n" << r.out;
    EXPECT_NE(r.out.find("frame 2 drew "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("CheckingtheROM"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("frame 1 background layer=0 checking=1"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("layer=1 checking=1"), std::string::npos) << "a frame of the check used the layer\n"
                                                                   << r.out;
    EXPECT_NE(r.out.find("layer=1 checking=0"), std::string::npos) << "the script's frames after the check\n"
                                                                   << r.out;

    EXPECT_EQ(png_count_differing(first, tenth, kCard[0], kCard[1], kCard[2], kCard[3]), 0) << "during the check";
    EXPECT_EQ(png_count_differing(done, after, kCard[0], kCard[1], kCard[2], kCard[3]), 0) << "when it ended";
    const LauncherTheme th = nds_theme();
    EXPECT_GT(png_count_near(done, rgb(th.good), 40, kVerdict[0], kVerdict[1], kVerdict[2], kVerdict[3]), 40)
        << "the verdict line shows the image verified";
    EXPECT_EQ(png_count_near(first, rgb(th.good), 40, kVerdict[0], kVerdict[1], kVerdict[2], kVerdict[3]), 0)
        << "no verdict before the check";
}

// Where text was drawn in a band of a screenshot: the leftmost and
// rightmost columns with a pixel brighter than the panels, and how many such
// pixels there are.
struct Ink {
    int left = -1, right = -1;
    long pixels = 0;
};

Ink ink(const std::string &shot, int x0, int y0, int x1, int y1) {
    Ink in;
    PngImage png;
    if (!png.load(shot)) return in;
    for (int x = x0; x < x1; ++x)
        for (int y = y0; y < y1; ++y) {
            const long c = png.at(x, y);
            if (((c >> 16) & 0xff) + ((c >> 8) & 0xff) + (c & 0xff) <= 3 * 110) continue;
            if (in.left < 0) in.left = x;
            in.right = x;
            ++in.pixels;
        }
    return in;
}

// A game image named in Japanese, as the game panel's file name and in the
// built-in browser: its six characters are drawn with the fallback font's
// glyphs, far wider than the six narrow question marks a font without them
// draws.
TEST_F(StartFrames, AJapaneseNameIsDrawnWithItsGlyphs) {
    mkdir(file("games").c_str(), 0755);
    const std::string image = file("games/\xE5\x86\x92\xE9\x99\xBA\xE3\x81\xAE\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0.nds");
    testfs::write_file(image, std::string(4096, 'x'));
    const std::string lines = "[game]\npath = " + image + "\n[run]\nbrowser_at = 5\nfind_at = 3|File\n";
    struct Look {
        std::string panel, browser;
        float file_x = -1, file_y = -1;
    };
    auto look = [&](const std::string &name) {
        Look l;
        l.panel = file(name + "-panel.png");
        l.browser = file(name + "-browser.png");
        const testfs::ProgramResult r = run("wait:1;shot:" + l.panel + ";wait:5;shot:" + l.browser, lines);
        EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
        const size_t at = r.out.find("frame 3 found File at ");
        if (at != std::string::npos) sscanf(r.out.c_str() + at + 22, "%f,%f", &l.file_x, &l.file_y);
        return l;
    };
    const Look with = look("with");
    ASSERT_GT(with.file_x, 0.0f);
    unlink(file("assets/fonts/DroidSansFallbackFull.ttf").c_str());
    const Look without = look("without");
    ASSERT_EQ(without.file_y, with.file_y);

    // The File row's value, and the browser's only row (the folder holds the
    // one file): the name with ".nds" after it.
    const int vx = int(with.file_x) + 60, vy = int(with.file_y);
    const Ink panel_with = ink(with.panel, vx, vy - 10, 400, vy + 10);
    const Ink panel_without = ink(without.panel, vx, vy - 10, 400, vy + 10);
    ASSERT_GT(panel_without.pixels, 0);
    EXPECT_GT(panel_with.right - panel_with.left, panel_without.right - panel_without.left + 30);
    EXPECT_GT(panel_with.pixels, panel_without.pixels);
    const Ink browser_with = ink(with.browser, 230, 337, 860, 357);
    const Ink browser_without = ink(without.browser, 230, 337, 860, 357);
    ASSERT_GT(browser_without.pixels, 0);
    EXPECT_GT(browser_with.right - browser_with.left, browser_without.right - browser_without.left + 30);
    EXPECT_GT(browser_with.pixels, browser_without.pixels);
}

}  // namespace

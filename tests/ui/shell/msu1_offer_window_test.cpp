// The MSU-1 offer on the game panel in a real window under a virtual X
// server: a SUPER NINTENDO game of the test host whose image matches the
// host's pinned CRC-32 and whose host ships an IPS patch to the MSU-1
// version. "Patch ROM" writes the patched copy beside the image and selects
// it, "Skip (Play Unpatched)" keeps the image; either way the offer goes and
// PLAY hands over the image then selected.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "media/palvoui_checksum.h"
#include "release_assets.h"
#include "reported_steps.h"
#include "run_program.h"
#include "test_files.h"
#include "test_host_program.h"
#include "window_rects.h"
#include "x_server.h"

namespace {

using Bytes = std::vector<uint8_t>;

const char kTag[] = "[test-host] ";
const char kOfferText[] = "MSU-1 adds CD-quality music from a folder of tracks.";
// PLAY in the 1100 x 880 window.
const char kPlay[] = "click:970,818;";
// The frame after which the host reports what the panel shows: after the
// first click of a script and before its PLAY.
// The marks reported: the image's offer shown at rest, then the panel once
// the click on it came to rest.
const int kShownMark = 1, kAfterClickMark = 2;

std::string text(const Bytes &b) { return std::string(b.begin(), b.end()); }

std::string sha1_of(const Bytes &b) {
    uint8_t digest[20];
    palvoui_sha1_compute(b.data(), b.size(), digest);
    char hex[41];
    palvoui_sha1_hex(digest, hex);
    return hex;
}

bool has(const std::string &text, const std::string &part) { return text.find(part) != std::string::npos; }

bool block_shown(const std::string &out, int frame) {
    for (const ReportedWindow &w : reported_windows(out, kTag, frame))
        if (w.name == "msu1_patch_block") return true;
    return false;
}

// Where the host found a text drawn after a frame; false when it was not.
bool found_at(const std::string &out, int frame, const std::string &label, int *x, int *y) {
    const std::vector<std::string> lines =
        reported_lines(out, std::string(kTag) + "frame " + std::to_string(frame) + " found " + label + " at ");
    return !lines.empty() && std::sscanf(lines[0].c_str(), "%d,%d", x, y) == 2 && *x >= 0 && *y >= 0;
}

class Msu1Offer : public ::testing::Test {
  protected:
    void SetUp() override {
        testfs::link_release_fonts(dir_.path());
        for (size_t i = 0; i < rom_.size(); ++i) rom_[i] = uint8_t(i * 29 + (i >> 8));
        testfs::write_file(image_, text(rom_));
        // Writes "MSU1" at 0x7FC0 and grows the image by 0x10 bytes.
        patch_ = {'P', 'A', 'T', 'C', 'H', 0x00, 0x7F, 0xC0, 0x00, 0x04, 'M', 'S', 'U', '1',
                  0x00, 0x80, 0x00, 0x00, 0x10, 'm', 'm', 'm', 'm', 'm', 'm', 'm', 'm',
                  'm', 'm', 'm', 'm', 'm', 'm', 'm', 'm', 'E', 'O', 'F'};
        patched_ = rom_;
        patched_.resize(0x8010);
        for (size_t i = 0; i < 4; ++i) patched_[0x7FC0 + i] = uint8_t("MSU1"[i]);
        for (size_t i = 0x8000; i < 0x8010; ++i) patched_[i] = 'm';
    }

    // The host pins the image's CRC-32, or another one; the patched image
    // is a supported dump it knows, so PLAY may start either.
    testfs::ProgramResult run(const std::string &script, const std::string &run_lines, bool pin_matches = true) {
        char crc[16];
        std::snprintf(crc, sizeof crc, "0x%08x",
                      palvoui_crc32_compute(rom_.data(), rom_.size()) ^ (pin_matches ? 0u : 1u));
        testfs::write_file(dir_.file("host.ini"),
                           "[descriptor]\ntitle = Lantern Vale\nconsole_name = SUPER NINTENDO\nconsole_key = snes\n"
                           "offers_msu1 = 1\nmsu1_offer_text = " + std::string(kOfferText) +
                               "\nmsu1_patch_path = " + patch_path_ + "\nrom_crc32 = " + crc +
                               "\nrom_crc32_pinned = 1\n[game]\npath = " + image_ +
                               "\nknown_dump = Lantern Vale (MSU-1)||" + sha1_of(patched_) + "||1|\n[run]\n" +
                               run_lines);
        script_ = script;
        const std::vector<std::string> argv =
            testfs::under_x_server({test_host_program(dir_.path()), dir_.path(), dir_.file("host.ini")});
        return testfs::run_program(argv, dir_.path(), testfs::window_test_env(script_.c_str()));
    }

    static std::string report_lines(int mark) {
        const std::string f = "mark " + std::to_string(mark);
        return "windows_at = " + f + "\ntext_at = " + f + "\nfind_at = " + f + "|Patch ROM\nfind_at = " + f +
               "|Skip (Play Unpatched)\n";
    }

    testfs::TempDir dir_;
    Bytes rom_ = Bytes(0x8000), patch_, patched_;
    std::string image_ = dir_.file("game.sfc"), msu1_image_ = dir_.file("game.msu1.sfc");
    std::string patch_path_ = dir_.file("lantern_msu1.ips");
    std::string script_;
};

TEST_F(Msu1Offer, OnlyAnImageMatchingThePinIsOfferedThePatch) {
    testfs::write_file(patch_path_, text(patch_));
    const testfs::ProgramResult r = run("mark;quit", report_lines(kShownMark));
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const int kShownFrame = reported_mark_frame(r.out, kTag, kShownMark);
    EXPECT_TRUE(block_shown(r.out, kShownFrame)) << r.out;
    const std::vector<std::string> drawn =
        reported_lines(r.out, std::string(kTag) + "frame " + std::to_string(kShownFrame) + " drew ");
    ASSERT_EQ(drawn.size(), 1u) << r.out;
    const std::string &drew = drawn[0];
    EXPECT_TRUE(has(drew, "MSU-1patchavailable")) << drew;
    EXPECT_TRUE(has(drew, "MSU-1addsCD-qualitymusicfromafolderoftracks.")) << "the host's own words: " << drew;
    int x = 0, y = 0;
    EXPECT_TRUE(found_at(r.out, kShownFrame, "Patch ROM", &x, &y)) << r.out;
    EXPECT_TRUE(found_at(r.out, kShownFrame, "Skip (Play Unpatched)", &x, &y)) << r.out;

    const testfs::ProgramResult other = run("mark;quit", report_lines(kShownMark), false);
    ASSERT_EQ(other.exit_code, 0) << other.err;
    EXPECT_FALSE(block_shown(other.out, reported_mark_frame(other.out, kTag, kShownMark))) << other.out;
    EXPECT_FALSE(has(other.out, "MSU-1patchavailable")) << other.out;
    EXPECT_FALSE(testfs::exists(msu1_image_));
}

TEST_F(Msu1Offer, PatchWritesAndSelectsTheCopySkipKeepsTheImage) {
    const Bytes broken = {'P', 'A', 'T', 'C', 'H', 0x00, 0x00, 0x10, 0x00, 0x40, 'x'};  // cut short
    const struct {
        const char *name;
        Bytes patch;
        const char *button;
        bool written, offer_stays;
        std::string log, handed_over;
    } cases[] = {
        {"patch", patch_, "Patch ROM", true, false, "launcher: wrote MSU-1 patched ROM: " + msu1_image_ + "\n",
         msu1_image_},
        {"skip", patch_, "Skip (Play Unpatched)", false, false, "", image_},
        {"broken patch", broken, "Patch ROM", false, true, "launcher: IPS patch failed (" + patch_path_ + ")\n",
         image_},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::remove(msu1_image_.c_str());
        testfs::write_file(patch_path_, text(c.patch));
        const testfs::ProgramResult probe = run("mark;quit", report_lines(kShownMark));
        ASSERT_EQ(probe.exit_code, 0) << probe.err;
        int x = 0, y = 0;
        ASSERT_TRUE(found_at(probe.out, reported_mark_frame(probe.out, kTag, kShownMark), c.button, &x, &y))
            << probe.out;

        const std::string click = "click:" + std::to_string(x + 20) + "," + std::to_string(y) + ";";
        const testfs::ProgramResult r =
            run("mark;" + click + "mark;" + kPlay + "wait:1000", report_lines(kAfterClickMark));
        ASSERT_EQ(r.exit_code, 0) << r.err;
        EXPECT_TRUE(has(r.out, "/msu1_patch_block_")) << "the click landed in the offer: " << r.out;
        EXPECT_EQ(block_shown(r.out, reported_mark_frame(r.out, kTag, kAfterClickMark)), c.offer_stays) << r.out;
        EXPECT_EQ(testfs::exists(msu1_image_), c.written);
        if (c.written) {
            EXPECT_EQ(testfs::read_file(msu1_image_), text(patched_));
        }
        EXPECT_EQ(testfs::read_file(image_), text(rom_)) << "the image itself is never changed";
        EXPECT_EQ(has(r.err, "launcher: wrote MSU-1"), c.written) << r.err;
        if (!c.log.empty()) {
            EXPECT_TRUE(has(r.err, c.log)) << r.err;
        }
        EXPECT_TRUE(has(r.out, std::string(kTag) + "result=0 path=" + c.handed_over + "\n")) << r.out;
    }
}

}  // namespace

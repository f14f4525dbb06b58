// Icon files: the square fit, the ICO and PNG layouts, the save icon of a
// memory card, and both files read back by Python's imaging library.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "desktop/launcher_icon.h"
#include "memcard_fixture.h"
#include "run_program.h"
#include "test_files.h"

namespace {

// Pixels are four bytes each, in the order red, green, blue, alpha, row after row from the top.
// The size is computed in size_t so that large pictures do not overflow int.
std::vector<uint8_t> solid(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = r;
        px[i + 1] = g;
        px[i + 2] = b;
        px[i + 3] = a;
    }
    return px;
}

// n is the picture's width in pixels, and x and y must lie inside it. In a 256-pixel square, (10,
// 64) starts at byte (64 * 256 + 10) * 4 = 65,576.
std::vector<uint8_t> pixel(const std::vector<uint8_t> &px, int n, int x, int y) {
    const size_t at = (size_t(y) * size_t(n) + size_t(x)) * 4;
    return {px[at], px[at + 1], px[at + 2], px[at + 3]};
}

using Px = std::vector<uint8_t>;

TEST(IconSquare, FitsThePictureCentredAndLeavesTheRestTransparent) {
    const std::vector<uint8_t> band = solid(100, 50, 200, 30, 40, 255);
    // The buffer starts as 0x55, so the transparent area passes only if the function writes zeros
    // there.
    std::vector<uint8_t> out(256 * 256 * 4, 0x55);
    launcher_icon_square(band.data(), 100, 50, 256, 0, out.data());
    // 100 x 50 grows by 2.56 to 256 x 128, which leaves 64 rows above and 64 below. The band
    // therefore covers rows 64 to 191, and the four checks sit on both sides of its two edges.
    EXPECT_EQ(pixel(out, 256, 10, 63), (Px{0, 0, 0, 0}));
    EXPECT_EQ(pixel(out, 256, 10, 64), (Px{200, 30, 40, 255}));
    EXPECT_EQ(pixel(out, 256, 255, 191), (Px{200, 30, 40, 255}));
    EXPECT_EQ(pixel(out, 256, 128, 192), (Px{0, 0, 0, 0}));

    // A tiny icon scaled without smoothing keeps hard edges.
    std::vector<uint8_t> checker(16 * 16 * 4);
    for (int i = 0; i < 256; ++i) {
        // The pixel's column is i % 16 and its row i / 16. Only red alternates; alpha is 255
        // throughout, so the pattern stays opaque.
        const bool on = ((i % 16) + (i / 16)) % 2 == 0;
        checker[size_t(i) * 4 + 0] = on ? 255 : 0;
        checker[size_t(i) * 4 + 3] = 255;
    }
    // With smoothing off each source pixel becomes a block of 16 x 16, so the expected value
    // follows from x / 16 and y / 16.
    launcher_icon_square(checker.data(), 16, 16, 256, 1, out.data());
    // The steps 5 and 7 share no factor with 16, so the samples fall at varied places in the
    // blocks, their edges included.
    for (int y = 0; y < 256; y += 5) {
        for (int x = 0; x < 256; x += 7) {
            EXPECT_EQ(pixel(out, 256, x, y)[0], ((x / 16 + y / 16) % 2 == 0) ? 255 : 0) << x << "," << y;
        }
    }

    // Transparent pixels lend no colour, and alone come out as 0, 0, 0, 0.
    const std::vector<uint8_t> halves = {255, 0, 0, 255, 0, 255, 0, 0};
    std::vector<uint8_t> one(4);
    launcher_icon_square(halves.data(), 2, 1, 1, 0, one.data());
    // Alpha is the plain mean, 127.5 rounded to 128. The colour is weighted by alpha, so the
    // transparent green adds nothing and the red stays at 255.
    EXPECT_EQ(one, (Px{255, 0, 0, 128}));
    const std::vector<uint8_t> clear = solid(8, 8, 255, 255, 255, 0);
    // The output is 16 pixels wide now and fills only the first 1,024 bytes of the buffer, so the
    // width given to pixel must be 16 as well.
    launcher_icon_square(clear.data(), 8, 8, 16, 0, out.data());
    EXPECT_EQ(pixel(out, 16, 8, 8), (Px{0, 0, 0, 0}));
}

// Each byte goes through uint8_t first: where char is signed, a byte such as 0xFF would otherwise
// spread its sign into the upper bits.
uint32_t le32(const std::string &s, size_t at) {
    return uint32_t(uint8_t(s[at])) | uint32_t(uint8_t(s[at + 1])) << 8 | uint32_t(uint8_t(s[at + 2])) << 16 |
           uint32_t(uint8_t(s[at + 3])) << 24;
}

TEST(IconFiles, IcoAndPngHaveTheirFixedLayouts) {
    const std::vector<uint8_t> band = solid(100, 50, 200, 30, 40, 255);
    std::string ico;
    ASSERT_EQ(launcher_icon_encode_ico(band.data(), 100, 50, 0, &ico), 1);
    // The header takes 6 bytes and the four directory entries 16 each, so the images start at 70.
    // With their 285,408 bytes that makes 285,478.
    ASSERT_EQ(ico.size(), 285478u);
    EXPECT_EQ(ico.substr(0, 6), std::string("\0\0\1\0\4\0", 6));
    // Each image is a 40-byte header, four bytes per pixel, and a one-bit mask whose rows are
    // padded to four bytes. For 48 pixels that is 40 + 9,216 + 48 * 8 = 9,640.
    const uint32_t sizes[4] = {1128, 4264, 9640, 270376};
    uint32_t offset = 70;
    for (int i = 0; i < 4; ++i) {
        // In a directory entry the image's size is at byte 8 and its offset at byte 12. The
        // running offset also shows that the images follow each other without gaps.
        EXPECT_EQ(le32(ico, 6 + 16 * size_t(i) + 8), sizes[i]) << i;
        EXPECT_EQ(le32(ico, 6 + 16 * size_t(i) + 12), offset) << i;
        offset += sizes[i];
    }
    // The 16-pixel image: its band covers rows 4..11, so the mask's last row
    // (the top row) marks all sixteen pixels and its middle rows none.
    const size_t mask = 70 + 40 + 16 * 16 * 4;
    // Sixteen pixels need two mask bytes; the two zeros after them are padding.
    EXPECT_EQ(ico.substr(mask + 15 * 4, 4), std::string("\xFF\xFF\0\0", 4));
    EXPECT_EQ(ico.substr(mask + 8 * 4, 4), std::string("\0\0\0\0", 4));
    // Rows are stored from the bottom up, so stored row 8 is picture row 7, inside the band.
    EXPECT_EQ(ico.substr(70 + 40 + (8 * 16) * 4, 4), std::string("\x28\x1E\xC8\xFF", 4)) << "blue, green, red, alpha";

    std::string png;
    ASSERT_EQ(launcher_icon_encode_png(band.data(), 100, 50, 256, 0, &png), 1);
    // Each PNG row has one filter byte before its 1,024 colour bytes, which gives 262,400 in all.
    // Stored uncompressed, that takes five blocks of at most 65,535 bytes with five bytes of
    // header each, and 63 bytes go to the file's fixed parts.
    const size_t raw = 256 * (4 * 256 + 1);
    EXPECT_EQ(png.size(), 63 + raw + 5 * ((raw + 65534) / 65535));
    EXPECT_EQ(launcher_icon_encode_png(band.data(), 100, 50, 1025, 0, &png), 0);
    EXPECT_EQ(launcher_icon_encode_ico(nullptr, 100, 50, 0, &ico), 0);
}

TEST(IconFiles, TheSaveIconComesFromTheCardInAnyOfItsFileForms) {
    testfs::TempDir dir;
    const std::string card = memcard_with_save("BASLUS-01234QUORVEL");
    // The serials are spelled three ways, so letter case and punctuation must not matter. A single
    // extra byte makes the length none of the accepted forms. The last name is a prefix match
    // only, with zeros after it, and must not count.
    const struct {
        const char *name;
        std::string bytes;
        const char *serial;
        int frame;  // 0: none found
    } cases[] = {
        {"raw card", card, "SLUS-01234", 3},
        {"with a 64-byte header", std::string(64, 'h') + card, "slus_012.34", 3},
        {"with a 3,904-byte header", std::string(3904, 'h') + card, "SLUS01234", 3},
        {"another length", card + "x", "SLUS-01234", 0},
        {"another game", card, "SCES-00001", 0},
        {"no icon flag", memcard_with_save("BASLUS-01234QUORVEL", 3, 0x14), "SLUS-01234", 0},
        {"a name with a zero early", memcard_with_save("BASLUS-01", 3), "SLUS-01", 0},
    };
    for (const auto &c : cases) {
        testfs::write_file(dir.file("card.mcd"), c.bytes);
        std::vector<uint8_t> px(1024, 0x77);
        int frame = -1;
        // The first serial matches no save, so a find proves that the later ones in the list are
        // tried too.
        const char *serials[] = {"SCUS-99999", c.serial};
        EXPECT_EQ(launcher_icon_from_memcard(dir.file("card.mcd").c_str(), serials, 2, px.data(), &frame),
                  c.frame ? 1 : 0)
            << c.name;
        if (!c.frame) continue;
        EXPECT_EQ(frame, c.frame) << c.name;
        // One pixel from the transparent frame, one from the red left half and one from the blue
        // right half show that the palette, the order of the two pixels in a byte and the row
        // order are all read correctly.
        EXPECT_EQ(pixel(px, 16, 0, 0), (Px{0, 0, 0, 0})) << c.name;
        EXPECT_EQ(pixel(px, 16, 3, 5), (Px{255, 0, 0, 255})) << c.name;
        EXPECT_EQ(pixel(px, 16, 12, 5), (Px{0, 0, 255, 255})) << c.name;
    }
}

// What Python's imaging library reads from the two files.
std::string read_back(const std::string &ico, const std::string &png) {
    const testfs::ProgramResult r = testfs::run_program({"/usr/bin/python3", ICON_CHECK, ico, png}, "");
    return r.exit_code == 0 ? r.out : "failed: " + r.out + r.err;
}

TEST(IconFiles, AnIndependentReaderFindsFourSizesAndA256PixelPng) {
    testfs::TempDir dir;
    const std::string ico = dir.file("launcher-icon.ico"), png = dir.file("launcher-icon.png");
    // A portrait cover of 200 x 280 is about 183 pixels wide in a 256-pixel square. The corners
    // stay transparent while the centre has the cover's colour.
    const std::vector<uint8_t> cover = solid(200, 280, 200, 30, 40, 255);
    ASSERT_EQ(launcher_icon_write_ico(ico.c_str(), cover.data(), 200, 280, 0), 1);
    ASSERT_EQ(launcher_icon_write_png(png.c_str(), cover.data(), 200, 280, 256, 0), 1);
    EXPECT_EQ(read_back(ico, png), "ico 16x16 RGBA centre=200,30,40,255 corner=0,0,0,0\n"
                                   "ico 32x32 RGBA centre=200,30,40,255 corner=0,0,0,0\n"
                                   "ico 48x48 RGBA centre=200,30,40,255 corner=0,0,0,0\n"
                                   "ico 256x256 RGBA centre=200,30,40,255 corner=0,0,0,0\n"
                                   "png 256x256 RGBA centre=200,30,40,255 corner=0,0,0,0\n");

    testfs::write_file(dir.file("card.mcd"), memcard_with_save("BASLUS-01234QUORVEL"));
    const char *serials[] = {"SLUS-01234"};
    std::vector<uint8_t> save(1024);
    // The frame number is optional: a null pointer is accepted when the caller has no use for it.
    ASSERT_EQ(launcher_icon_from_memcard(dir.file("card.mcd").c_str(), serials, 1, save.data(), nullptr), 1);
    ASSERT_EQ(launcher_icon_write_ico(ico.c_str(), save.data(), 16, 16, 1), 1);
    ASSERT_EQ(launcher_icon_write_png(png.c_str(), save.data(), 16, 16, 256, 1), 1);
    // The centre pixel lies in the blue half.
    EXPECT_EQ(read_back(ico, png), "ico 16x16 RGBA centre=0,0,255,255 corner=0,0,0,0\n"
                                   "ico 32x32 RGBA centre=0,0,255,255 corner=0,0,0,0\n"
                                   "ico 48x48 RGBA centre=0,0,255,255 corner=0,0,0,0\n"
                                   "ico 256x256 RGBA centre=0,0,255,255 corner=0,0,0,0\n"
                                   "png 256x256 RGBA centre=0,0,255,255 corner=0,0,0,0\n");
    EXPECT_EQ(launcher_icon_write_ico("", save.data(), 16, 16, 1), 0);
    // The writer does not create missing folders; it reports failure instead.
    EXPECT_EQ(launcher_icon_write_png(dir.file("missing/x.png").c_str(), save.data(), 16, 16, 256, 1), 0);
}

}  // namespace

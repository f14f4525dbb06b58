#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/launcher_image_ops.h"
#include "platform/launcher_platform.h"
#include "test_files.h"

namespace {

using Bytes = std::vector<uint8_t>;

void append(void *context, void *data, int size) {
    Bytes *out = static_cast<Bytes *>(context);
    out->insert(out->end(), static_cast<uint8_t *>(data), static_cast<uint8_t *>(data) + size);
}

enum Format { kPng, kJpeg, kTga, kBmp };

Bytes encode(Format format, int w, int h) {
    Bytes rgba(size_t(w) * h * 4, 0x80), out;
    switch (format) {
    case kPng: stbi_write_png_to_func(append, &out, w, h, 4, rgba.data(), w * 4); break;
    case kJpeg: stbi_write_jpg_to_func(append, &out, w, h, 4, rgba.data(), 90); break;
    case kTga: stbi_write_tga_to_func(append, &out, w, h, 4, rgba.data()); break;
    case kBmp: stbi_write_bmp_to_func(append, &out, w, h, 4, rgba.data()); break;
    }
    return out;
}

void put_be32(uint8_t *p, uint32_t v) {
    p[0] = uint8_t(v >> 24), p[1] = uint8_t(v >> 16), p[2] = uint8_t(v >> 8), p[3] = uint8_t(v);
}

LauncherImageCheck check(const Bytes &b, int max_side = kLauncherImageSideMax) {
    return launcher_image_check(b.data(), b.size(), max_side, nullptr, nullptr);
}

TEST(ImageOps, SizeLimits) {
    EXPECT_TRUE(launcher_texture_size_ok(4096, 4096, 16384));
    EXPECT_FALSE(launcher_texture_size_ok(4097, 4097, 16384));  // more than 16,777,216 pixels
    EXPECT_FALSE(launcher_texture_size_ok(2048, 1, 1024));      // beyond the GL limit
    EXPECT_FALSE(launcher_texture_size_ok(0, 10, 16384));
    EXPECT_FALSE(launcher_texture_size_ok(10, -1, 16384));
}

TEST(ImageOps, ColorKeyClearsPixelsNearTheFirstPixel) {
    // First pixel is the key; second is within 24 on every channel, third is
    // 25 away on blue, fourth is far off.
    std::vector<uint8_t> px = {100, 100, 100, 255, 124, 76, 110, 255, 100, 100, 125, 255, 0, 0, 0, 255};
    launcher_colorkey_apply(px.data(), 2, 2, 24);
    EXPECT_EQ(px[3], 0);
    EXPECT_EQ(px[7], 0);
    EXPECT_EQ(px[11], 255);
    EXPECT_EQ(px[15], 255);
}

TEST(ImageOps, UniformImageBecomesTransparentWithAnyTolerance) {
    for (int tolerance : {-5, 0, 24}) {
        std::vector<uint8_t> px(16 * 16 * 4);
        for (size_t i = 0; i < px.size(); i += 4) {
            px[i] = 10, px[i + 1] = 20, px[i + 2] = 30, px[i + 3] = 200;
        }
        launcher_colorkey_apply(px.data(), 16, 16, tolerance);
        for (size_t i = 3; i < px.size(); i += 4) ASSERT_EQ(px[i], 0) << "tolerance " << tolerance;
    }
}

// stb_image as Debian builds it reads BMP, GIF and PNM too; the launcher
// takes only PNG, JPEG and TGA.
TEST(ImageDecode, OnlyPngJpegAndTga) {
    const Bytes gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0x2C, 0, 0,
                       0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 1, 0, 0x3B};
    Bytes pnm = {'P', '6', '\n', '1', ' ', '1', '\n', '2', '5', '5', '\n', 1, 2, 3};
    const Bytes others[] = {encode(kBmp, 2, 2), gif, pnm};
    for (const Bytes &b : others) {
        int w = 0, h = 0, n = 0;
        uint8_t *by_stb = stbi_load_from_memory(b.data(), int(b.size()), &w, &h, &n, 4);
        ASSERT_NE(by_stb, nullptr) << "stb_image should read this one";
        stbi_image_free(by_stb);
        EXPECT_EQ(check(b), LAUNCHER_IMAGE_FORMAT);
        EXPECT_EQ(launcher_image_decode_rgba(b.data(), b.size(), 16384, &w, &h), nullptr);
        EXPECT_EQ(w, 0);
    }
    for (Format f : {kPng, kJpeg, kTga}) {
        const Bytes b = encode(f, 3, 2);
        int w = 0, h = 0;
        uint8_t *px = launcher_image_decode_rgba(b.data(), b.size(), 16384, &w, &h);
        ASSERT_NE(px, nullptr) << f;
        EXPECT_EQ(w, 3);
        EXPECT_EQ(h, 2);
        launcher_image_free(px);
    }
}

// What the decoder would allocate is settled from the header and the chunk
// layout before it runs.
TEST(ImageDecode, RefusedBeforeDecodingWhenTheMemoryWouldNotBeBounded) {
    // Under a kilobyte claiming 16384 x 16384 (1 GiB of pixels).
    Bytes huge = encode(kPng, 16384, 1);
    put_be32(&huge[20], 16384);  // IHDR height
    EXPECT_LT(huge.size(), 1024u);
    EXPECT_EQ(check(huge), LAUNCHER_IMAGE_DIMENSIONS);

    // A small image whose IDAT chunk claims 1.3 GB.
    Bytes png = encode(kPng, 1, 1);
    const size_t idat = std::string(png.begin(), png.end()).find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    ASSERT_EQ(check(png), LAUNCHER_IMAGE_OK);
    put_be32(&png[idat - 4], 1300000000u);
    EXPECT_EQ(check(png), LAUNCHER_IMAGE_TRUNCATED);
    // A chunk that ends one byte early is refused too.
    Bytes cut = encode(kPng, 1, 1);
    cut.resize(cut.size() - 1);
    EXPECT_EQ(check(cut), LAUNCHER_IMAGE_TRUNCATED);

    int w = -1, h = -1;
    EXPECT_EQ(launcher_image_check(huge.data(), kLauncherImageFileMax + 1, 16384, &w, &h), LAUNCHER_IMAGE_TOO_LARGE);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(check(encode(kPng, 64, 8), 32), LAUNCHER_IMAGE_DIMENSIONS);  // past the GL limit
}

size_t find_marker(const Bytes &b, uint8_t marker) {
    for (size_t i = 2; i + 1 < b.size(); ++i)
        if (b[i] == 0xFF && b[i + 1] == marker) return i;
    return std::string::npos;
}

// Two ways a broken JPEG once made the decoder write past its tables or
// abort on an assertion: a table of more than 256 codes, and a scan that uses
// tables no DHT segment defined.
TEST(ImageDecode, BrokenJpegHuffmanTablesNeverReachTheDecoderUnchecked) {
    Bytes oversized = encode(kJpeg, 16, 16);
    const size_t dht = find_marker(oversized, 0xC4);
    ASSERT_NE(dht, std::string::npos);
    oversized[dht + 5 + 15] = 0xFF;  // the first table's count of 16-bit codes
    EXPECT_EQ(check(oversized), LAUNCHER_IMAGE_FORMAT);

    // No DHT segment, and scan data of zero bits: with the launcher's own
    // default tables (one code, symbol 0) every block is flat mid-grey.
    Bytes untabled = encode(kJpeg, 16, 16);
    const size_t at = find_marker(untabled, 0xC4);
    const size_t length = size_t(untabled[at + 2]) << 8 | untabled[at + 3];
    untabled.erase(untabled.begin() + long(at), untabled.begin() + long(at + 2 + length));
    ASSERT_EQ(find_marker(untabled, 0xC4), std::string::npos);
    const size_t sos = find_marker(untabled, 0xDA);
    const size_t scan = sos + 2 + (size_t(untabled[sos + 2]) << 8 | untabled[sos + 3]);
    const size_t eoi = find_marker(untabled, 0xD9);
    ASSERT_LT(scan, eoi);
    std::fill(untabled.begin() + long(scan), untabled.begin() + long(eoi), 0);
    // Leave freed memory of the decoder's size full of junk, as a long run
    // does, so nothing depends on fresh memory being zero.
    std::vector<void *> junk;
    for (int i = 0; i < 8; ++i) junk.push_back(memset(malloc(18568), 0xA5, 18568));
    for (void *p : junk) free(p);
    int w = 0, h = 0;
    uint8_t *grey = launcher_image_decode_rgba(untabled.data(), untabled.size(), 16384, &w, &h);
    ASSERT_NE(grey, nullptr);
    ASSERT_EQ(w, 16);
    for (size_t i = 0; i < size_t(w) * h * 4; ++i) ASSERT_EQ(grey[i], i % 4 == 3 ? 255 : 128) << i;
    launcher_image_free(grey);

    // A well-formed JPEG decodes as before.
    const Bytes good = encode(kJpeg, 16, 16);
    int sw = 0, sh = 0, n = 0;
    uint8_t *by_stb = stbi_load_from_memory(good.data(), int(good.size()), &sw, &sh, &n, 4);
    uint8_t *ours = launcher_image_decode_rgba(good.data(), good.size(), 16384, &w, &h);
    ASSERT_TRUE(by_stb && ours);
    EXPECT_EQ(memcmp(by_stb, ours, size_t(w) * h * 4), 0);
    stbi_image_free(by_stb);
    launcher_image_free(ours);
}

// The window icon decodes through the same checks, from a file.
TEST(ImageDecode, IconFilesPassTheSameChecks) {
    testfs::TempDir dir;
    Bytes huge = encode(kPng, 16384, 1);
    put_be32(&huge[20], 16384);
    const struct {
        const char *name;
        Bytes bytes;
        bool decodes;
    } cases[] = {{"icon.png", encode(kPng, 4, 4), true}, {"icon.bmp", encode(kBmp, 4, 4), false},
                 {"huge.png", huge, false}};
    for (const auto &c : cases) {
        testfs::write_file(dir.file(c.name), std::string(c.bytes.begin(), c.bytes.end()));
        int w = 0, h = 0;
        uint8_t *px = launcher_image_load_rgba(dir.file(c.name).c_str(), &w, &h);
        EXPECT_EQ(px != nullptr, c.decodes) << c.name;
        launcher_image_free(px);
    }
    // Larger than the cap: refused without being read.
    const std::string big = dir.file("big.png");
    testfs::write_file(big, std::string(huge.begin(), huge.end()));
    ASSERT_EQ(truncate(big.c_str(), off_t(kLauncherImageFileMax) + 1), 0);
    EXPECT_EQ(launcher_image_load_rgba(big.c_str(), nullptr, nullptr), nullptr);
}

}  // namespace

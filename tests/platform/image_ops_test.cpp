#include <gtest/gtest.h>

#include <vector>

#include "platform/launcher_image_ops.h"

namespace {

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

}  // namespace

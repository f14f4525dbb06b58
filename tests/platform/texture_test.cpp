// Runs against a real GL context on SDL's offscreen video driver.
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/launcher_platform.h"

namespace {

// Every test opens a new 320 x 200 window and gets an empty temporary directory for its image
// files.
class GlWindow : public ::testing::Test {
protected:
    // SDL reads its driver choice when video starts, so the environment and the hidden-window
    // setting must be in place before the first open.
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        launcher_platform_set_hidden_window(1);
    }
    void SetUp() override {
        ASSERT_EQ(launcher_platform_open(&platform_, "test", 320, 200), 1);
        // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
        // string literal.
        char tmpl[] = "/tmp/palvo-tex-XXXXXX";
        dir_ = mkdtemp(tmpl);
    }
    void TearDown() override {
        launcher_platform_close(&platform_);
        // One test forces a scale. Clearing it here, where it also runs after a failed assertion,
        // keeps the next window at its normal size.
        unsetenv("JNX_FORCE_SCALE");
        std::string cmd = "rm -rf '" + dir_ + "'";
        (void)system(cmd.c_str());
    }
    std::string write_png(const char *name, int w, int h, const std::vector<uint8_t> &rgba) {
        const std::string path = dir_ + "/" + name;
        EXPECT_NE(stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4), 0);
        return path;
    }
    // Copies the texture's level 0 back as tightly packed RGBA rows. The GL context must be
    // current, and the binding is left at 0.
    static std::vector<uint8_t> read_back(const LauncherTexture &t) {
        std::vector<uint8_t> px(size_t(t.width) * t.height * 4);
        glBindTexture(GL_TEXTURE_2D, t.id);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        return px;
    }
    LauncherPlatform platform_{};
    std::string dir_;
};

TEST_F(GlWindow, OpensAtTheRequestedSize) {
    EXPECT_NE(platform_.window, nullptr);
    EXPECT_NE(platform_.gl_context, nullptr);
    EXPECT_EQ(platform_.width, 320);
    EXPECT_EQ(platform_.pixel_width, 320);
    EXPECT_FLOAT_EQ(platform_.coord_scale, 1.0f);

    // The window keeps its 320 x 200 pixels. Only the logical size changes, to 320 / 2 = 160 by
    // 200 / 2 = 100, once the metrics are refreshed.
    setenv("JNX_FORCE_SCALE", "2", 1);
    launcher_platform_refresh_metrics(&platform_);
    EXPECT_EQ(platform_.width, 160);
    EXPECT_EQ(platform_.height, 100);
    EXPECT_FLOAT_EQ(platform_.ui_scale, 2.0f);
    EXPECT_FLOAT_EQ(platform_.coord_scale, 2.0f);
}

TEST_F(GlWindow, LoadsImagesWithAndWithoutColorKey) {
    // Left column is the key colour, right column differs.
    const std::vector<uint8_t> rgba = {9, 9, 9, 255, 200, 0, 0, 255, 12, 7, 9, 255, 0, 200, 0, 255};
    const std::string path = write_png("key.png", 2, 2, rgba);

    LauncherTexture plain = launcher_texture_load(path.c_str());
    ASSERT_NE(plain.id, 0u);
    EXPECT_EQ(plain.width, 2);
    EXPECT_EQ(plain.height, 2);
    // An exact match also shows that the rows are neither flipped nor reordered.
    EXPECT_EQ(read_back(plain), rgba);

    // The key is the first pixel, 9,9,9. The third pixel, 12,7,9, is at most 3 away on each
    // channel and is cleared too. The red and green ones are far outside the tolerance and stay
    // opaque.
    LauncherTexture keyed = launcher_texture_load_colorkey(path.c_str(), 3);
    std::vector<uint8_t> px = read_back(keyed);
    EXPECT_EQ(px[3], 0);
    EXPECT_EQ(px[7], 255);
    EXPECT_EQ(px[11], 0);
    EXPECT_EQ(px[15], 255);

    launcher_texture_free(&plain);
    launcher_texture_free(&keyed);
    // Freeing sets the id to 0 but leaves the width as it was, so callers must test the id to see
    // whether a texture is live.
    EXPECT_EQ(plain.id, 0u);
    EXPECT_EQ(plain.width, 2);
    launcher_texture_free(&plain);  // a second free does nothing
}

TEST_F(GlWindow, BadInputsGiveTheEmptyTexture) {
    const std::string junk = dir_ + "/junk.png";
    std::FILE *f = std::fopen(junk.c_str(), "wb");
    std::fputs("not an image", f);
    std::fclose(f);
    // A picture stb_image could read, in a format the launcher does not take.
    const std::string bmp = dir_ + "/picture.bmp";
    const uint8_t pixel[4] = {1, 2, 3, 255};
    ASSERT_NE(stbi_write_bmp(bmp.c_str(), 1, 1, 4, pixel), 0);
    // The list covers unreadable content, a refused format, a missing file and an empty path. All
    // must give zero sizes along with id 0.
    for (const std::string &p : {junk, bmp, dir_ + "/missing.png", std::string()}) {
        LauncherTexture t = launcher_texture_load(p.c_str());
        EXPECT_EQ(t.id, 0u);
        EXPECT_EQ(t.width, 0);
        EXPECT_EQ(t.height, 0);
    }
    EXPECT_EQ(launcher_texture_load(nullptr).id, 0u);
    const uint8_t one[4] = {1, 2, 3, 4};
    EXPECT_EQ(launcher_texture_from_rgba(one, 0, 1).id, 0u);
    EXPECT_EQ(launcher_texture_from_rgba(nullptr, 1, 1).id, 0u);
    // The same pixel with a valid size works, so the two refusals above come from their arguments.
    LauncherTexture t = launcher_texture_from_rgba(one, 1, 1);
    EXPECT_NE(t.id, 0u);
    launcher_texture_free(&t);
}

TEST_F(GlWindow, HugeImagesAreRefusedFromTheirHeader) {
    // A PNG whose header claims 4097 x 4097 but holds almost no data: the
    // refusal must come from the header, before any decode.
    std::vector<uint8_t> row(4097 * 4, 0);
    const std::string path = dir_ + "/huge.png";
    // Writes a valid image one row high, whose height is then patched. This keeps the file small.
    ASSERT_NE(stbi_write_png(path.c_str(), 4097, 1, 4, row.data(), 4097 * 4), 0);
    // Opened for update, because "wb" would empty the file.
    std::FILE *f = std::fopen(path.c_str(), "r+b");
    // PNG stores numbers big-endian: 0x10 x 256 + 1 = 4097. The claimed area of 16,785,409 pixels
    // is just over 4096 x 4096.
    const uint8_t height[4] = {0, 0, 0x10, 0x01};  // IHDR height field at offset 20
    std::fseek(f, 20, SEEK_SET);
    std::fwrite(height, 1, 4, f);
    std::fclose(f);
    EXPECT_EQ(launcher_texture_load(path.c_str()).id, 0u);
}

}  // namespace

// Images into OpenGL textures, decoded with stb_image.
#include <GL/gl.h>
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>

#include "platform/launcher_image_ops.h"
#include "platform/launcher_platform.h"

bool launcher_texture_size_ok(int width, int height, int max_texture_size) {
    if (width < 1 || height < 1) return false;
    if (int64_t(width) * int64_t(height) > 16777216) return false;
    const int larger = width > height ? width : height;
    return larger <= max_texture_size;
}

void launcher_colorkey_apply(uint8_t *rgba, int width, int height, int tolerance) {
    if (!rgba || width < 1 || height < 1) return;
    if (tolerance < 0) tolerance = 0;
    const int kr = rgba[0], kg = rgba[1], kb = rgba[2];
    const int64_t count = int64_t(width) * height;
    for (int64_t i = 0; i < count; ++i) {
        uint8_t *px = rgba + i * 4;
        const int dr = std::abs(px[0] - kr), dg = std::abs(px[1] - kg), db = std::abs(px[2] - kb);
        int diff = dr > dg ? dr : dg;
        if (db > diff) diff = db;
        if (diff <= tolerance) px[3] = 0;
    }
}

uint8_t *launcher_image_load_rgba(const char *path, int *out_width, int *out_height) {
    if (out_width) *out_width = 0;
    if (out_height) *out_height = 0;
    if (!path || !*path) return nullptr;
    int w = 0, h = 0, channels = 0;
    uint8_t *pixels = stbi_load(path, &w, &h, &channels, 4);
    if (!pixels) return nullptr;
    if (w <= 0 || h <= 0) {
        stbi_image_free(pixels);
        return nullptr;
    }
    if (out_width) *out_width = w;
    if (out_height) *out_height = h;
    return pixels;
}

void launcher_image_free(uint8_t *pixels) {
    if (pixels) stbi_image_free(pixels);
}

namespace {

uint32_t s_uploads = 0;

LauncherTexture upload(const uint8_t *rgba, int width, int height) {
    LauncherTexture tex{0, 0, 0};
    GLuint id = 0;
    glGenTextures(1, &id);
    if (!id) return tex;
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glBindTexture(GL_TEXTURE_2D, 0);
    ++s_uploads;
    tex.id = id;
    tex.width = width;
    tex.height = height;
    return tex;
}

// tolerance < 0: no colour key.
LauncherTexture load_impl(const char *path, int tolerance) {
    const LauncherTexture none{0, 0, 0};
    if (!path || !*path) return none;
    FILE *file = std::fopen(path, "rb");
    if (!file) return none;
    int w = 0, h = 0, channels = 0;
    // The header alone decides whether the image may be decoded at all.
    const int known = stbi_info_from_file(file, &w, &h, &channels);
    std::fclose(file);
    if (!known) return none;
    GLint max_size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
    if (!launcher_texture_size_ok(w, h, max_size)) return none;
    int dw = 0, dh = 0;
    uint8_t *pixels = launcher_image_load_rgba(path, &dw, &dh);
    if (!pixels) return none;
    if (tolerance >= 0) launcher_colorkey_apply(pixels, dw, dh, tolerance);
    const LauncherTexture tex = upload(pixels, dw, dh);
    launcher_image_free(pixels);
    return tex;
}

}  // namespace

LauncherTexture launcher_texture_load(const char *path) { return load_impl(path, -1); }

LauncherTexture launcher_texture_load_colorkey(const char *path, int tolerance) {
    return load_impl(path, tolerance < 0 ? 0 : tolerance);
}

LauncherTexture launcher_texture_from_rgba(const uint8_t *rgba, int width, int height) {
    if (!rgba || width <= 0 || height <= 0) return LauncherTexture{0, 0, 0};
    return upload(rgba, width, height);
}

void launcher_texture_free(LauncherTexture *texture) {
    if (!texture || texture->id == 0) return;
    const GLuint id = texture->id;
    glDeleteTextures(1, &id);
    texture->id = 0;
}

uint32_t launcher_texture_upload_count(void) { return s_uploads; }

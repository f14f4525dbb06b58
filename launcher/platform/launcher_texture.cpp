// Images into OpenGL textures.
#include <GL/gl.h>

#include "platform/files/launcher_files.h"
#include "platform/launcher_image_ops.h"
#include "platform/launcher_platform.h"

namespace {

// Rises with each upload that got a texture name; freeing a texture does not lower it.
uint32_t s_uploads = 0;

LauncherTexture upload(const uint8_t *rgba, int width, int height) {
    LauncherTexture tex{0, 0, 0};
    GLuint id = 0;
    glGenTextures(1, &id);
    if (!id) return tex;
    glBindTexture(GL_TEXTURE_2D, id);
    // Rows are tightly packed. An alignment of 8 left by other code would misread odd widths: 3
    // pixels are 12 bytes, but the next row would be looked for at 16.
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
    GLint max_size = 0;
    // The decoder is given the driver's largest texture side; the size it reports back in dw and
    // dh is the one used from here on.
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
    int dw = 0, dh = 0;
    uint8_t *pixels = launcher_image_file_decode_rgba(path, max_size, &dw, &dh);
    if (!pixels) return none;
    // The colour key edits the decoded pixels in place, so it has to run before they are uploaded.
    if (tolerance >= 0) launcher_colorkey_apply(pixels, dw, dh, tolerance);
    const LauncherTexture tex = upload(pixels, dw, dh);
    launcher_image_free(pixels);
    return tex;
}

}  // namespace

LauncherTexture launcher_texture_load(const char *path) { return load_impl(path, -1); }

LauncherTexture launcher_texture_load_colorkey(const char *path, int tolerance) {
    // A negative tolerance is raised to 0, because load_impl would take it as no colour key at
    // all.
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
    // Clearing the id makes a second free return early; width and height keep their old values.
    texture->id = 0;
}

uint32_t launcher_texture_upload_count(void) { return s_uploads; }

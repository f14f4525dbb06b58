/*
 * Reads the current OpenGL framebuffer, turns it into top-down RGB and writes it as a PNG,
 * reporting the outcome on stderr. A GL context must be current on the calling thread.
 */
#include <GL/gl.h>
#include <stb_image_write.h>

#include <cstdio>
#include <new>
#include <vector>

#include "desktop/launcher_debug.h"

int launcher_capture_png(const char *path, int width, int height) {
    const char *shown = path ? path : "";
    std::vector<unsigned char> rgba, rgb;
    try {
        // Bad arguments share the failure path of a buffer that could not be allocated.
        if (!path || width < 1 || height < 1) throw std::bad_alloc();
        rgba.resize(size_t(width) * size_t(height) * 4);
        rgb.resize(size_t(width) * size_t(height) * 3);
    } catch (const std::bad_alloc &) {
        std::fprintf(stderr, "[dbg] shot FAILED -> %s\n", shown);
        return 0;
    }
    // The buffer has no room for row padding, which an alignment of 8 would add at odd widths.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());

    // RGB, top row first.
    for (int y = 0; y < height; ++y) {
        // OpenGL's first row is the bottom one: with height 3, output row 0 comes from source row
        // 2.
        const unsigned char *src = rgba.data() + size_t(height - 1 - y) * width * 4;
        unsigned char *dst = rgb.data() + size_t(y) * width * 3;
        for (int x = 0; x < width; ++x) {
            dst[3 * x] = src[4 * x];
            dst[3 * x + 1] = src[4 * x + 1];
            dst[3 * x + 2] = src[4 * x + 2];
        }
    }
    if (!stbi_write_png(path, width, height, 3, rgb.data(), width * 3)) {
        std::fprintf(stderr, "[dbg] shot FAILED -> %s\n", shown);
        return 0;
    }
    std::fprintf(stderr, "[dbg] shot -> %s (%dx%d)\n", path, width, height);
    return 1;
}

/*
 * Decodes screenshots to RGB bytes and compares their pixels as 0xRRGGBB values, with -1 standing
 * for a pixel outside the image. The counting functions decode their files on every call and read
 * through at(), so a rectangle may overhang the image.
 */
#include "png_probe.h"

#include <stb_image.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

bool PngImage::load(const std::string &path) {
    int channels = 0;
    // Asking for 3 channels makes stb_image convert grey or alpha files too, which the 3-byte
    // stride in at() relies on.
    unsigned char *data = stbi_load(path.c_str(), &width, &height, &channels, 3);
    if (!data) {
        width = height = 0;
        rgb.clear();
        return false;
    }
    rgb.assign(data, data + size_t(width) * size_t(height) * 3);
    stbi_image_free(data);
    return true;
}

long PngImage::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return -1;
    const unsigned char *p = rgb.data() + (size_t(y) * width + x) * 3;
    return (long(p[0]) << 16) | (long(p[1]) << 8) | long(p[2]);
}

int png_channel(float value) {
    if (value <= 0.0f) return 0;
    if (value >= 1.0f) return 255;
    // Rounds to nearest: 0.5 gives 127.5, stored as 128.
    return int(std::lround(value * 255.0f));
}

long png_rgb(float r, float g, float b) {
    return (long(png_channel(r)) << 16) | (long(png_channel(g)) << 8) | long(png_channel(b));
}

bool png_near(long a, long b, int tolerance) {
    // Without this, -1 has all bits set and would match white.
    if (a < 0 || b < 0) return false;
    for (int shift = 0; shift <= 16; shift += 8) {
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance) return false;
    }
    return true;
}

std::string png_hex(long color) {
    if (color < 0) return "(outside)";
    char text[24];
    std::snprintf(text, sizeof text, "#%06lX", color & 0xFFFFFF);
    return text;
}

long png_count_near(const std::string &shot, long color, int tolerance, int x0, int y0, int x1, int y1) {
    PngImage png;
    if (!png.load(shot)) return -1;
    long count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) count += png_near(png.at(x, y), color, tolerance);
    }
    return count;
}

long png_count_differing(const std::string &a, const std::string &b, int x0, int y0, int x1, int y1) {
    PngImage pa, pb;
    if (!pa.load(a) || !pb.load(b)) return -1;
    long count = 0;
    for (int y = y0; y < y1; ++y) {
        // A pixel outside both images compares equal; one outside only one of them counts as
        // differing.
        for (int x = x0; x < x1; ++x) count += pa.at(x, y) != pb.at(x, y);
    }
    return count;
}

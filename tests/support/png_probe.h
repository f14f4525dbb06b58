// Reads a screenshot and answers what colour a pixel has.
#ifndef PALVO_TEST_PNG_PROBE_H
#define PALVO_TEST_PNG_PROBE_H

#include <string>
#include <vector>

struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;  // 3 bytes a pixel, top row first

    bool load(const std::string &path);
    // The pixel's colour as 0xRRGGBB; -1 outside the image.
    long at(int x, int y) const;
};

// 0..255 colour from a float channel, as a GL framebuffer stores it.
int png_channel(float value);
// 0xRRGGBB of three float channels.
long png_rgb(float r, float g, float b);
// True when every channel of the two colours differs by at most tolerance.
bool png_near(long a, long b, int tolerance);
std::string png_hex(long color);

// Pixels of the rectangle [x0, x1) x [y0, y1) within tolerance of the
// colour; -1 when the screenshot does not load.
long png_count_near(const std::string &shot, long color, int tolerance, int x0, int y0, int x1, int y1);
// Pixels of the rectangle that differ between two screenshots; -1 when
// either does not load.
long png_count_differing(const std::string &a, const std::string &b, int x0, int y0, int x1, int y1);

#endif

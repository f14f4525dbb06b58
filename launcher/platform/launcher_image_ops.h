// Pixel operations behind texture loading, free of OpenGL.
#ifndef LAUNCHER_IMAGE_OPS_H
#define LAUNCHER_IMAGE_OPS_H

#include <stdint.h>

// An image is accepted for upload when both sides are at least 1, it holds at
// most 16,777,216 pixels and its larger side fits the GL texture limit.
bool launcher_texture_size_ok(int width, int height, int max_texture_size);

// Makes every pixel within the tolerance of the first pixel's colour fully
// transparent (alpha ignored in the comparison). A negative tolerance counts
// as 0.
void launcher_colorkey_apply(uint8_t *rgba, int width, int height, int tolerance);

#endif

// Image decoding and pixel operations behind texture loading, free of
// OpenGL.
#ifndef LAUNCHER_IMAGE_OPS_H
#define LAUNCHER_IMAGE_OPS_H

#include <stddef.h>
#include <stdint.h>

// Image files larger than this are refused before they are read, and no
// image side may exceed kLauncherImageSideMax whatever the GL limit.
const size_t kLauncherImageFileMax = size_t(64) << 20;
const int kLauncherImageSideMax = 16384;

// An image is accepted for upload when both sides are at least 1, it holds at
// most 16,777,216 pixels and its larger side fits the GL texture limit.
bool launcher_texture_size_ok(int width, int height, int max_texture_size);

// Makes every pixel within the tolerance of the first pixel's colour fully
// transparent (alpha ignored in the comparison). A negative tolerance counts
// as 0.
void launcher_colorkey_apply(uint8_t *rgba, int width, int height, int tolerance);

// What is known of an image before it is decoded: OK, or why it is refused.
enum LauncherImageCheck {
    LAUNCHER_IMAGE_OK,
    LAUNCHER_IMAGE_FORMAT,     // not PNG, JPEG or TGA, or its header does not read
    LAUNCHER_IMAGE_TOO_LARGE,  // more than kLauncherImageFileMax bytes
    LAUNCHER_IMAGE_TRUNCATED,  // a PNG chunk runs past the end of the file
    LAUNCHER_IMAGE_DIMENSIONS  // fails launcher_texture_size_ok
};
LauncherImageCheck launcher_image_check(const uint8_t *data, size_t size, int max_side, int *width, int *height);

// Decodes PNG, JPEG or TGA bytes to RGBA (rows top to bottom) when the image
// passes launcher_texture_size_ok with max_side; null for any other format,
// more than kLauncherImageFileMax bytes, a PNG chunk that runs past the end,
// a size out of bounds or a failed decode. Free with launcher_image_free.
uint8_t *launcher_image_decode_rgba(const uint8_t *data, size_t size, int max_side, int *width, int *height);
// The same for a file, read whole (at most kLauncherImageFileMax bytes).
uint8_t *launcher_image_file_decode_rgba(const char *path, int max_side, int *width, int *height);

#endif

// The image loader on any bytes. Input: the image file.
// - Only PNG, JPEG and TGA are decoded; any other bytes give no image.
// - An image is decoded only when its check passed, at the size the check
//   read, within the pixel and side limits; every pixel byte is there.
// - Memory stays bounded: the run's malloc limit (see CMakeLists.txt) is far
//   below what a chunk length or a header may claim.
#include <string.h>

#include "fuzz_files.h"
#include "platform/launcher_image_ops.h"
#include "platform/launcher_platform.h"

using fuzz_files::check;

namespace {

bool png(const uint8_t *d, size_t n) { return n >= 8 && memcmp(d, "\x89PNG\r\n\x1a\n", 8) == 0; }
bool jpeg(const uint8_t *d, size_t n) { return n >= 2 && d[0] == 0xFF && d[1] == 0xD8; }
bool tga(const uint8_t *d, size_t n) { return n >= 3 && d[1] <= 1; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // A side limit well inside the launcher's keeps each run quick; the
    // checks do not depend on it.
    const int max_side = 1024;
    int cw = 0, ch = 0, w = 0, h = 0;
    const LauncherImageCheck verdict = launcher_image_check(data, size, max_side, &cw, &ch);
    uint8_t *pixels = launcher_image_decode_rgba(data, size, max_side, &w, &h);
    if (verdict != LAUNCHER_IMAGE_OK) {
        check(cw == 0 && ch == 0, "a refused image has no size");
        check(pixels == nullptr, "a refused image is not decoded");
        return 0;
    }
    check(png(data, size) || jpeg(data, size) || tga(data, size), "only PNG, JPEG and TGA pass");
    check(launcher_texture_size_ok(cw, ch, max_side), "the size passed is within the limits");
    if (!pixels) {
        check(w == 0 && h == 0, "a failed decode has no size");
        return 0;
    }
    check(w == cw && h == ch, "the decoded size is the checked size");
    unsigned sum = 0;
    for (size_t i = 0; i < size_t(w) * size_t(h) * 4; ++i) sum += pixels[i];
    launcher_colorkey_apply(pixels, w, h, int(sum % 32));
    check(pixels[3] == 0, "the key pixel turns transparent");
    launcher_image_free(pixels);
    return 0;
}

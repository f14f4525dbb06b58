// Image files into RGBA pixels, decoded with stb_image. Debian's stb_image is
// built with every format it knows; the launcher takes only PNG, JPEG and TGA,
// and checks what it can before the decoder allocates anything.
#include <stb_image.h>

#include <stdlib.h>
#include <string.h>

#include <string>

#include "platform/files/launcher_files.h"
#include "platform/launcher_image_ops.h"
#include "platform/launcher_platform.h"

namespace {

bool is_png(const uint8_t *d, size_t n) { return n >= 8 && memcmp(d, "\x89PNG\r\n\x1a\n", 8) == 0; }

bool is_jpeg(const uint8_t *d, size_t n) { return n >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF; }

// TGA has no signature; its header's colour-map type is 0 or 1 and its image
// type one of the six stb_image reads. No other format stb_image knows starts
// that way, so such a file can only be taken as a TGA.
bool is_tga(const uint8_t *d, size_t n) {
    if (n < 18 || d[1] > 1) return false;
    const uint8_t type = d[2];
    return type == 1 || type == 2 || type == 3 || type == 9 || type == 10 || type == 11;
}

uint32_t be32(const uint8_t *p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// The decoder grows its buffer to a chunk's stated length before it reads the
// chunk, so a few bytes claiming a gigabyte would cost a gigabyte.
bool png_chunks_within(const uint8_t *d, size_t n) {
    size_t at = 8;
    while (n - at >= 8) {
        const uint32_t length = be32(d + at);
        if (length > n - at - 8 || n - at - 8 - length < 4) return false;
        if (memcmp(d + at + 4, "IEND", 4) == 0) return true;
        at += 12 + size_t(length);
    }
    return true;
}

uint16_t be16(const uint8_t *p) { return uint16_t(p[0] << 8 | p[1]); }

// stb_image 2.27 writes past its Huffman tables when one table of a DHT
// segment declares more than 256 codes. The decoder reads a DHT wherever it
// meets the marker FF C4, so every such marker is checked, except inside the
// application and comment segments of the header, which it skips whole.
bool jpeg_tables_fit(const uint8_t *d, size_t n) {
    size_t skip_begin[64], skip_end[64];
    size_t skips = 0, at = 2;
    while (at + 4 <= n && d[at] == 0xFF && skips < 64) {
        while (at < n && d[at] == 0xFF) ++at;
        if (at + 3 > n) break;
        const uint8_t m = d[at++];
        if (m == 0xD8 || m == 0x01 || (m >= 0xD0 && m <= 0xD7)) continue;
        if (m == 0xDA || m == 0xD9) break;
        const size_t length = be16(d + at);
        if ((m >= 0xE0 && m <= 0xEF) || m == 0xFE) {
            skip_begin[skips] = at;
            skip_end[skips++] = at + length;
        }
        at += length;
    }
    for (size_t i = 0; i + 1 < n; ++i) {
        if (d[i] != 0xFF || d[i + 1] != 0xC4) continue;
        bool skipped = false;
        for (size_t k = 0; k < skips && !skipped; ++k) skipped = i >= skip_begin[k] && i < skip_end[k];
        if (skipped) continue;
        // Past the end of the file the decoder reads zeros.
        auto at_or_zero = [&](size_t k) -> uint8_t { return k < n ? d[k] : 0; };
        long left = long(at_or_zero(i + 2) << 8 | at_or_zero(i + 3)) - 2;
        size_t p = i + 4;
        while (left > 0) {
            const uint8_t q = at_or_zero(p);
            if ((q >> 4) > 1 || (q & 15) > 3) break;  // the decoder refuses the table
            size_t codes = 0;
            for (size_t k = 1; k <= 16; ++k) codes += at_or_zero(p + k);
            if (codes > 256) return false;
            p += 17 + codes;
            left -= long(17 + codes);
        }
    }
    return true;
}

}  // namespace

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
        const int dr = abs(px[0] - kr), dg = abs(px[1] - kg), db = abs(px[2] - kb);
        int diff = dr > dg ? dr : dg;
        if (db > diff) diff = db;
        if (diff <= tolerance) px[3] = 0;
    }
}

LauncherImageCheck launcher_image_check(const uint8_t *data, size_t size, int max_side, int *out_width,
                                        int *out_height) {
    if (out_width) *out_width = 0;
    if (out_height) *out_height = 0;
    if (!data || size == 0) return LAUNCHER_IMAGE_FORMAT;
    if (size > kLauncherImageFileMax) return LAUNCHER_IMAGE_TOO_LARGE;
    const bool png = is_png(data, size);
    if (!png && !is_jpeg(data, size) && !is_tga(data, size)) return LAUNCHER_IMAGE_FORMAT;
    if (png && !png_chunks_within(data, size)) return LAUNCHER_IMAGE_TRUNCATED;
    if (!png && is_jpeg(data, size) && !jpeg_tables_fit(data, size)) return LAUNCHER_IMAGE_FORMAT;
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, int(size), &w, &h, &channels)) return LAUNCHER_IMAGE_FORMAT;
    if (!launcher_texture_size_ok(w, h, max_side)) return LAUNCHER_IMAGE_DIMENSIONS;
    if (out_width) *out_width = w;
    if (out_height) *out_height = h;
    return LAUNCHER_IMAGE_OK;
}

namespace {

// stb_image 2.27 does not clear its decoder state, so a scan that uses a
// Huffman table no DHT segment defined decodes with whatever the memory held,
// which trips an assertion (and reads at random) in Debian's build. A DHT
// segment right after the start marker defines all eight tables (one code,
// symbol 0) first; a well-formed file defines the tables it uses itself and
// replaces these, so only broken files ever decode with them.
const uint8_t kDefaultTables[] = {
    0xFF, 0xC4, 0, 2 + 8 * 18,
#define TABLE(q) q, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
    TABLE(0x00), TABLE(0x01), TABLE(0x02), TABLE(0x03), TABLE(0x10), TABLE(0x11), TABLE(0x12), TABLE(0x13),
#undef TABLE
};

// bytes: the whole file, changed in place where the decoder needs it.
uint8_t *decode(std::string &bytes, int max_side, int *out_width, int *out_height) {
    if (out_width) *out_width = 0;
    if (out_height) *out_height = 0;
    const uint8_t *data = reinterpret_cast<const uint8_t *>(bytes.data());
    // The header alone decides whether the image may be decoded at all.
    if (launcher_image_check(data, bytes.size(), max_side, nullptr, nullptr) != LAUNCHER_IMAGE_OK) return nullptr;
    if (is_jpeg(data, bytes.size())) bytes.insert(2, reinterpret_cast<const char *>(kDefaultTables), sizeof kDefaultTables);
    int w = 0, h = 0, channels = 0;
    uint8_t *pixels =
        stbi_load_from_memory(reinterpret_cast<const uint8_t *>(bytes.data()), int(bytes.size()), &w, &h, &channels, 4);
    if (!pixels) return nullptr;
    if (!launcher_texture_size_ok(w, h, max_side)) {
        stbi_image_free(pixels);
        return nullptr;
    }
    if (out_width) *out_width = w;
    if (out_height) *out_height = h;
    return pixels;
}

}  // namespace

uint8_t *launcher_image_decode_rgba(const uint8_t *data, size_t size, int max_side, int *out_width,
                                    int *out_height) {
    if (out_width) *out_width = 0;
    if (out_height) *out_height = 0;
    if (!data || size == 0 || size > kLauncherImageFileMax) return nullptr;
    std::string bytes(reinterpret_cast<const char *>(data), size);
    return decode(bytes, max_side, out_width, out_height);
}

uint8_t *launcher_image_file_decode_rgba(const char *path, int max_side, int *out_width, int *out_height) {
    if (out_width) *out_width = 0;
    if (out_height) *out_height = 0;
    std::string bytes;
    if (!path || !*path || launcher_file_read_all(path, &bytes, kLauncherImageFileMax) != LAUNCHER_READ_OK)
        return nullptr;
    return decode(bytes, max_side, out_width, out_height);
}

uint8_t *launcher_image_load_rgba(const char *path, int *out_width, int *out_height) {
    return launcher_image_file_decode_rgba(path, kLauncherImageSideMax, out_width, out_height);
}

void launcher_image_free(uint8_t *pixels) {
    if (pixels) stbi_image_free(pixels);
}

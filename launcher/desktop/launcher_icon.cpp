/*
 * Turns RGBA pictures into ICO and PNG bytes by writing both formats by hand, and pulls a save's
 * icon out of a memory card image. Both encoders first fit the source into a square, then append
 * headers and pixels to a string, which the write functions hand to launcher_file_replace. The
 * card reader stands apart, but its 16 x 16 result has the pixel layout the encoders take. Nothing
 * is kept between calls.
 */
#include "desktop/launcher_icon.h"

#include <ctype.h>
#include <string.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "media/palvoui_checksum.h"
#include "platform/files/launcher_files.h"

namespace {

const int kIcoSizes[4] = {16, 32, 48, 256};
const size_t kCardImage = 131072;
const size_t kBlock = 8192;

// The weighted sums behind one averaged pixel.
struct PixelSums {
    // weight sums the covered area and alpha the area times opacity; r, g and b are scaled by
    // alpha as well, so dividing them by alpha gives back a plain colour.
    double weight = 0, alpha = 0, r = 0, g = 0, b = 0;
    void add(const uint8_t *px, double w) {
        const double a = px[3] * w;
        weight += w;
        alpha += a;
        r += px[0] * a;
        g += px[1] * a;
        b += px[2] * a;
    }
};

uint8_t rounded(double v) { return uint8_t(std::min(255.0, std::max(0.0, v + 0.5))); }

// Colour is averaged weighted by alpha, so transparent pixels lend no colour.
void icon_sum_store(const PixelSums &s, uint8_t *out) {
    // Leaving early avoids a division by zero. Otherwise, opaque red and transparent green in
    // equal parts give red 255 and alpha 127.5, stored as 128: the green does not show.
    if (s.alpha <= 0 || s.weight <= 0) {
        memset(out, 0, 4);
        return;
    }
    out[0] = rounded(s.r / s.alpha);
    out[1] = rounded(s.g / s.alpha);
    out[2] = rounded(s.b / s.alpha);
    out[3] = rounded(s.alpha / s.weight);
    // An alpha below 0.5 rounds to 0; the colour is cleared too, so that transparent pixels are
    // all zero.
    if (out[3] == 0) memset(out, 0, 4);
}

// Averages the source rectangle from (x0, y0) to (x1, y1), weighting each pixel by the part of it
// inside. From x0 = 1.5 to x1 = 3, column 1 counts half and column 2 fully.
void area_pixel(const uint8_t *src, int w, int h, double x0, double y0, double x1, double y1, uint8_t *out) {
    PixelSums sums;
    const int sy_end = std::min(h, int(std::ceil(y1))), sx_end = std::min(w, int(std::ceil(x1)));
    for (int sy = std::max(0, int(y0)); sy < sy_end; ++sy) {
        const double oy = std::min(y1, sy + 1.0) - std::max(y0, double(sy));
        if (oy <= 0) continue;
        for (int sx = std::max(0, int(x0)); sx < sx_end; ++sx) {
            const double ox = std::min(x1, sx + 1.0) - std::max(x0, double(sx));
            if (ox > 0) sums.add(src + (size_t(sy) * size_t(w) + size_t(sx)) * 4, ox * oy);
        }
    }
    icon_sum_store(sums, out);
}

// Here x and y count from pixel centres, so 0 is the middle of the first column. Clamping them
// repeats the edge pixels outward, and at the last column x1 equals x0 with fx = 0.
void bilinear_pixel(const uint8_t *src, int w, int h, double x, double y, uint8_t *out) {
    x = std::min(std::max(x, 0.0), double(w - 1));
    y = std::min(std::max(y, 0.0), double(h - 1));
    const int x0 = int(x), y0 = int(y);
    const int x1 = std::min(x0 + 1, w - 1), y1 = std::min(y0 + 1, h - 1);
    const double fx = x - x0, fy = y - y0;
    PixelSums sums;
    auto at = [&](int px, int py) { return src + (size_t(py) * size_t(w) + size_t(px)) * 4; };
    sums.add(at(x0, y0), (1 - fx) * (1 - fy));
    sums.add(at(x1, y0), fx * (1 - fy));
    sums.add(at(x0, y1), (1 - fx) * fy);
    sums.add(at(x1, y1), fx * fy);
    icon_sum_store(sums, out);
}

void put16(std::string *o, unsigned v) {
    o->push_back(char(v & 0xFF));
    o->push_back(char((v >> 8) & 0xFF));
}
void put32(std::string *o, uint32_t v) {
    put16(o, v & 0xFFFF);
    put16(o, v >> 16);
}
void put32_be(std::string *o, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) o->push_back(char((v >> shift) & 0xFF));
}

// A 40-byte header, four bytes a pixel, and one mask bit a pixel with rows padded to four bytes:
// for n = 16 that is 40 + 1024 + 64 = 1128. The directory offsets rely on ico_image writing
// exactly this many bytes.
size_t ico_image_size(int n) { return 40 + 4 * size_t(n) * size_t(n) + 4 * size_t(n) * size_t((n + 31) / 32); }

void ico_image(const uint8_t *px, int n, std::string *o) {
    put32(o, 40);
    put32(o, uint32_t(n));
    // The ICO format counts the colour rows and the mask rows together, hence twice the height.
    put32(o, uint32_t(2 * n));
    put16(o, 1);
    put16(o, 32);
    put32(o, 0);
    put32(o, uint32_t(ico_image_size(n) - 40));
    for (int i = 0; i < 4; ++i) put32(o, 0);
    // Rows go bottom first and colours as blue, green, red, alpha, as the bitmap format wants
    // them.
    for (int row = n - 1; row >= 0; --row) {
        for (int c = 0; c < n; ++c) {
            const uint8_t *p = px + (size_t(row) * size_t(n) + size_t(c)) * 4;
            const char bgra[4] = {char(p[2]), char(p[1]), char(p[0]), char(p[3])};
            o->append(bgra, 4);
        }
    }
    const size_t stride = size_t((n + 31) / 32) * 4;
    for (int row = n - 1; row >= 0; --row) {
        std::string mask(stride, '\0');
        for (int c = 0; c < n; ++c) {
            // A set bit marks a transparent pixel, and the leftmost pixel takes the highest bit:
            // column 10 sets 0x20 in byte 1.
            if (px[(size_t(row) * size_t(n) + size_t(c)) * 4 + 3] == 0) mask[size_t(c) / 8] |= char(0x80 >> (c % 8));
        }
        o->append(mask);
    }
}

// The length counts the data alone, while the checksum covers the type and the data.
void png_chunk(std::string *o, const char *type, const std::string &data) {
    put32_be(o, uint32_t(data.size()));
    const std::string typed = std::string(type, 4) + data;
    o->append(typed);
    put32_be(o, palvoui_crc32_compute(typed.data(), typed.size()));
}

uint32_t adler32(const std::string &data) {
    uint32_t a = 1, b = 0;
    for (unsigned char c : data) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

int icon_save(const char *path, const std::string &bytes) {
    if (!path || !*path || strlen(path) >= 1100) return 0;
    return launcher_file_replace(path, bytes.data(), bytes.size());
}

// Letters raised, everything but letters and digits dropped; empty when the
// result would be longer than 15 characters.
std::string product_code(const char *text, size_t limit) {
    std::string code;
    // The limit also bounds the read for names in a card's directory, which need not end in a zero
    // within it.
    for (size_t i = 0; i < limit && text[i]; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (isalnum(c) && c < 0x80) code += char(toupper(c));
    }
    return code.size() > 15 ? "" : code;
}

// Spreads 0..31 over the full byte range: 31 gives 248 + 7 = 255.
uint8_t five_to_eight(unsigned v) { return uint8_t(v * 8 + v / 4); }

}  // namespace

void launcher_icon_square(const uint8_t *src, int w, int h, int n, int nearest, uint8_t *out) {
    if (!out || n <= 0) return;
    memset(out, 0, size_t(n) * size_t(n) * 4);
    if (!src || w <= 0 || h <= 0) return;
    int fw, fh;
    // The longer side fills the square and the other is rounded: 100 x 150 into 48 gives 32 x 48
    // with left = 8. The products are 64-bit so that large sizes do not overflow.
    if (w < h) {
        fh = n;
        fw = int((int64_t(n) * w + h / 2) / h);
    } else {
        fw = n;
        fh = int((int64_t(n) * h + w / 2) / w);
    }
    // A very thin picture would round to no pixels at all; it keeps one.
    fw = std::max(fw, 1);
    fh = std::max(fh, 1);
    const int top = (n - fh) / 2, left = (n - fw) / 2;
    const bool shrink = fw < w || fh < h;
    for (int r = 0; r < fh; ++r) {
        for (int c = 0; c < fw; ++c) {
            uint8_t *o = out + (size_t(top + r) * size_t(n) + size_t(left + c)) * 4;
            if (nearest) {
                // Samples at the target pixel's centre, which keeps the index in range: for 16
                // columns shown as 48, the last gives 16 * 95 / 96 = 15.
                const int sr = int(int64_t(h) * (2 * r + 1) / (2 * int64_t(fh)));
                const int sc = int(int64_t(w) * (2 * c + 1) / (2 * int64_t(fw)));
                memcpy(o, src + (size_t(sr) * size_t(w) + size_t(sc)) * 4, 4);
                if (o[3] == 0) memset(o, 0, 4);
            } else if (shrink) {
                const double sx = double(w) / fw, sy = double(h) / fh;
                area_pixel(src, w, h, c * sx, r * sy, (c + 1) * sx, (r + 1) * sy, o);
            } else {
                // The halves convert between pixel edges and centres. From 16 to 32 columns, c = 0
                // gives -0.25, which bilinear_pixel clamps to 0.
                bilinear_pixel(src, w, h, (c + 0.5) * w / fw - 0.5, (r + 0.5) * h / fh - 0.5, o);
            }
        }
    }
}

int launcher_icon_encode_ico(const uint8_t *src, int w, int h, int nearest, std::string *out) {
    if (!out || !src || w <= 0 || h <= 0) return 0;
    out->clear();
    put16(out, 0);
    put16(out, 1);
    put16(out, 4);
    // The images start after the 6-byte header and four 16-byte entries, at 70; the second follows
    // at 70 + 1128 = 1198.
    uint32_t offset = 6 + 4 * 16;
    for (int n : kIcoSizes) {
        // 256 does not fit in the byte, and the format writes it as 0.
        out->push_back(char(n == 256 ? 0 : n));
        out->push_back(char(n == 256 ? 0 : n));
        out->push_back(0);
        out->push_back(0);
        put16(out, 1);
        put16(out, 32);
        put32(out, uint32_t(ico_image_size(n)));
        put32(out, offset);
        offset += uint32_t(ico_image_size(n));
    }
    for (int n : kIcoSizes) {
        std::vector<uint8_t> px(size_t(n) * size_t(n) * 4);
        launcher_icon_square(src, w, h, n, nearest, px.data());
        ico_image(px.data(), n, out);
    }
    return 1;
}

int launcher_icon_encode_png(const uint8_t *src, int w, int h, int n, int nearest, std::string *out) {
    if (!out || !src || w <= 0 || h <= 0 || n < 1 || n > 1024) return 0;
    std::vector<uint8_t> px(size_t(n) * size_t(n) * 4);
    launcher_icon_square(src, w, h, n, nearest, px.data());
    std::string raw;
    raw.reserve(size_t(n) * (size_t(n) * 4 + 1));
    for (int r = 0; r < n; ++r) {
        // Each PNG row starts with its filter type; 0 means the bytes are unfiltered.
        raw.push_back(0);
        raw.append(reinterpret_cast<const char *>(px.data()) + size_t(r) * size_t(n) * 4, size_t(n) * 4);
    }
    std::string zlib = "\x78\x01";
    // A stored block holds at most 65535 bytes, and the last one carries the final flag. For n =
    // 256 the 262400 raw bytes make four full blocks and one of 260.
    for (size_t at = 0; at < raw.size(); at += 65535) {
        const size_t len = std::min<size_t>(65535, raw.size() - at);
        zlib.push_back(at + len == raw.size() ? 1 : 0);
        put16(&zlib, unsigned(len));
        put16(&zlib, unsigned(~len & 0xFFFF));
        zlib.append(raw, at, len);
    }
    put32_be(&zlib, adler32(raw));
    std::string ihdr;
    put32_be(&ihdr, uint32_t(n));
    put32_be(&ihdr, uint32_t(n));
    // The explicit length keeps the zero bytes, at which a plain string literal would end.
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);
    out->assign("\x89PNG\r\n\x1a\n", 8);
    png_chunk(out, "IHDR", ihdr);
    png_chunk(out, "IDAT", zlib);
    png_chunk(out, "IEND", "");
    return 1;
}

int launcher_icon_write_ico(const char *path, const uint8_t *src, int w, int h, int nearest) {
    std::string bytes;
    return path && launcher_icon_encode_ico(src, w, h, nearest, &bytes) && icon_save(path, bytes);
}

int launcher_icon_write_png(const char *path, const uint8_t *src, int w, int h, int n, int nearest) {
    std::string bytes;
    return path && launcher_icon_encode_png(src, w, h, n, nearest, &bytes) && icon_save(path, bytes);
}

// Walks the card's directory for a save whose product code matches a serial, then decodes the icon
// from that save's block. A frame that fails a test is passed over and the search goes on; out and
// frame are written only once a save has passed them all.
int launcher_icon_from_memcard(const char *card_path, const char *const *serials, int count, uint8_t *out,
                               int *frame) {
    if (!card_path || !serials || !out || count < 1) return 0;
    std::string file;
    if (launcher_file_read_all(card_path, &file, 134976) != LAUNCHER_READ_OK) return 0;
    if (file.size() != 131072 && file.size() != 131136 && file.size() != 134976) return 0;
    // The larger accepted sizes hold 64 or 3904 bytes ahead of the card image, so the image is
    // found by counting back from the end.
    const unsigned char *card = reinterpret_cast<const unsigned char *>(file.data()) + (file.size() - kCardImage);
    if (card[0] != 'M' || card[1] != 'C') return 0;
    for (int i = 1; i <= 15; ++i) {
        const unsigned char *dir = card + 128 * i;
        // 0x51 marks the first block of a live save; free, deleted and continuation blocks have
        // other values.
        if (dir[0] != 0x51 || dir[1] || dir[2] || dir[3]) continue;
        const char *name = reinterpret_cast<const char *>(dir + 10);
        if (memchr(name, 0, 12)) continue;
        // Skips the two region letters: "BASLUS-01234" gives SLUS01234, as does the serial
        // "SLUS-01234".
        const std::string code = product_code(name + 2, 10);
        if (code.empty()) continue;
        bool match = false;
        for (int s = 0; s < count && !match; ++s) match = serials[s] && product_code(serials[s], 64) == code;
        if (!match) continue;
        const unsigned char *block = card + kBlock * size_t(i);
        if (block[0] != 'S' || block[1] != 'C' || block[2] < 0x11 || block[2] > 0x13) continue;
        for (int p = 0; p < 256; ++p) {
            // Two pixels share a byte, the low half first: p = 5 takes the high half of byte 130.
            // The half picks one of 16 two-byte colours starting at byte 96.
            const unsigned char pair = block[128 + p / 2];
            const unsigned index = p % 2 == 0 ? pair & 0x0F : pair >> 4;
            const unsigned v = block[96 + 2 * index] | unsigned(block[97 + 2 * index]) << 8;
            uint8_t *o = out + 4 * p;
            // Only an all-zero colour is transparent; black with the top bit set stays opaque.
            if (v == 0) {
                memset(o, 0, 4);
                continue;
            }
            o[0] = five_to_eight(v & 31);
            o[1] = five_to_eight((v >> 5) & 31);
            o[2] = five_to_eight((v >> 10) & 31);
            o[3] = 255;
        }
        if (frame) *frame = i;
        return 1;
    }
    return 0;
}

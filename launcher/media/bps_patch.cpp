// BPS patches: a header of variable-length numbers, actions that build the
// target from the source, the patch and the target itself, and a footer of
// three CRC-32 values.
#include <cstdlib>
#include <cstring>

#include "media/ips_patch.h"
#include "media/palvoui_checksum.h"

namespace {

constexpr size_t kFooter = 12;

uint32_t read_le32(const uint8_t *p) {
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

// Reads the patch up to (not into) the footer.
struct Reader {
    const uint8_t *p;
    size_t pos;
    size_t end;

    // A number: seven bits a byte, the last byte marked by bit 7, each
    // continuation adding the scale so every value has one encoding.
    bool number(uint64_t *out) {
        uint64_t value = 0, scale = 1;
        for (int i = 0; i < 10; i++) {
            if (pos >= end) return false;
            const uint64_t bits = p[pos++] & 0x7F;
            const bool last = p[pos - 1] & 0x80;
            if (bits > 0 && scale > UINT64_MAX / bits) return false;
            if (value > UINT64_MAX - bits * scale) return false;
            value += bits * scale;
            if (last) {
                *out = value;
                return true;
            }
            if (scale > UINT64_MAX / 128) return false;
            scale *= 128;
            if (value > UINT64_MAX - scale) return false;
            value += scale;
        }
        return false;
    }
};

// Moves a copy cursor by the encoded distance; it stays within 0..INT64_MAX.
bool move_cursor(uint64_t *cursor, uint64_t encoded) {
    const uint64_t delta = encoded >> 1;
    if (encoded & 1) {
        if (delta > *cursor) return false;
        *cursor -= delta;
    } else {
        if (delta > (uint64_t)INT64_MAX - *cursor) return false;
        *cursor += delta;
    }
    return true;
}

struct Target {
    uint8_t *data = nullptr;
    ~Target() { free(data); }
};

}  // namespace

extern "C" int bps_apply_capped(const uint8_t *source, size_t source_size, const uint8_t *patch, size_t patch_size,
                                uint8_t **out, size_t *out_size, size_t max_output) {
    if (!out || !out_size || !patch || (!source && source_size > 0)) return 0;
    if (patch_size <= 18 || memcmp(patch, "BPS1", 4) != 0) return 0;
    const size_t footer = patch_size - kFooter;
    if (palvoui_crc32_compute(patch, patch_size - 4) != read_le32(patch + patch_size - 4)) return 0;
    if (palvoui_crc32_compute(source, source_size) != read_le32(patch + footer)) return 0;

    Reader r{patch, 4, footer};
    uint64_t declared_source, target_size, metadata;
    if (!r.number(&declared_source) || !r.number(&target_size) || !r.number(&metadata)) return 0;
    if (declared_source != source_size) return 0;
    if (metadata > footer - r.pos) return 0;
    r.pos += (size_t)metadata;
    const size_t limit = max_output > source_size ? max_output : source_size;
    if (target_size > limit) return 0;

    Target t;
    t.data = static_cast<uint8_t *>(malloc(target_size > 0 ? (size_t)target_size : 1));
    if (!t.data) return 0;
    uint8_t *const o = t.data;
    const size_t total = (size_t)target_size;
    size_t written = 0;
    uint64_t source_cursor = 0, target_cursor = 0;
    while (written < total) {
        uint64_t action;
        if (!r.number(&action)) return 0;
        const uint64_t length = (action >> 2) + 1;
        if (length > total - written) return 0;
        const size_t n = (size_t)length;
        switch (action & 3) {
        case 0:  // source read: the source's bytes at the output position
            if (written > source_size || n > source_size - written) return 0;
            memcpy(o + written, source + written, n);
            break;
        case 1:  // target read: bytes from the patch
            if (n > r.end - r.pos) return 0;
            memcpy(o + written, patch + r.pos, n);
            r.pos += n;
            break;
        case 2: {  // source copy
            uint64_t distance;
            if (!r.number(&distance) || !move_cursor(&source_cursor, distance)) return 0;
            if (source_cursor > source_size || n > source_size - source_cursor) return 0;
            memcpy(o + written, source + source_cursor, n);
            source_cursor += n;
            break;
        }
        default: {  // target copy, byte by byte: overlapping copies repeat data
            uint64_t distance;
            if (!r.number(&distance) || !move_cursor(&target_cursor, distance)) return 0;
            if (target_cursor >= written) return 0;
            for (size_t i = 0; i < n; i++) o[written + i] = o[target_cursor + i];
            target_cursor += n;
            break;
        }
        }
        written += n;
    }
    if (r.pos != footer) return 0;
    if (palvoui_crc32_compute(o, total) != read_le32(patch + footer + 4)) return 0;
    *out = t.data;
    *out_size = total;
    t.data = nullptr;
    return 1;
}

extern "C" int bps_apply(const uint8_t *source, size_t source_size, const uint8_t *patch, size_t patch_size,
                         uint8_t **out, size_t *out_size) {
    return bps_apply_capped(source, source_size, patch, patch_size, out, out_size, PALVO_PATCH_OUTPUT_CAP);
}

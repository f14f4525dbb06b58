// IPS and IPS32 patches, format detection and the format switch.
#include "media/ips_patch.h"

#include <cstdlib>
#include <cstring>

namespace {

bool has_prefix(const uint8_t *p, size_t n, const char *magic) {
    size_t m = strlen(magic);
    return n >= m && memcmp(p, magic, m) == 0;
}

uint32_t read_be(const uint8_t *p, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; i++) v = v << 8 | p[i];
    return v;
}

// The patched image while records are applied: grows by doubling up to the
// cap, and zero-fills any gap a record leaves past the current end.
struct Output {
    uint8_t *data = nullptr;
    size_t size = 0;
    size_t capacity = 0;
    size_t limit = 0;

    ~Output() { free(data); }

    bool reach(uint64_t end) {
        if (end > limit) return false;
        if (end > capacity) {
            size_t grown = capacity > 0 ? capacity : 1;
            while (grown < end) grown = grown > limit / 2 ? limit : grown * 2;
            uint8_t *bigger = static_cast<uint8_t *>(realloc(data, grown));
            if (!bigger) return false;
            data = bigger;
            capacity = grown;
        }
        if (end > size) {
            memset(data + size, 0, (size_t)end - size);
            size = (size_t)end;
        }
        return true;
    }
};

}  // namespace

extern "C" int ips_detect_format(const uint8_t *patch, size_t patch_size) {
    if (!patch || patch_size < 4) return PALVO_PATCH_UNKNOWN;
    if (has_prefix(patch, patch_size, "PATCH")) return PALVO_PATCH_IPS;
    if (has_prefix(patch, patch_size, "IPS32")) return PALVO_PATCH_IPS32;
    if (has_prefix(patch, patch_size, "BPS1")) return PALVO_PATCH_BPS;
    return PALVO_PATCH_UNKNOWN;
}

extern "C" int ips_apply_capped(const uint8_t *source, size_t source_size, const uint8_t *patch, size_t patch_size,
                                uint8_t **out, size_t *out_size, size_t max_output) {
    if (!out || !out_size || !patch || patch_size <= 4 || (!source && source_size > 0)) return 0;
    int offset_len;
    const char *marker;
    if (has_prefix(patch, patch_size, "PATCH")) {
        offset_len = 3;
        marker = "EOF";
    } else if (has_prefix(patch, patch_size, "IPS32")) {
        offset_len = 4;
        marker = "EEOF";
    } else {
        return 0;
    }
    const size_t marker_len = strlen(marker);
    if (patch_size < 5 + marker_len) return 0;

    Output o;
    o.limit = max_output > source_size ? max_output : source_size;
    o.capacity = source_size > 0 ? source_size : 4096;
    if (o.capacity > o.limit) o.capacity = o.limit;
    o.data = static_cast<uint8_t *>(malloc(o.capacity > 0 ? o.capacity : 1));
    if (!o.data) return 0;
    if (source_size > 0) memcpy(o.data, source, source_size);
    o.size = source_size;

    size_t pos = 5;
    // Records are read while a whole end marker could still follow; fewer
    // bytes than that at a record boundary end the patch as applied.
    while (patch_size - pos >= marker_len) {
        if (memcmp(patch + pos, marker, marker_len) == 0) break;
        const uint64_t offset = read_be(patch + pos, offset_len);
        pos += offset_len;
        if (patch_size - pos < 2) return 0;
        const uint32_t size = read_be(patch + pos, 2);
        pos += 2;
        if (size > 0) {
            if (patch_size - pos < size) return 0;
            if (!o.reach(offset + size)) return 0;
            memcpy(o.data + offset, patch + pos, size);
            pos += size;
        } else {
            if (patch_size - pos < 3) return 0;
            const uint32_t run = read_be(patch + pos, 2);
            const uint8_t fill = patch[pos + 2];
            pos += 3;
            if (!o.reach(offset + run)) return 0;
            memset(o.data + offset, fill, run);
        }
    }
    *out = o.data;
    *out_size = o.size;
    o.data = nullptr;
    return 1;
}

extern "C" int ips_apply(const uint8_t *source, size_t source_size, const uint8_t *patch, size_t patch_size,
                         uint8_t **out, size_t *out_size) {
    return ips_apply_capped(source, source_size, patch, patch_size, out, out_size, PALVO_PATCH_OUTPUT_CAP);
}

extern "C" int rom_patch_apply(const uint8_t *source, size_t source_size, const uint8_t *patch, size_t patch_size,
                               uint8_t **out, size_t *out_size) {
    if (patch && has_prefix(patch, patch_size, "BPS1"))
        return bps_apply(source, source_size, patch, patch_size, out, out_size);
    return ips_apply(source, source_size, patch, patch_size, out, out_size);
}

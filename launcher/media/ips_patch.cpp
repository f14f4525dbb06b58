// IPS and IPS32 patches, format detection and the format switch. A patch is
// read twice: once to check it and find the image's size, once to apply it.
// In memory the records are applied to a copy of the source in patch order;
// streamed, the records are sorted by offset and each window of the image
// gets the source's bytes and then the records that cover it, in patch
// order, so the last record to touch a byte decides it either way.
#include "media/ips_patch.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "media/patch_source.h"
#include "media/patch_stream.h"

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

// One record: `length` bytes at `offset`, from the patch at `at`, or all
// `fill` for a run.
struct Record {
    uint64_t at;
    uint32_t offset;
    uint32_t order;
    uint16_t length;
    uint8_t run;
    uint8_t fill;
};

// Calls fn(record) for each record in patch order. False when the patch is
// not IPS or IPS32, a record is cut off, or fn refuses a record.
template <typename Fn>
bool walk_records(const uint8_t *patch, size_t patch_size, Fn fn) {
    if (!patch || patch_size <= 4) return false;
    int offset_len;
    const char *marker;
    if (has_prefix(patch, patch_size, "PATCH")) {
        offset_len = 3;
        marker = "EOF";
    } else if (has_prefix(patch, patch_size, "IPS32")) {
        offset_len = 4;
        marker = "EEOF";
    } else {
        return false;
    }
    const size_t marker_len = strlen(marker);
    if (patch_size < 5 + marker_len) return false;
    size_t pos = 5;
    uint32_t order = 0;
    // Records are read while a whole end marker could still follow; fewer
    // bytes than that at a record boundary end the patch as applied.
    while (patch_size - pos >= marker_len) {
        if (memcmp(patch + pos, marker, marker_len) == 0) break;
        Record r{};
        r.offset = read_be(patch + pos, offset_len);
        r.order = order++;
        pos += offset_len;
        if (patch_size - pos < 2) return false;
        const uint32_t size = read_be(patch + pos, 2);
        pos += 2;
        if (size > 0) {
            if (patch_size - pos < size) return false;
            r.length = (uint16_t)size;
            r.at = pos;
            pos += size;
        } else {
            if (patch_size - pos < 3) return false;
            r.length = (uint16_t)read_be(patch + pos, 2);
            r.run = 1;
            r.fill = patch[pos + 2];
            pos += 3;
        }
        if (!fn(r)) return false;
    }
    return true;
}

// The image's size (the source's, or further where records reach); false
// when the patch is malformed or reaches beyond the cap.
bool image_size(const uint8_t *patch, size_t patch_size, uint64_t source_size, size_t max_output, uint64_t *size) {
    const uint64_t limit = max_output > source_size ? max_output : source_size;
    uint64_t end = source_size;
    const bool ok = walk_records(patch, patch_size, [&](const Record &r) {
        const uint64_t reach = (uint64_t)r.offset + r.length;
        if (reach > limit) return false;
        end = std::max(end, reach);
        return true;
    });
    *size = end;
    return ok;
}

void put(uint8_t *image, const uint8_t *patch, const Record &r, uint64_t from, uint64_t to) {
    if (r.run)
        memset(image, r.fill, (size_t)(to - from));
    else
        memcpy(image, patch + r.at + (from - r.offset), (size_t)(to - from));
}

// The whole image in one buffer of `size` bytes: the source, zeros after it,
// then every record in patch order.
bool apply_in_memory(const PalvoPatchSource &source, const uint8_t *patch, size_t patch_size, uint8_t *image,
                     uint64_t size) {
    if (source.size > 0 && !palvo_patch::source_read(source, 0, image, (size_t)source.size)) return false;
    memset(image + source.size, 0, (size_t)(size - source.size));
    return walk_records(patch, patch_size, [&](const Record &r) {
        put(image + r.offset, patch, r, r.offset, (uint64_t)r.offset + r.length);
        return true;
    });
}

struct Free {
    void operator()(uint8_t *p) const { free(p); }
};
using Buffer = std::unique_ptr<uint8_t, Free>;

Buffer allocate(uint64_t size) {
    if (size > SIZE_MAX - 1) return Buffer();
    return Buffer(static_cast<uint8_t *>(malloc(size > 0 ? (size_t)size : 1)));
}

int write_windows(const PalvoPatchSink &sink, const uint8_t *image, uint64_t size) {
    for (uint64_t at = 0; at < size; at += palvo_patch::kWindow) {
        const size_t n = (size_t)std::min<uint64_t>(size - at, palvo_patch::kWindow);
        if (!sink.write(sink.context, image + at, n)) return PALVO_PATCH_STREAM_SINK_FAILED;
    }
    return PALVO_PATCH_STREAM_OK;
}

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
    if (!out || !out_size || (!source && source_size > 0)) return 0;
    uint64_t size;
    if (!image_size(patch, patch_size, source_size, max_output, &size)) return 0;
    Buffer image = allocate(size);
    const PalvoPatchSource from{source, -1, source_size};
    if (!image || !apply_in_memory(from, patch, patch_size, image.get(), size)) return 0;
    *out = image.release();
    *out_size = (size_t)size;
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

extern "C" int ips_stream(const PalvoPatchSource *source, const uint8_t *patch, size_t patch_size,
                          const PalvoPatchSink *sink, size_t max_output) {
    if (!source || !sink || !sink->write || (!source->bytes && source->size > 0 && source->fd < 0))
        return PALVO_PATCH_STREAM_REFUSED;
    uint64_t size;
    if (!image_size(patch, patch_size, source->size, max_output, &size)) return PALVO_PATCH_STREAM_REFUSED;
    std::vector<Record> records;
    try {
        walk_records(patch, patch_size, [&](const Record &r) {
            if (r.length > 0) records.push_back(r);
            // A patch of tiny records: sorting them would take more memory
            // than the image itself.
            return records.size() * sizeof(Record) <= std::max<uint64_t>(size, palvo_patch::kWindow);
        });
    } catch (const std::bad_alloc &) {
        return PALVO_PATCH_STREAM_REFUSED;
    }
    if (sink->begin && !sink->begin(sink->context, size)) return PALVO_PATCH_STREAM_SINK_FAILED;
    if (records.size() * sizeof(Record) > std::max<uint64_t>(size, palvo_patch::kWindow)) {
        std::vector<Record>().swap(records);
        Buffer image = allocate(size);
        if (!image) return PALVO_PATCH_STREAM_REFUSED;
        if (!apply_in_memory(*source, patch, patch_size, image.get(), size)) return PALVO_PATCH_STREAM_SOURCE_FAILED;
        return write_windows(*sink, image.get(), size);
    }
    std::stable_sort(records.begin(), records.end(),
                     [](const Record &a, const Record &b) { return a.offset < b.offset; });
    const size_t span = (size_t)std::min<uint64_t>(palvo_patch::kWindow, std::max<uint64_t>(size, 1));
    std::unique_ptr<uint8_t[]> window(new (std::nothrow) uint8_t[span]);
    if (!window) return PALVO_PATCH_STREAM_REFUSED;
    std::vector<const Record *> covering;
    size_t first = 0;  // records before it end before the current window
    for (uint64_t a = 0; a < size; a += span) {
        const uint64_t b = std::min<uint64_t>(size, a + span);
        const uint64_t from_source = source->size > a ? std::min<uint64_t>(b, source->size) - a : 0;
        if (from_source > 0 && !palvo_patch::source_read(*source, a, window.get(), (size_t)from_source))
            return PALVO_PATCH_STREAM_SOURCE_FAILED;
        memset(window.get() + from_source, 0, (size_t)(b - a - from_source));
        // No record is longer than 65535 bytes.
        while (first < records.size() && (uint64_t)records[first].offset + 0xFFFF < a) first++;
        covering.clear();
        for (size_t j = first; j < records.size() && records[j].offset < b; j++)
            if ((uint64_t)records[j].offset + records[j].length > a) covering.push_back(&records[j]);
        std::sort(covering.begin(), covering.end(),
                  [](const Record *x, const Record *y) { return x->order < y->order; });
        for (const Record *r : covering) {
            const uint64_t from = std::max<uint64_t>(a, r->offset);
            const uint64_t to = std::min<uint64_t>(b, (uint64_t)r->offset + r->length);
            put(window.get() + (from - a), patch, *r, from, to);
        }
        if (!sink->write(sink->context, window.get(), (size_t)(b - a))) return PALVO_PATCH_STREAM_SINK_FAILED;
    }
    return PALVO_PATCH_STREAM_OK;
}

// BPS patches: a header of variable-length numbers, actions that build the
// target from the source, the patch and the target itself, and a footer of
// three CRC-32 values. The target is made a window at a time and handed to
// a sink; copies from target bytes already handed out come back from it.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "media/ips_patch.h"
#include "media/palvoui_checksum.h"
#include "media/patch_source.h"
#include "media/patch_stream.h"

namespace {

using palvo_patch::kWindow;

constexpr size_t kFooter = 12;
constexpr size_t kSourceBlock = 64u << 10;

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

// Source copies jump around the source: a file is read a block at a time,
// and the last block kept for the copies near it.
struct SourceBlocks {
    const PalvoPatchSource &source;
    std::unique_ptr<uint8_t[]> block;
    uint64_t at = UINT64_MAX;
    size_t len = 0;

    bool read(uint64_t offset, uint8_t *out, size_t n) {
        if (source.bytes || n >= kSourceBlock) return palvo_patch::source_read(source, offset, out, n);
        if (!block) block.reset(new (std::nothrow) uint8_t[kSourceBlock]);
        if (!block) return palvo_patch::source_read(source, offset, out, n);
        while (n > 0) {
            if (at == UINT64_MAX || offset < at || offset >= at + len) {
                at = offset - offset % kSourceBlock;
                len = (size_t)std::min<uint64_t>(kSourceBlock, source.size - at);
                if (!palvo_patch::source_read(source, at, block.get(), len)) {
                    at = UINT64_MAX;
                    return false;
                }
            }
            const size_t k = std::min<size_t>(n, (size_t)(at + len - offset));
            memcpy(out, block.get() + (offset - at), k);
            out += k;
            offset += k;
            n -= k;
        }
        return true;
    }
};

// The target as it is made: a window in memory, handed to the sink when
// full, and the CRC-32 of everything handed out.
struct Target {
    const PalvoPatchSink &sink;
    uint8_t *window;
    size_t capacity;
    uint64_t start = 0;  // target offset of window[0]
    size_t fill = 0;
    uint32_t crc = 0;

    uint64_t written() const { return start + fill; }
    uint8_t *end() { return window + fill; }
    // Room for the next bytes, handing out a full window first; 0 when the
    // sink refused it.
    size_t room() {
        if (fill == capacity && !flush()) return 0;
        return capacity - fill;
    }
    bool flush() {
        crc = palvoui_crc32_update(crc, window, fill);
        const bool ok = fill == 0 || sink.write(sink.context, window, fill);
        start += fill;
        fill = 0;
        return ok;
    }
    // Copies n bytes of the target from `cursor` on, byte after byte, so a
    // copy that overlaps what it writes repeats it. Bytes already handed out
    // come back from the sink.
    int copy_from(uint64_t cursor, uint64_t n) {
        while (n > 0) {
            size_t m = (size_t)std::min<uint64_t>(n, room());
            if (m == 0) return PALVO_PATCH_STREAM_SINK_FAILED;
            if (cursor < start) {
                m = (size_t)std::min<uint64_t>(m, start - cursor);
                if (!sink.read_back || !sink.read_back(sink.context, cursor, end(), m))
                    return PALVO_PATCH_STREAM_SINK_FAILED;
            } else {
                const uint8_t *from = window + (cursor - start);
                const size_t distance = (size_t)(written() - cursor);
                if (distance >= m) {
                    memcpy(end(), from, m);
                } else {
                    for (size_t i = 0; i < m; i++) window[fill + i] = from[i];
                }
            }
            fill += m;
            cursor += m;
            n -= m;
        }
        return PALVO_PATCH_STREAM_OK;
    }
};

bool source_crc(const PalvoPatchSource &source, uint32_t *crc) {
    if (source.bytes) {
        *crc = palvoui_crc32_compute(source.bytes, source.size);
        return true;
    }
    uint8_t piece[64 * 1024];
    *crc = 0;
    for (uint64_t at = 0; at < source.size; at += sizeof piece) {
        const size_t n = (size_t)std::min<uint64_t>(sizeof piece, source.size - at);
        if (!palvo_patch::source_read(source, at, piece, n)) return false;
        *crc = palvoui_crc32_update(*crc, piece, n);
    }
    return true;
}

// The target in one heap buffer, for bps_apply.
struct MemorySink {
    uint8_t *data = nullptr;
    size_t size = 0, capacity = 0;
    ~MemorySink() { free(data); }

    static int begin(void *context, uint64_t size) {
        auto *m = static_cast<MemorySink *>(context);
        if (size > SIZE_MAX - 1) return 0;
        m->data = static_cast<uint8_t *>(malloc(size > 0 ? (size_t)size : 1));
        m->capacity = (size_t)size;
        return m->data != nullptr;
    }
    static int write(void *context, const uint8_t *bytes, size_t n) {
        auto *m = static_cast<MemorySink *>(context);
        if (n > m->capacity - m->size) return 0;
        memcpy(m->data + m->size, bytes, n);
        m->size += n;
        return 1;
    }
    static int read_back(void *context, uint64_t offset, uint8_t *out, size_t n) {
        auto *m = static_cast<MemorySink *>(context);
        if (offset > m->size || n > m->size - offset) return 0;
        memcpy(out, m->data + offset, n);
        return 1;
    }
};

}  // namespace

extern "C" int bps_stream(const PalvoPatchSource *source, const uint8_t *patch, size_t patch_size,
                          const PalvoPatchSink *sink, size_t max_output) {
    if (!source || !sink || !sink->write || !patch || (!source->bytes && source->size > 0 && source->fd < 0))
        return PALVO_PATCH_STREAM_REFUSED;
    if (patch_size <= 18 || memcmp(patch, "BPS1", 4) != 0) return PALVO_PATCH_STREAM_REFUSED;
    const size_t footer = patch_size - kFooter;
    if (palvoui_crc32_compute(patch, patch_size - 4) != read_le32(patch + patch_size - 4))
        return PALVO_PATCH_STREAM_REFUSED;
    uint32_t crc;
    if (!source_crc(*source, &crc)) return PALVO_PATCH_STREAM_SOURCE_FAILED;
    if (crc != read_le32(patch + footer)) return PALVO_PATCH_STREAM_REFUSED;

    Reader r{patch, 4, footer};
    uint64_t declared_source, target_size, metadata;
    if (!r.number(&declared_source) || !r.number(&target_size) || !r.number(&metadata))
        return PALVO_PATCH_STREAM_REFUSED;
    if (declared_source != source->size) return PALVO_PATCH_STREAM_REFUSED;
    if (metadata > footer - r.pos) return PALVO_PATCH_STREAM_REFUSED;
    r.pos += (size_t)metadata;
    const uint64_t limit = max_output > source->size ? max_output : source->size;
    if (target_size > limit) return PALVO_PATCH_STREAM_REFUSED;
    const size_t capacity = (size_t)std::min<uint64_t>(kWindow, std::max<uint64_t>(target_size, 1));
    std::unique_ptr<uint8_t[]> window(new (std::nothrow) uint8_t[capacity]);
    if (!window) return PALVO_PATCH_STREAM_REFUSED;
    if (sink->begin && !sink->begin(sink->context, target_size)) return PALVO_PATCH_STREAM_SINK_FAILED;

    const uint64_t source_size = source->size;
    Target t{*sink, window.get(), capacity};
    SourceBlocks blocks{*source, nullptr};
    uint64_t source_cursor = 0, target_cursor = 0;
    while (t.written() < target_size) {
        uint64_t action;
        if (!r.number(&action)) return PALVO_PATCH_STREAM_REFUSED;
        uint64_t n = (action >> 2) + 1;
        if (n > target_size - t.written()) return PALVO_PATCH_STREAM_REFUSED;
        switch (action & 3) {
        case 0: {  // source read: the source's bytes at the output position
            const uint64_t at = t.written();
            if (at > source_size || n > source_size - at) return PALVO_PATCH_STREAM_REFUSED;
            for (uint64_t done = 0; done < n;) {
                const size_t m = (size_t)std::min<uint64_t>(n - done, t.room());
                if (m == 0) return PALVO_PATCH_STREAM_SINK_FAILED;
                if (!palvo_patch::source_read(*source, at + done, t.end(), m))
                    return PALVO_PATCH_STREAM_SOURCE_FAILED;
                t.fill += m;
                done += m;
            }
            break;
        }
        case 1:  // target read: bytes from the patch
            if (n > r.end - r.pos) return PALVO_PATCH_STREAM_REFUSED;
            while (n > 0) {
                const size_t m = (size_t)std::min<uint64_t>(n, t.room());
                if (m == 0) return PALVO_PATCH_STREAM_SINK_FAILED;
                memcpy(t.end(), patch + r.pos, m);
                t.fill += m;
                r.pos += m;
                n -= m;
            }
            break;
        case 2: {  // source copy
            uint64_t distance;
            if (!r.number(&distance) || !move_cursor(&source_cursor, distance)) return PALVO_PATCH_STREAM_REFUSED;
            if (source_cursor > source_size || n > source_size - source_cursor) return PALVO_PATCH_STREAM_REFUSED;
            while (n > 0) {
                const size_t m = (size_t)std::min<uint64_t>(n, t.room());
                if (m == 0) return PALVO_PATCH_STREAM_SINK_FAILED;
                if (!blocks.read(source_cursor, t.end(), m)) return PALVO_PATCH_STREAM_SOURCE_FAILED;
                t.fill += m;
                source_cursor += m;
                n -= m;
            }
            break;
        }
        default: {  // target copy
            uint64_t distance;
            if (!r.number(&distance) || !move_cursor(&target_cursor, distance)) return PALVO_PATCH_STREAM_REFUSED;
            if (target_cursor >= t.written()) return PALVO_PATCH_STREAM_REFUSED;
            const int copied = t.copy_from(target_cursor, n);
            if (copied != PALVO_PATCH_STREAM_OK) return copied;
            target_cursor += n;
            break;
        }
        }
    }
    if (!t.flush()) return PALVO_PATCH_STREAM_SINK_FAILED;
    if (r.pos != footer) return PALVO_PATCH_STREAM_REFUSED;
    if (t.crc != read_le32(patch + footer + 4)) return PALVO_PATCH_STREAM_REFUSED;
    return PALVO_PATCH_STREAM_OK;
}

extern "C" int bps_apply_capped(const uint8_t *source, size_t source_size, const uint8_t *patch, size_t patch_size,
                                uint8_t **out, size_t *out_size, size_t max_output) {
    if (!out || !out_size || !patch || (!source && source_size > 0)) return 0;
    const PalvoPatchSource from{source, -1, source_size};
    MemorySink memory;
    const PalvoPatchSink sink{&memory, MemorySink::begin, MemorySink::write, MemorySink::read_back};
    if (bps_stream(&from, patch, patch_size, &sink, max_output) != PALVO_PATCH_STREAM_OK) return 0;
    *out = memory.data;
    *out_size = memory.size;
    memory.data = nullptr;
    return 1;
}

extern "C" int bps_apply(const uint8_t *source, size_t source_size, const uint8_t *patch, size_t patch_size,
                         uint8_t **out, size_t *out_size) {
    return bps_apply_capped(source, source_size, patch, patch_size, out, out_size, PALVO_PATCH_OUTPUT_CAP);
}

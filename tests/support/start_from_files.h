// The PlayStation runtime's save-state, thumbnail and replay files as the
// "start from" tests write them.
#ifndef PALVO_TEST_START_FROM_FILES_H
#define PALVO_TEST_START_FROM_FILES_H

#include <sys/time.h>

#include <cstdint>
#include <string>
#include <vector>

namespace start_files {

using Bytes = std::vector<uint8_t>;

inline void put32(Bytes &b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}

inline std::string text(const Bytes &b) { return std::string(b.begin(), b.end()); }
inline Bytes bytes(const std::string &s) { return Bytes(s.begin(), s.end()); }

inline void set_mtime(const std::string &path, time_t t) {
    const struct timeval tv[2] = {{t, 0}, {t, 0}};
    utimes(path.c_str(), tv);
}

// A save state's header with the build's codegen hash.
inline Bytes state(uint32_t codegen) {
    Bytes b;
    put32(b, 0x50535842);
    b.resize(16, 0);
    put32(b, codegen);
    b.resize(64, 0xEE);
    return b;
}

// A thumbnail of one colour, stored blue, green, red, unused.
inline Bytes thumb(uint32_t w, uint32_t h, uint8_t r = 0x40, uint8_t g = 0x40, uint8_t b = 0x40) {
    Bytes out;
    put32(out, 0x48545350);
    put32(out, w);
    put32(out, h);
    for (uint32_t i = 0; i < w * h; ++i) out.insert(out.end(), {b, g, r, 0});
    return out;
}

struct Chunk {
    uint32_t tag;
    Bytes data;
};
const uint32_t kStartTag = 0x301, kPowerOnTag = 0x306, kTitleTag = 0x80000305, kMetaTag = 0x80000308,
               kThumbTag = 0x80000304;

// A replay: header, chunks padded to four bytes, then the frames; size_error
// bytes more (or fewer) than the frames need.
inline Bytes replay(const std::vector<Chunk> &chunks, uint32_t frames = 3, int size_error = 0) {
    Bytes area;
    for (const Chunk &c : chunks) {
        put32(area, c.tag);
        put32(area, uint32_t(c.data.size()));
        area.insert(area.end(), c.data.begin(), c.data.end());
        while (area.size() % 4) area.push_back(0);
    }
    Bytes b = {'P', 'S', 'X', 'R', 'T', 'I', '3', 0};
    put32(b, 3);
    put32(b, 12);
    put32(b, frames);
    put32(b, 0);
    put32(b, uint32_t(area.size()));
    b.insert(b.end(), area.begin(), area.end());
    b.resize(size_t(long(b.size()) + 12 * long(frames) + size_error), 0x11);
    return b;
}

}  // namespace start_files

#endif

// Picture files for the cover checks: a PNG or JPEG whose header says what a
// test needs, padded to the file size wanted.
#ifndef PALVO_COVER_FIXTURES_H
#define PALVO_COVER_FIXTURES_H

#include <stddef.h>
#include <stdint.h>

#include <string>

inline void cover_put_be(std::string *s, uint32_t v, int bytes) {
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8) s->push_back(char((v >> shift) & 0xFF));
}

// The PNG signature and an IHDR chunk of w x h, padded with zeros to size.
inline std::string cover_png_header(uint32_t w, uint32_t h, size_t size) {
    std::string s("\x89PNG\r\n\x1a\n", 8);
    cover_put_be(&s, 13, 4);
    s += "IHDR";
    cover_put_be(&s, w, 4);
    cover_put_be(&s, h, 4);
    s += std::string("\x08\x06\x00\x00\x00", 5);
    s.resize(size, '\0');
    return s;
}

// A JPEG start, an APP0 and a DQT segment, then a frame header of the given
// marker (C0 baseline, C2 progressive, C3 lossless, ...) for w x h with three
// components, padded to size.
inline std::string cover_jpeg_header(unsigned char marker, uint32_t w, uint32_t h, size_t size) {
    std::string s("\xFF\xD8", 2);
    s += std::string("\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 18);
    s += std::string("\xFF\xDB\x00\x43\x00", 5) + std::string(64, '\x10');
    s.push_back('\xFF');
    s.push_back(char(marker));
    cover_put_be(&s, 17, 2);
    s.push_back(8);
    cover_put_be(&s, h, 2);
    cover_put_be(&s, w, 2);
    s.push_back(3);
    s += std::string("\x01\x22\x00\x02\x11\x01\x03\x11\x01", 9);
    s.resize(size, '\0');
    return s;
}

#endif

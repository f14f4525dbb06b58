// The tests' own reader of a PlayStation memory card image, written from the
// card layout and independent of the launcher's writer: what it finds wrong
// with a card, or nothing for a formatted, empty one.
#ifndef PALVO_TEST_MEMCARD_READER_H
#define PALVO_TEST_MEMCARD_READER_H

#include <cstdint>
#include <string>

namespace memcard_reader {

constexpr size_t kCardBytes = 128 * 1024;
constexpr size_t kFrameBytes = 128;

inline uint8_t frame_xor(const std::string &card, size_t frame) {
    uint8_t x = 0;
    for (size_t i = 0; i < kFrameBytes - 1; ++i) x ^= uint8_t(card[frame * kFrameBytes + i]);
    return x;
}

inline uint8_t byte_at(const std::string &card, size_t frame, size_t offset) {
    return uint8_t(card[frame * kFrameBytes + offset]);
}

// Empty text for a blank formatted card; else the first problem found.
inline std::string problems_of_blank_card(const std::string &card) {
    if (card.size() != kCardBytes) return "size " + std::to_string(card.size());
    if (card.compare(0, 2, "MC") != 0) return "no MC id in the header frame";
    if (frame_xor(card, 0) != byte_at(card, 0, 127)) return "header frame checksum";
    if (card.compare(63 * kFrameBytes, kFrameBytes, card, 0, kFrameBytes) != 0) return "frame 63 is not the header";
    for (size_t f = 1; f <= 15; ++f) {
        const std::string at = "directory frame " + std::to_string(f) + ": ";
        if (byte_at(card, f, 0) != 0xA0) return at + "not free";
        if (byte_at(card, f, 8) != 0xFF || byte_at(card, f, 9) != 0xFF) return at + "has a next block";
        if (frame_xor(card, f) != byte_at(card, f, 127)) return at + "checksum";
        for (size_t i = 1; i < 127; ++i) {
            if (i != 8 && i != 9 && byte_at(card, f, i) != 0) return at + "byte " + std::to_string(i);
        }
    }
    for (size_t f = 16; f <= 35; ++f) {
        if (byte_at(card, f, 0) != 0xFF || frame_xor(card, f) != byte_at(card, f, 127))
            return "reserved frame " + std::to_string(f);
    }
    for (size_t i = 8192; i < kCardBytes; ++i) {
        if (uint8_t(card[i]) != 0xFF) return "data block byte " + std::to_string(i) + " is not erased";
    }
    return "";
}

}  // namespace memcard_reader

#endif

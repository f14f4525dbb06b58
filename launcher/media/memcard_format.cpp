/*
 * Builds a blank card image in memory, a header block followed by fifteen blocks of 0xFF, and
 * writes it out as a new file.
 */
#include "media/memcard_format.h"

#include <string.h>

#include <vector>

#include "platform/files/launcher_files.h"

namespace {

constexpr size_t kFrame = PALVOUI_MEMCARD_FRAME;
constexpr size_t kBlock = 64 * kFrame;

// Stores the XOR of the first 127 bytes in the last, so it must run after the others are set: 'M'
// and 'C' alone give 0x0E.
void seal_frame(uint8_t *frame) {
    uint8_t x = 0;
    for (size_t i = 0; i + 1 < kFrame; ++i) x = uint8_t(x ^ frame[i]);
    frame[kFrame - 1] = x;
}

}  // namespace

void palvoui_memcard_blank_image(uint8_t *out) {
    memset(out, 0, kBlock);
    memset(out + kBlock, 0xFF, PALVOUI_MEMCARD_SIZE - kBlock);
    out[0] = 'M';
    out[1] = 'C';
    seal_frame(out);
    for (size_t f = 1; f <= 15; ++f) {
        uint8_t *frame = out + f * kFrame;
        frame[0] = 0xA0;
        frame[8] = 0xFF;
        frame[9] = 0xFF;
        seal_frame(frame);
    }
    // Six 0xFF bytes cancel out, so the checksum here is 0; frames 36 to 62 stay all zero, which
    // matches theirs.
    for (size_t f = 16; f <= 35; ++f) {
        uint8_t *frame = out + f * kFrame;
        memset(frame, 0xFF, 4);
        frame[8] = 0xFF;
        frame[9] = 0xFF;
        seal_frame(frame);
    }
    // Copied after sealing, so the block's last frame carries the header's checksum too.
    memcpy(out + 63 * kFrame, out, kFrame);
}

int palvoui_memcard_format_file(const char *path) {
    if (!path || !*path) return -1;
    std::vector<uint8_t> image(PALVOUI_MEMCARD_SIZE);
    palvoui_memcard_blank_image(image.data());
    return launcher_file_create_new(path, image.data(), image.size(), 0600) ? 0 : -1;
}

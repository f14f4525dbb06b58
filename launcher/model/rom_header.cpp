/*
 * Decides from a file's size and first bytes how much header to leave out of the hash, and names
 * the archive format when those bytes belong to one.
 */
#include "model/rom_header.h"

#include <string.h>

uint64_t lm_rom_header_skip(const uint8_t *head, size_t head_len, uint64_t file_size) {
    // A size of 512 modulo 1024 is always above 16, so tiny files are whole.
    if (file_size <= 16) return 0;
    if (head && head_len >= 4 && memcmp(head, "NES\x1A", 4) == 0) return 16;
    // A file of 262656 bytes leaves 512 modulo 1024 and skips 512; one of 262144 bytes skips
    // nothing.
    return file_size % 1024 == 512 ? 512 : 0;
}

const char *lm_rom_archive_kind(const uint8_t *head, size_t head_len) {
    if (!head) return nullptr;
    if (head_len >= 4 && head[0] == 'P' && head[1] == 'K' &&
        ((head[2] == 3 && head[3] == 4) || (head[2] == 5 && head[3] == 6) || (head[2] == 7 && head[3] == 8)))
        return "ZIP";
    if (head_len >= 6 && memcmp(head, "\x37\x7A\xBC\xAF\x27\x1C", 6) == 0) return "7-Zip";
    if (head_len >= 6 && memcmp(head, "Rar!\x1A\x07", 6) == 0) return "RAR";
    if (head_len >= 2 && head[0] == 0x1F && head[1] == 0x8B) return "gzip";
    return nullptr;
}

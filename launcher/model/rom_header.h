// What identification looks at before hashing a cartridge image: a copier
// or NES header to skip, and the signature of an archive picked by mistake.
// Pure functions over the first bytes of the file.
#ifndef PALVO_ROM_HEADER_H
#define PALVO_ROM_HEADER_H

#include <stddef.h>
#include <stdint.h>

// The bytes to skip before hashing (0, 16 or 512): files of 16 bytes or less
// are used whole; otherwise the 16-byte NES header when the file starts with
// "NES\x1A", else a 512-byte copier header when the size modulo 1024 is 512.
// `head` holds the first min(16, size) bytes.
uint64_t lm_rom_header_skip(const uint8_t *head, size_t head_len, uint64_t file_size);

// "ZIP", "7-Zip", "RAR" or "gzip" when the first bytes carry that archive's
// signature, else null.
const char *lm_rom_archive_kind(const uint8_t *head, size_t head_len);

// How many leading bytes the two functions above need.
enum { kLmRomHeadBytes = 16 };

#endif

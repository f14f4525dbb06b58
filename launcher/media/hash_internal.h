// Block functions behind the checksum interface and the run-time choice
// between the portable code and the processor's instructions.
#ifndef PALVOUI_HASH_INTERNAL_H
#define PALVOUI_HASH_INTERNAL_H

#include <cstddef>
#include <cstdint>

namespace palvoui_hash {

// What the processor offers (asked once), and what is in use now: the SHA
// and carry-less multiply instructions, and the vector and rotate
// instructions (SSSE3, BMI2) that speed up the code without them.
bool cpu_has_sha();
bool cpu_has_pclmul();
bool cpu_has_vector();
bool use_sha();
bool use_pclmul();
bool use_vector();

// Each takes whole 64-byte blocks.
void sha1_blocks_portable(uint32_t state[5], const uint8_t *p, size_t blocks);
void sha1_blocks_sha(uint32_t state[5], const uint8_t *p, size_t blocks);
void sha256_blocks_portable(uint32_t state[8], const uint8_t *p, size_t blocks);
void sha256_blocks_sha(uint32_t state[8], const uint8_t *p, size_t blocks);
void sha256_blocks_vector(uint32_t state[8], const uint8_t *p, size_t blocks);
const uint32_t *sha256_round_constants();  // the 64 constants K

// Work on the inverted CRC register (preset 0xFFFFFFFF, no final inversion).
uint32_t crc32_portable(uint32_t reg, const uint8_t *p, size_t n);
uint32_t crc32_pclmul(uint32_t reg, const uint8_t *p, size_t n);

inline uint32_t load_be32(const uint8_t *p) {
    return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3];
}
inline void store_be32(uint8_t *p, uint32_t v) {
    p[0] = (uint8_t)(v >> 24);
    p[1] = (uint8_t)(v >> 16);
    p[2] = (uint8_t)(v >> 8);
    p[3] = (uint8_t)v;
}

}  // namespace palvoui_hash

#endif

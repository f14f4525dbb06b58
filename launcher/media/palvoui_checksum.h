/* CRC-32 (as zlib computes it), SHA-1 and SHA-256: one-shot digests of a
 * buffer, and streaming forms for data that arrives in pieces. The processor's
 * hash and carry-less multiply instructions are used where the CPU has them;
 * every path gives the same results. */
#ifndef PALVOUI_CHECKSUM_H
#define PALVOUI_CHECKSUM_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* One-shot digests. A null byte pointer is allowed only with size 0. */
uint32_t palvoui_crc32_compute(const void *bytes, uint64_t size);
void palvoui_sha1_compute(const void *bytes, uint64_t size, uint8_t out[20]);
void palvoui_sha256_compute(const void *bytes, uint64_t size, uint8_t out[32]);
/* 40 lower-case hex characters and a terminating zero. */
void palvoui_sha1_hex(const uint8_t digest[20], char out[41]);

/* Continues a CRC-32: start with 0, pass each result back in. */
uint32_t palvoui_crc32_update(uint32_t crc, const void *bytes, uint64_t size);

typedef struct PalvoSha1 {
    uint32_t state[5];
    uint64_t length;
    uint8_t tail[64];
    uint32_t tail_len;
} PalvoSha1;
void palvoui_sha1_init(PalvoSha1 *ctx);
void palvoui_sha1_update(PalvoSha1 *ctx, const void *bytes, uint64_t size);
void palvoui_sha1_final(PalvoSha1 *ctx, uint8_t out[20]);

typedef struct PalvoSha256 {
    uint32_t state[8];
    uint64_t length;
    uint8_t tail[64];
    uint32_t tail_len;
} PalvoSha256;
void palvoui_sha256_init(PalvoSha256 *ctx);
void palvoui_sha256_update(PalvoSha256 *ctx, const void *bytes, uint64_t size);
void palvoui_sha256_final(PalvoSha256 *ctx, uint8_t out[32]);

/* Code paths. Automatic: the processor's SHA and carry-less multiply
 * instructions where it has them. Portable: none of those (vector and rotate
 * instructions still speed up SHA-256 where the processor has them). Plain:
 * plain C only. The environment variable PALVO_HASH_PORTABLE chooses at
 * start ("plain" for plain C, "1" for portable); palvoui_hash_select
 * overrides it, and AUTO returns to it. */
enum PalvoHashPath { PALVO_HASH_PATH_AUTO = 0, PALVO_HASH_PATH_PORTABLE = 1, PALVO_HASH_PATH_PLAIN = 2 };
void palvoui_hash_select(int path);
/* 1 when the processor offers the SHA or carry-less multiply instructions
 * (checked once). */
int palvoui_hash_accel_available(void);
/* 1 when they are in use now. */
int palvoui_hash_accel_active(void);

#ifdef __cplusplus
}
#endif

#endif

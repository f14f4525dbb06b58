/* The three digests that identify a game image, computed together: over a
 * buffer, or streamed from an open file. Large inputs are hashed on several
 * threads at once (one per digest), so the time is that of the slowest
 * digest rather than the sum of all three. */
#ifndef PALVOUI_DIGESTS_H
#define PALVOUI_DIGESTS_H

#include <stdint.h>
#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct PalvoDigests {
    uint32_t crc32;
    uint8_t sha1[20];
    uint8_t sha256[32];
} PalvoDigests;

/* A null byte pointer is allowed only with size 0. */
void palvoui_digests_compute(const void *bytes, uint64_t size, PalvoDigests *out);

/* Reads exactly `length` bytes from the current position of `file` and
 * digests them. Returns 1, or 0 when the file ends early or a read fails
 * (`out` is then unspecified). */
int palvoui_digests_of_file(FILE *file, uint64_t length, PalvoDigests *out);

/* As palvoui_digests_of_file, telling `progress` (when not null) how many of
 * the `length` bytes have been read after each chunk. */
typedef void (*PalvoDigestsProgress)(void *context, uint64_t done, uint64_t length);
int palvoui_digests_of_file_progress(FILE *file, uint64_t length, PalvoDigests *out, PalvoDigestsProgress progress,
                                     void *context);

#ifdef __cplusplus
}
#endif

#endif

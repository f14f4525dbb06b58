/* The three digests that identify a game image, computed together: over a
 * buffer, or streamed from an open file. Large inputs are hashed on as many
 * threads as the processor gives (up to one per digest), so the time comes
 * near that of the slowest digest rather than the sum of all three. */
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
 * digests them, leaving the position after them. Returns 1, or 0 when the
 * file ends early or a read fails (`out` is then unspecified). */
int palvoui_digests_of_file(FILE *file, uint64_t length, PalvoDigests *out);

/* As palvoui_digests_of_file, telling `progress` (when not null) how many of
 * the `length` bytes every digest has taken in so far, and `error` (when not
 * null) the errno of a failed read, or 0 when the file ended early. */
typedef void (*PalvoDigestsProgress)(void *context, uint64_t done, uint64_t length);
int palvoui_digests_of_file_progress(FILE *file, uint64_t length, PalvoDigests *out, PalvoDigestsProgress progress,
                                     void *context, int *error);

#ifdef __cplusplus
}
#endif

#endif

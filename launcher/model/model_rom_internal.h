// Shared by the two halves of identification: reading the image and judging
// its digests.
#ifndef PALVO_MODEL_ROM_INTERNAL_H
#define PALVO_MODEL_ROM_INTERNAL_H

#include <stddef.h>
#include <stdint.h>

#include "media/palvoui_digests.h"

struct LauncherModel;

// Hands the hashed bytes (after the header skip) to the host's describe
// callback on demand: returns 1 with the bytes, or 0 when they are not at
// hand. The bytes stay valid until the identification returns.
struct LmRomBytes {
    int (*get)(void *ctx, const uint8_t **bytes, size_t *size);
    void *ctx;
};

// Sets the digest texts, pin flags, rom_identified_as, rom_verdict and
// rom_message from the digests of the image and its archive signature.
void lm_identify_digests(LauncherModel *m, const PalvoDigests &digests, const char *archive_kind,
                         const LmRomBytes &bytes);

// The "needs" phrase: at most 639 characters.
void lm_rom_requirement(const LauncherModel *m, char *out, size_t size);

#endif

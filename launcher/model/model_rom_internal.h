// Shared by the two halves of identification: reading the image and judging
// its digests.
#ifndef PALVO_MODEL_ROM_INTERNAL_H
#define PALVO_MODEL_ROM_INTERNAL_H

#include <stddef.h>
#include <stdint.h>

#include "media/palvoui_digests.h"

struct LauncherModel;
struct PrepJobIdentify;

// Selects a game image. A large cartridge image read from disk is hashed on
// the job worker when may_hash_on_worker is set and no job runs; its verdict
// then follows when the job ends. Otherwise the verdict is there on return.
void lm_set_rom(LauncherModel *m, const char *path, bool may_hash_on_worker);
// The end of an identification on the worker: judges the digests (or the
// failed read) of the image at source when it is still the one selected,
// and closes the job's file.
void lm_rom_identify_finished(LauncherModel *m, const char *source, const PrepJobIdentify &job, bool read_ok);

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

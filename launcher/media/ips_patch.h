/* ROM patch formats: IPS, IPS32 (32-bit offsets) and BPS. Pure functions
 * over buffers: they read a source and a patch and return a new heap buffer
 * (freed by the caller with free()), or fail with 0 and write nothing. The
 * source is never changed; a null source is allowed only with size 0.
 *
 * Every read of the patch and the source and every write of the output is
 * bounds-checked, and the output may not grow beyond a cap (the larger of
 * PALVO_PATCH_OUTPUT_CAP and the source size), so a tiny patch cannot ask
 * for gigabytes. */
#ifndef PALVO_IPS_PATCH_H
#define PALVO_IPS_PATCH_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define PALVO_PATCH_OUTPUT_CAP ((size_t)1 << 30)

enum PalvoPatchFormat { PALVO_PATCH_UNKNOWN = 0, PALVO_PATCH_IPS = 1, PALVO_PATCH_IPS32 = 2, PALVO_PATCH_BPS = 3 };

int ips_detect_format(const uint8_t *patch, size_t patch_size);

int ips_apply(const uint8_t *source, size_t source_size, const uint8_t *patch, size_t patch_size, uint8_t **out,
              size_t *out_size);
int bps_apply(const uint8_t *source, size_t source_size, const uint8_t *patch, size_t patch_size, uint8_t **out,
              size_t *out_size);
/* Chooses the format by the patch's magic; anything unknown is refused. */
int rom_patch_apply(const uint8_t *source, size_t source_size, const uint8_t *patch, size_t patch_size,
                    uint8_t **out, size_t *out_size);

/* The same with an explicit output cap in bytes (the source size still
 * raises it). */
int ips_apply_capped(const uint8_t *source, size_t source_size, const uint8_t *patch, size_t patch_size,
                     uint8_t **out, size_t *out_size, size_t max_output);
int bps_apply_capped(const uint8_t *source, size_t source_size, const uint8_t *patch, size_t patch_size,
                     uint8_t **out, size_t *out_size, size_t max_output);

#ifdef __cplusplus
}
#endif

#endif

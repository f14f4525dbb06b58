// The header checks of identification over arbitrary first bytes and sizes,
// and the digests behind them: portable and accelerated code, and the three
// digests at once, must agree on every input.
#include <stdlib.h>
#include <string.h>

#include "media/palvoui_checksum.h"
#include "media/palvoui_digests.h"
#include "model/rom_header.h"

static void digests_on(bool portable, const uint8_t *p, size_t n, PalvoDigests *out) {
    palvoui_hash_force_portable(portable);
    out->crc32 = palvoui_crc32_compute(p, n);
    palvoui_sha1_compute(p, n, out->sha1);
    palvoui_sha256_compute(p, n, out->sha256);
    palvoui_hash_force_portable(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // The claimed file size comes from the input too, so huge sizes are met.
    uint64_t claimed = size;
    if (size >= 8) {
        memcpy(&claimed, data, 8);
        data += 8;
        size -= 8;
    }
    const size_t head = size < kLmRomHeadBytes ? size : (size_t)kLmRomHeadBytes;
    const uint64_t skip = lm_rom_header_skip(data, head, claimed);
    if (skip != 0 && skip != 16 && skip != 512) abort();
    if (skip > 0 && claimed <= 16) abort();
    const char *kind = lm_rom_archive_kind(data, head);
    if (kind && strlen(kind) > 5) abort();

    const size_t real_skip = skip <= size ? (size_t)skip : size;
    PalvoDigests portable, accelerated, together;
    digests_on(true, data + real_skip, size - real_skip, &portable);
    digests_on(false, data + real_skip, size - real_skip, &accelerated);
    palvoui_digests_compute(data + real_skip, size - real_skip, &together);
    if (memcmp(&portable, &accelerated, sizeof portable) != 0) abort();
    if (memcmp(&portable, &together, sizeof portable) != 0) abort();
    return 0;
}

// The header checks of identification over arbitrary first bytes and sizes,
// and the digests behind them: the plain, portable and accelerated code and
// the three digests at once must agree on every input.
#include <stdlib.h>
#include <string.h>

#include "media/palvoui_checksum.h"
#include "media/palvoui_digests.h"
#include "model/rom_header.h"

static void digests_on(int path, const uint8_t *p, size_t n, PalvoDigests *out) {
    palvoui_hash_select(path);
    out->crc32 = palvoui_crc32_compute(p, n);
    palvoui_sha1_compute(p, n, out->sha1);
    palvoui_sha256_compute(p, n, out->sha256);
    palvoui_hash_select(PALVO_HASH_PATH_AUTO);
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
    PalvoDigests plain, portable, accelerated, together;
    digests_on(PALVO_HASH_PATH_PLAIN, data + real_skip, size - real_skip, &plain);
    digests_on(PALVO_HASH_PATH_PORTABLE, data + real_skip, size - real_skip, &portable);
    digests_on(PALVO_HASH_PATH_AUTO, data + real_skip, size - real_skip, &accelerated);
    palvoui_digests_compute(data + real_skip, size - real_skip, &together);
    if (memcmp(&plain, &portable, sizeof plain) != 0) abort();
    if (memcmp(&plain, &accelerated, sizeof plain) != 0) abort();
    if (memcmp(&plain, &together, sizeof plain) != 0) abort();
    return 0;
}

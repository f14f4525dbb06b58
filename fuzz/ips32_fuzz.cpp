/*
 * Drives the shared IPS check with IPS32 patches.
 */
#include "ips_apply_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // The magic goes before the patch bytes, after the source length is split off.
    fuzz_ips_with_magic("IPS32", data, size);
    return 0;
}

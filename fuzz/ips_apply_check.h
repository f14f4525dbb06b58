// Applies an IPS or IPS32 patch built from a fuzz input and checks what a
// successful result must satisfy.
#ifndef PALVO_IPS_APPLY_CHECK_H
#define PALVO_IPS_APPLY_CHECK_H

#include <stdlib.h>
#include <string.h>

#include "fuzz_util.h"
#include "media/ips_patch.h"
#include "patch_stream_check.h"

inline void fuzz_ips_with_magic(const char *magic, const uint8_t *data, size_t size) {
    FuzzInput in = split_input(data, size);
    std::vector<uint8_t> patch(magic, magic + strlen(magic));
    patch.insert(patch.end(), in.rest, in.rest + in.rest_size);
    const std::vector<uint8_t> before = in.source;
    uint8_t *out = nullptr;
    size_t out_size = 0;
    const bool applied = ips_apply_capped(in.source.data(), in.source.size(), patch.data(), patch.size(), &out,
                                          &out_size, kFuzzOutputCap);
    check_stream_agrees(in.source, patch, applied, out, out_size);
    if (applied) {
        if (out_size < in.source.size() || out_size > kFuzzOutputCap) abort();
        volatile uint8_t sink = 0;
        for (size_t i = 0; i < out_size; i++) sink ^= out[i];  // every byte is initialised
        (void)sink;
        free(out);
    }
    if (in.source != before) abort();
    // The raw input as a whole patch as well, magic included.
    if (ips_detect_format(data, size) != PALVO_PATCH_UNKNOWN &&
        ips_apply_capped(nullptr, 0, data, size, &out, &out_size, kFuzzOutputCap))
        free(out);
}

#endif

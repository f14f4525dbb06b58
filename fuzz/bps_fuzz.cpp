// The input after the source length is the body of a BPS patch; the footer
// gets the right source and patch CRC-32 so the actions are reached.
#include <stdlib.h>

#include "fuzz_util.h"
#include "media/ips_patch.h"
#include "media/palvoui_checksum.h"
#include "patch_stream_check.h"

static void put_le32(std::vector<uint8_t> &v, uint32_t x) {
    for (int i = 0; i < 4; i++) v.push_back((uint8_t)(x >> (8 * i)));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzInput in = split_input(data, size);
    std::vector<uint8_t> patch = {'B', 'P', 'S', '1'};
    // Four bytes of the input stand in for the target CRC-32, so a matching
    // one can be found and the success path is reached too.
    uint32_t target_crc = 0;
    size_t body = in.rest_size;
    if (body >= 4) {
        body -= 4;
        for (int i = 0; i < 4; i++) target_crc |= (uint32_t)in.rest[body + i] << (8 * i);
    }
    patch.insert(patch.end(), in.rest, in.rest + body);
    put_le32(patch, palvoui_crc32_compute(in.source.data(), in.source.size()));
    put_le32(patch, target_crc);
    put_le32(patch, palvoui_crc32_compute(patch.data(), patch.size()));
    const std::vector<uint8_t> before = in.source;
    uint8_t *out = nullptr;
    size_t out_size = 0;
    const bool applied = bps_apply_capped(in.source.data(), in.source.size(), patch.data(), patch.size(), &out,
                                          &out_size, kFuzzOutputCap);
    check_stream_agrees(in.source, patch, applied, out, out_size);
    if (applied) {
        if (palvoui_crc32_compute(out, out_size) != target_crc) abort();
        free(out);
    }
    if (in.source != before) abort();
    if (bps_apply_capped(nullptr, 0, data, size, &out, &out_size, kFuzzOutputCap)) free(out);
    return 0;
}

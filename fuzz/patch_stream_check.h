// The streamed form of a patch must make exactly what the whole-buffer
// function made, or refuse the patch when that function refused it.
#ifndef PALVO_PATCH_STREAM_CHECK_H
#define PALVO_PATCH_STREAM_CHECK_H

#include <stdlib.h>
#include <string.h>

#include <vector>

#include "fuzz_util.h"
#include "media/patch_stream.h"

// Collects the streamed result in memory and compares it with what the whole-buffer function
// produced from the same source and patch. The stream appends its output through write and can
// fetch earlier output through read_back; both work on the one image vector, whose size and bytes
// are compared at the end.
struct FuzzCollect {
    std::vector<uint8_t> image;
    static int write(void *c, const uint8_t *bytes, size_t n) {
        auto *o = static_cast<FuzzCollect *>(c);
        o->image.insert(o->image.end(), bytes, bytes + n);
        return 1;
    }
    static int read_back(void *c, uint64_t offset, uint8_t *out, size_t n) {
        auto *o = static_cast<FuzzCollect *>(c);
        // Testing offset first keeps the subtraction from wrapping: with 12 bytes made, offset 10
        // and n 4 give 4 > 2 and abort.
        if (offset > o->image.size() || n > o->image.size() - offset) abort();  // asked for bytes not made yet
        memcpy(out, o->image.data() + offset, n);
        return 1;
    }
};

inline void check_stream_agrees(const std::vector<uint8_t> &source, const std::vector<uint8_t> &patch, bool applied,
                                const uint8_t *out, size_t out_size) {
    const PalvoPatchSource from{source.empty() ? nullptr : source.data(), -1, source.size()};
    FuzzCollect c;
    const PalvoPatchSink sink{&c, nullptr, FuzzCollect::write, FuzzCollect::read_back};
    const int code = rom_patch_stream(&from, patch.data(), patch.size(), &sink, kFuzzOutputCap);
    if (code != PALVO_PATCH_STREAM_OK && code != PALVO_PATCH_STREAM_REFUSED) abort();
    if (applied != (code == PALVO_PATCH_STREAM_OK)) abort();
    // Bytes collected before a refusal do not count: image is compared only when applied is set.
    if (applied && (c.image.size() != out_size || (out_size > 0 && memcmp(c.image.data(), out, out_size) != 0)))
        abort();
}

#endif

// Runs a patch function and checks the failure contract: nothing written to
// the out parameters and the source left as it was.
#ifndef PATCH_TEST_UTIL_H
#define PATCH_TEST_UTIL_H

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace media_test {

using PatchFn = int (*)(const uint8_t *, size_t, const uint8_t *, size_t, uint8_t **, size_t *);

// When ok is false, out stays empty, because run_patch copies the output only after a success.
struct PatchResult {
    bool ok = false;
    std::vector<uint8_t> out;
};

// Only a return of exactly 1 counts as success; the buffer is then copied and released with
// free(), so fn must allocate it with malloc or a relative. An empty source is passed as a null
// pointer. The checks are EXPECT, since ASSERT cannot be used in a function that returns a value.
inline PatchResult run_patch(PatchFn fn, const std::vector<uint8_t> &source, const std::vector<uint8_t> &patch) {
    const std::vector<uint8_t> before = source;
    // An address that is compared but not dereferenced; together with 12345 it shows whether a
    // refusal touched either out parameter.
    uint8_t *const sentinel = reinterpret_cast<uint8_t *>(0x1);
    uint8_t *out = sentinel;
    size_t out_size = 12345;
    PatchResult r;
    r.ok = fn(source.empty() ? nullptr : source.data(), source.size(), patch.data(), patch.size(), &out,
              &out_size) == 1;
    EXPECT_EQ(source, before) << "the source changed";
    if (r.ok) {
        r.out.assign(out, out + out_size);
        free(out);
    } else {
        EXPECT_EQ(out, sentinel) << "a failed patch wrote its output pointer";
        EXPECT_EQ(out_size, 12345u) << "a failed patch wrote its output size";
    }
    return r;
}

inline std::vector<uint8_t> bytes_of(const std::string &s) { return std::vector<uint8_t>(s.begin(), s.end()); }

inline std::vector<uint8_t> concat(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> v;
    for (const auto &p : parts) v.insert(v.end(), p.begin(), p.end());
    return v;
}

}  // namespace media_test

#endif

// Which of the processor's hash and carry-less multiply instructions exist.
#include "media/hash_internal.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>

namespace palvoui_hash {

namespace {

struct CpuFeatures {
    bool sha = false;
    bool pclmul = false;
    bool vector = false;
};

// Filled on the first call and reused, so CPUID runs once; without leaf 1 every flag stays false.
const CpuFeatures &cpu_features() {
    static const CpuFeatures features = [] {
        CpuFeatures f;
        unsigned a, b, c, d;
        if (!__get_cpuid(1, &a, &b, &c, &d)) return f;
        // These bits are saved before the leaf 7 query overwrites the registers.
        bool ssse3 = c & (1u << 9), sse41 = c & (1u << 19), pclmul = c & (1u << 1);
        // Also needs SSE4.1, so code behind this flag may use both.
        f.pclmul = pclmul && sse41;
        // Without leaf 7, sha and vector stay false but pclmul keeps its value.
        if (__get_cpuid_count(7, 0, &a, &b, &c, &d)) {
            f.sha = (b & (1u << 29)) && ssse3 && sse41;
            f.vector = (b & (1u << 8)) && ssse3;  // BMI2
        }
        return f;
    }();
    return features;
}

}  // namespace

bool cpu_has_sha() { return cpu_features().sha; }
bool cpu_has_pclmul() { return cpu_features().pclmul; }
bool cpu_has_vector() { return cpu_features().vector; }

}  // namespace palvoui_hash

#else

namespace palvoui_hash {
bool cpu_has_sha() { return false; }
bool cpu_has_pclmul() { return false; }
bool cpu_has_vector() { return false; }
}  // namespace palvoui_hash

#endif

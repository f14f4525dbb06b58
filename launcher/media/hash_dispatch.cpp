// Chooses between the portable code and the processor's instructions. The
// choice is made per call so tests and benchmarks can switch at run time.
#include <atomic>
#include <cstdlib>
#include <cstring>

#include "media/hash_internal.h"
#include "media/palvoui_checksum.h"

namespace {

std::atomic<int> g_forced{-1};  // -1: follow PALVO_HASH_PORTABLE

bool env_wants_portable() {
    static const bool wants = [] {
        const char *v = getenv("PALVO_HASH_PORTABLE");
        return v && *v && strcmp(v, "0") != 0;
    }();
    return wants;
}

bool portable_now() {
    int forced = g_forced.load(std::memory_order_relaxed);
    return forced >= 0 ? forced != 0 : env_wants_portable();
}

}  // namespace

namespace palvoui_hash {

bool use_sha() { return !portable_now() && cpu_has_sha(); }
bool use_pclmul() { return !portable_now() && cpu_has_pclmul(); }

}  // namespace palvoui_hash

extern "C" int palvoui_hash_accel_available(void) {
    return palvoui_hash::cpu_has_sha() || palvoui_hash::cpu_has_pclmul();
}

extern "C" int palvoui_hash_accel_active(void) {
    return palvoui_hash::use_sha() || palvoui_hash::use_pclmul();
}

extern "C" void palvoui_hash_force_portable(int on) {
    g_forced.store(on ? 1 : -1, std::memory_order_relaxed);
}

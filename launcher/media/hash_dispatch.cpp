// Chooses between the portable code and the processor's instructions. The
// choice is made per call so tests and benchmarks can switch at run time.
#include <atomic>
#include <cstdlib>
#include <cstring>

#include "media/hash_internal.h"
#include "media/palvoui_checksum.h"

namespace {

std::atomic<int> g_path{-1};  // -1: follow PALVO_HASH_PORTABLE

// PALVO_HASH_PORTABLE: unset, empty or "0" for the automatic choice,
// "plain" for plain C, anything else for no hash instructions.
int env_path() {
    static const int path = [] {
        const char *v = getenv("PALVO_HASH_PORTABLE");
        if (!v || !*v || strcmp(v, "0") == 0) return PALVO_HASH_PATH_AUTO;
        return strcmp(v, "plain") == 0 ? PALVO_HASH_PATH_PLAIN : PALVO_HASH_PATH_PORTABLE;
    }();
    return path;
}

int path_now() {
    int chosen = g_path.load(std::memory_order_relaxed);
    return chosen >= 0 ? chosen : env_path();
}

}  // namespace

namespace palvoui_hash {

bool use_sha() { return path_now() == PALVO_HASH_PATH_AUTO && cpu_has_sha(); }
bool use_pclmul() { return path_now() == PALVO_HASH_PATH_AUTO && cpu_has_pclmul(); }
bool use_vector() { return path_now() != PALVO_HASH_PATH_PLAIN && cpu_has_vector(); }

}  // namespace palvoui_hash

extern "C" int palvoui_hash_accel_available(void) {
    return palvoui_hash::cpu_has_sha() || palvoui_hash::cpu_has_pclmul();
}

extern "C" int palvoui_hash_accel_active(void) {
    return palvoui_hash::use_sha() || palvoui_hash::use_pclmul();
}

extern "C" void palvoui_hash_select(int path) {
    g_path.store(path == PALVO_HASH_PATH_PORTABLE || path == PALVO_HASH_PATH_PLAIN ? path : -1,
                 std::memory_order_relaxed);
}

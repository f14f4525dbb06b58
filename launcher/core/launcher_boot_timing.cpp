/*
 * Prints startup step times to stderr when an environment variable asks for it. The first mark
 * reads the variables and starts the clock, later marks measure from the one before, and a restart
 * makes the next mark begin again.
 */
#include "core/launcher_boot_timing.h"

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

namespace {
int s_on = -1;
int64_t s_freq, s_t0, s_prev;

int64_t counter_now() {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}
} // namespace

extern "C" int launcher_boot_timing_wanted(const char *psx_value, const char *jnx_value) {
    const char *v = (psx_value && *psx_value) ? psx_value : jnx_value;
    // Only the first character counts, and a non-empty psx_value wins even to switch timing off:
    // "0" with jnx_value "1" gives 0.
    return v && *v && v[0] != '0';
}

extern "C" void launcher_boot_timing_restart(void) { s_on = -1; }

extern "C" void launcher_boot_timing_mark(const char *label) {
    if (s_on < 0) {
        s_on = launcher_boot_timing_wanted(getenv("PSX_LAUNCHER_BOOT_TIMING"), getenv("JNX_BOOT_TIMING"));
        if (s_on) {
            s_freq = 1000000000;
            s_t0 = s_prev = counter_now();
        }
    }
    if (!s_on) return;
    int64_t now = counter_now();
    double step_ms = static_cast<double>(now - s_prev) * 1000.0 / static_cast<double>(s_freq);
    double total_ms = static_cast<double>(now - s_t0) * 1000.0 / static_cast<double>(s_freq);
    fprintf(stderr, "[boot-timing] +%7.1f ms  total %7.1f ms  %s\n", step_ms, total_ms,
            (label && *label) ? label : "?");
    fflush(stderr);
    s_prev = now;
}

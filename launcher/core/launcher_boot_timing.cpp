#include "core/launcher_boot_timing.h"

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

namespace {

int s_on = -1;
int64_t s_t0 = 0;
int64_t s_prev = 0;

int64_t now_ns() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

bool switched_on() {
    const char *value = getenv("PSX_LAUNCHER_BOOT_TIMING");
    if (!value || !*value) value = getenv("JNX_BOOT_TIMING");
    return value && *value && *value != '0';
}

}  // namespace

void launcher_boot_timing_mark(const char *label) {
    if (s_on < 0) {
        s_on = switched_on() ? 1 : 0;
        if (s_on) s_t0 = s_prev = now_ns();
    }
    if (!s_on) return;
    const int64_t t = now_ns();
    fprintf(stderr, "[boot-timing] +%7.1f ms  total %7.1f ms  %s\n", double(t - s_prev) / 1e6, double(t - s_t0) / 1e6,
            label && *label ? label : "?");
    fflush(stderr);
    s_prev = t;
}

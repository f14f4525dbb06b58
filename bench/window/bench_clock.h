// Frame timing shared by the two programs of the window benchmark: the time
// from process start to the first presented frame and the intervals between
// presents, printed in one line the runner script reads.
#ifndef PALVO_BENCH_CLOCK_H
#define PALVO_BENCH_CLOCK_H

#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <vector>

struct BenchClock {
    std::vector<double> presents_ms;  // CLOCK_REALTIME of each present, ms

    static double now_ms() {
        timespec ts{};
        clock_gettime(CLOCK_REALTIME, &ts);
        return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
    }

    void presented() { presents_ms.push_back(now_ms()); }

    // BENCH_T0_NS is the wall clock just before the process was started.
    void report(const char *name) const {
        const char *t0_text = getenv("BENCH_T0_NS");
        const double t0 = t0_text ? double(strtoll(t0_text, nullptr, 10)) / 1e6 : 0.0;
        std::vector<double> frames;
        // The first few frames build fonts and shaders; they are start-up.
        for (size_t i = 6; i < presents_ms.size(); ++i) frames.push_back(presents_ms[i] - presents_ms[i - 1]);
        std::sort(frames.begin(), frames.end());
        const double first = presents_ms.empty() || !t0_text ? -1.0 : presents_ms.front() - t0;
        const double median = frames.empty() ? -1.0 : frames[frames.size() / 2];
        const double p95 = frames.empty() ? -1.0 : frames[std::min(frames.size() - 1, frames.size() * 95 / 100)];
        printf("[bench] %s first_frame_ms=%.1f frame_median_ms=%.2f frame_p95_ms=%.2f frames=%zu\n", name, first,
               median, p95, frames.size());
        fflush(stdout);
    }
};

#endif

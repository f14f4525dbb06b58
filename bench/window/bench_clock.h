// Frame timing shared by the two programs of the window benchmark: the time
// from process start to the first presented frame and the intervals between
// presents, printed in one line the runner script reads.
#ifndef PALVO_BENCH_CLOCK_H
#define PALVO_BENCH_CLOCK_H

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <algorithm>
#include <string>
#include <vector>

struct BenchClock {
    std::vector<double> presents_ms;  // CLOCK_REALTIME of each present, ms
    std::vector<double> cpu_ms;       // the process's CPU time (all threads) at each present

    static double clock_ms(clockid_t id) {
        timespec ts{};
        clock_gettime(id, &ts);
        return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
    }
    static double now_ms() { return clock_ms(CLOCK_REALTIME); }

    // BENCH_T0_NS is the wall clock just before the process was started.
    static double t0_ms() {
        const char *t0_text = getenv("BENCH_T0_NS");
        return t0_text ? double(strtoll(t0_text, nullptr, 10)) / 1e6 : -1.0;
    }

    void presented() {
        presents_ms.push_back(now_ms());
        cpu_ms.push_back(clock_ms(CLOCK_PROCESS_CPUTIME_ID));
    }

    // Intervals between presents, sorted; the first `skip` presents are
    // start-up (fonts, shaders) and left out.
    std::vector<double> intervals(size_t skip) const {
        std::vector<double> frames;
        for (size_t i = std::max<size_t>(skip, 1); i < presents_ms.size(); ++i)
            frames.push_back(presents_ms[i] - presents_ms[i - 1]);
        std::sort(frames.begin(), frames.end());
        return frames;
    }

    // One line: first_frame_ms, the median and 95th percentile of the
    // intervals between presents, the CPU time per frame (start-up left
    // out) and the number of intervals, then any extra "key=value" fields.
    void report(const char *name, const std::string &extra = "") const {
        const size_t skip = 6;
        const double t0 = t0_ms();
        const std::vector<double> frames = intervals(skip);
        const double first = presents_ms.empty() || t0 < 0 ? -1.0 : presents_ms.front() - t0;
        const double median = frames.empty() ? -1.0 : frames[frames.size() / 2];
        const double p95 = frames.empty() ? -1.0 : frames[std::min(frames.size() - 1, frames.size() * 95 / 100)];
        const double cpu = frames.empty() ? -1.0 : (cpu_ms.back() - cpu_ms[skip - 1]) / double(frames.size());
        printf("[bench] %s first_frame_ms=%.1f frame_median_ms=%.2f frame_p95_ms=%.2f cpu_ms_per_frame=%.2f "
               "frames=%zu%s%s\n",
               name, first, median, p95, cpu, frames.size(), extra.empty() ? "" : " ", extra.c_str());
        fflush(stdout);
    }
};

// How a program of the benchmark runs, from BENCH_MODE:
//   paced  (the default) frames at 60 a second, the bare program redrawing
//          every one, the launcher drawing as it schedules itself, until
//          BENCH_FRAMES were presented;
//   idle   as paced, until SIGTERM; the runner measures the CPU it uses;
//   busy   no pacing: every frame is begun as soon as the last one was
//          presented, until BENCH_FRAMES were presented, so the intervals
//          between presents are the frame times;
//   strace the launcher only: BENCH_FRAMES frames at rest, frames 50 to 250
//          marked by the file names BENCH_MARK_BEGIN and BENCH_MARK_END.
inline std::string bench_mode() {
    const char *mode = getenv("BENCH_MODE");
    return mode && *mode ? mode : "paced";
}

inline int bench_frames() {
    const char *frames = getenv("BENCH_FRAMES");
    return frames ? atoi(frames) : 300;
}

#endif

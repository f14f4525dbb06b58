// Frame timing shared by the two programs of the window benchmark: the time
// from process start to the first presented frame, whether that frame shows
// anything and when the first one that does came, the intervals between
// presents and the peak memory, printed in one line the runner script reads.
#ifndef PALVO_BENCH_CLOCK_H
#define PALVO_BENCH_CLOCK_H

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <GL/gl.h>

#include <algorithm>
#include <string>
#include <vector>

// True when the frame about to be presented is more than one flat colour:
// the back buffer is read back whole just before the swap (Mesa's software
// renderer under a virtual X server reads the front buffer as black).
inline bool bench_frame_has_content(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    // A band of rows at a time, so the check adds little to the peak memory.
    const int band = 16;
    std::vector<uint32_t> pixels(size_t(width) * band);
    GLint read_buffer = 0;
    glGetIntegerv(GL_READ_BUFFER, &read_buffer);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    uint32_t first = 0;
    bool content = false;
    for (int y = 0; y < height && !content; y += band) {
        const int rows = std::min(band, height - y);
        glReadPixels(0, y, width, rows, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        if (y == 0) first = pixels[0] & 0x00FFFFFFu;
        for (size_t i = 0; i < size_t(width) * size_t(rows) && !content; ++i)
            content = (pixels[i] & 0x00FFFFFFu) != first;
    }
    glReadBuffer(GLenum(read_buffer));
    return content;
}

// The process's peak resident memory so far (VmHWM), in KiB; -1 unknown.
inline long bench_peak_kb() {
    FILE *f = fopen("/proc/self/status", "r");
    if (!f) return -1;
    char line[256];
    long kb = -1;
    while (fgets(line, sizeof line, f))
        if (sscanf(line, "VmHWM: %ld kB", &kb) == 1) break;
    fclose(f);
    return kb;
}

struct BenchClock {
    std::vector<double> presents_ms;  // CLOCK_REALTIME of each present, ms
    std::vector<double> cpu_ms;       // the process's CPU time (all threads) at each present
    int first_content = -1;           // the first frame presented showed content: 1, or 0
    double first_content_ms = -1.0;   // when the first frame with content was presented
    int next_content = -1;            // what before_swap found in the frame being presented
    double readback_ms = 0.0;         // how long that took
    // BENCH_CONTENT_ALL=1: every frame is looked at, not only those until
    // the first with content, and those of one flat colour are counted.
    bool check_all = getenv("BENCH_CONTENT_ALL") && strcmp(getenv("BENCH_CONTENT_ALL"), "1") == 0;
    int blank_frames = 0;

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

    // Before each swap: until a frame with content came, the frame is read
    // back to see whether it has any; the time that takes is left out of
    // the present's.
    void before_swap(int width, int height) {
        if (first_content_ms >= 0.0 && !check_all) return;
        const double start = now_ms();
        next_content = bench_frame_has_content(width, height) ? 1 : 0;
        readback_ms = now_ms() - start;
    }
    // After each swap.
    void presented() {
        presents_ms.push_back(now_ms() - readback_ms);
        cpu_ms.push_back(clock_ms(CLOCK_PROCESS_CPUTIME_ID));
        readback_ms = 0.0;
        if (next_content < 0) return;
        if (first_content < 0) first_content = next_content;
        if (next_content == 1 && first_content_ms < 0.0) first_content_ms = presents_ms.back();
        if (next_content == 0) ++blank_frames;
        next_content = -1;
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

    // One line: first_frame_ms, whether that frame had content, when the
    // first frame with content came, the median and 95th percentile of the
    // intervals between presents, the CPU time per frame (start-up left
    // out), the number of intervals and the peak memory, then any extra
    // "key=value" fields.
    void report(const char *name, const std::string &extra = "") const {
        const size_t skip = 6;
        const double t0 = t0_ms();
        const std::vector<double> frames = intervals(skip);
        const double first = presents_ms.empty() || t0 < 0 ? -1.0 : presents_ms.front() - t0;
        const double median = frames.empty() ? -1.0 : frames[frames.size() / 2];
        const double p95 = frames.empty() ? -1.0 : frames[std::min(frames.size() - 1, frames.size() * 95 / 100)];
        const double cpu = frames.empty() ? -1.0 : (cpu_ms.back() - cpu_ms[skip - 1]) / double(frames.size());
        const double content_ms = first_content_ms < 0 || t0 < 0 ? -1.0 : first_content_ms - t0;
        printf("[bench] %s first_frame_ms=%.1f first_frame_content=%d first_content_ms=%.1f frame_median_ms=%.2f "
               "frame_p95_ms=%.2f cpu_ms_per_frame=%.2f frames=%zu peak_kb=%ld blank_frames=%d%s%s\n",
               name, first, first_content, content_ms, median, p95, cpu, frames.size(), bench_peak_kb(),
               check_all ? blank_frames : -1, extra.empty() ? "" : " ", extra.c_str());
        fflush(stdout);
    }
};

// In idle mode, once: the line "[bench] ready_ms=T" (T from BENCH_T0_NS, or
// -1), which tells the runner that the program has reached the picture it
// rests on; the bare program says so at its first present, the launcher at
// the first frame with no image check running.
inline void bench_announce_ready() {
    static bool announced = false;
    if (announced) return;
    announced = true;
    const double t0 = BenchClock::t0_ms();
    printf("[bench] ready_ms=%.1f\n", t0 < 0 ? -1.0 : BenchClock::now_ms() - t0);
    fflush(stdout);
}

// How a program of the benchmark runs, from BENCH_MODE:
//   paced  (the default) frames at 60 a second, the bare program redrawing
//          every one, the launcher drawing as it schedules itself, until
//          BENCH_FRAMES were presented;
//   idle   as paced, until SIGTERM; the runner measures the CPU it uses
//          and, from the ready line on, the peak memory;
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

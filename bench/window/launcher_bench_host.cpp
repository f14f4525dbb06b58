// The launcher side of the window benchmark: the real driver and frame loop
// for a Nintendo DS game, BENCH_FRAMES frames long (through the smoke-run
// count). A frame hook keeps an event queued so the loop never idles in its
// event wait, and notes each present as the start of the next frame.
#include <SDL.h>

#include <cstring>
#include <string>

#include "bench_clock.h"
#include "core/palvo_launcher_api.h"
#include "ui/shell/launcher_backend.h"

namespace {

BenchClock s_clock;

void frame_hook(void *, LauncherModel *, LauncherPlatform *, int32_t phase) {
    if (phase == 0) {
        s_clock.presented();  // the previous frame was presented just before
    } else {
        SDL_Event wake{};
        wake.type = SDL_USEREVENT;
        SDL_PushEvent(&wake);
    }
}

}  // namespace

int main(int argc, char **argv) {
    const std::string base = argc > 1 ? argv[1] : ".";
    const char *frames_text = getenv("BENCH_FRAMES");
    const std::string frames = std::to_string((frames_text ? atoi(frames_text) : 300) + 1);
    setenv("JNX_SMOKE_FRAMES", frames.c_str(), 1);

    PalvoLauncherCSettings settings;
    std::memset(&settings, 0, sizeof settings);
    PalvoLauncherCGameDescriptor descriptor;
    std::memset(&descriptor, 0, sizeof descriptor);
    descriptor.title = "Benchmark";
    descriptor.console_name = "NINTENDO DS";
    descriptor.console_key = "nds";
    palvo_launcher_set_host_frame_hook(frame_hook, nullptr);
    char chosen[1024] = {};
    palvo_launcher_run_window("Benchmark", &settings, &descriptor, base.c_str(), nullptr, chosen, sizeof chosen);
    // The first phase-0 call comes before any present.
    if (!s_clock.presents_ms.empty()) s_clock.presents_ms.erase(s_clock.presents_ms.begin());
    s_clock.report("launcher");
    return 0;
}

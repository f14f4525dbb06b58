// The launcher side of the window benchmark: the real driver and frame loop
// for a Nintendo DS game with this build's display options, BENCH_FRAMES
// frames long (through the smoke-run count), on the dashboard or, with
// BENCH_VIEW=settings, on the settings view. A frame hook keeps an event
// queued so the loop never idles in its event wait, and notes each present
// as the start of the next frame. BENCH_CASE=netplay times the online lobby
// browser instead: 200 lobbies, 200 players online and the server chat, from
// the fake netplay service of the tests.
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "bench_clock.h"
#include "core/palvo_launcher_api.h"
#include "fake_netplay.h"
#include "model/launcher_model.h"
#include "ui/shell/launcher_backend.h"

namespace {

BenchClock s_clock;
int s_view = LAUNCHER_VIEW_DASHBOARD;
bool s_netplay = false;

const char *const kRenderers[] = {"Automatic (OpenGL preferred)", "Software", "OpenGL 4.3"};
const char *const kLayouts[] = {"Stacked window", "Separate windows"};

void fill_netplay(FakeNetplay *fake) {
    fake->signin = 2;
    fake->connected = 1;
    fake->account_name = "bench";
    for (int i = 0; i < 200; ++i) {
        const std::string n = std::to_string(i);
        fake->lobbies.push_back(FakeNetplay::lobby(("room-" + n).c_str(), ("Lobby " + n).c_str(), 1 + i % 3, 4,
                                                   i % 5 == 0, 20 + i % 150));
        fake->online.push_back(FakeNetplay::player(("Player " + n).c_str(), ("acc-" + n).c_str(), i % 2, i % 6 == 0,
                                                   i == 0));
    }
    for (int i = 0; i < 40; ++i) {
        PalvoLauncherCNetplayChatLine line{};
        std::snprintf(line.name, sizeof line.name, "Player %d", i);
        std::snprintf(line.text, sizeof line.text, "message number %d for everyone", i);
        line.sequence = static_cast<uint32_t>(i + 1);
        fake->server_chat.push_back(line);
    }
}

void frame_hook(void *, LauncherModel *model, LauncherPlatform *, int32_t phase) {
    if (s_netplay && phase == 0 && model->view != LAUNCHER_VIEW_NETPLAY) model->np_mode = 2;
    if (phase == 0) {
        if (model && model->view != s_view) launcher_model_set_view(model, s_view);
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
    const char *view = getenv("BENCH_VIEW");
    if (view && std::strcmp(view, "settings") == 0) s_view = LAUNCHER_VIEW_SETTINGS;

    PalvoLauncherCSettings settings;
    std::memset(&settings, 0, sizeof settings);
    PalvoLauncherCGameDescriptor descriptor;
    std::memset(&descriptor, 0, sizeof descriptor);
    descriptor.title = "Benchmark";
    descriptor.console_name = "NINTENDO DS";
    descriptor.console_key = "nds";
    descriptor.max_players = 1;
    descriptor.bios_required = 1;
    descriptor.offers_renderer = 1;
    descriptor.renderer_labels = kRenderers;
    descriptor.renderer_count = 3;
    descriptor.offers_supersampling = 1;
    descriptor.offers_antialiasing = 1;
    descriptor.offers_virtual_stylus = 1;
    descriptor.display_layouts = kLayouts;
    descriptor.display_layout_count = 2;
    settings.window_scale = 3;
    settings.audio_freq = 32768;
    settings.volume = 100;
    settings.supersampling = 1;
    settings.display_layout = 1;
    const char *bench_case = getenv("BENCH_CASE");
    s_netplay = bench_case && std::string(bench_case) == "netplay";
    if (s_netplay) s_view = LAUNCHER_VIEW_NETPLAY;
    static FakeNetplay fake;
    if (s_netplay) {
        fill_netplay(&fake);
        descriptor.netplay_enabled = 1;
        descriptor.netplay = &fake.table;
    }
    palvo_launcher_set_host_frame_hook(frame_hook, nullptr);
    char chosen[1024] = {};
    palvo_launcher_run_window("Benchmark", &settings, &descriptor, base.c_str(), nullptr, chosen, sizeof chosen);
    // The first phase-0 call comes before any present.
    if (!s_clock.presents_ms.empty()) s_clock.presents_ms.erase(s_clock.presents_ms.begin());
    s_clock.report(s_netplay ? "netplay" : s_view == LAUNCHER_VIEW_SETTINGS ? "settings" : "launcher");
    return 0;
}

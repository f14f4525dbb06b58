// A game host that can rebuild its game: a few frames after the window opens
// it starts a rebuild (as the setup wizard's button would), its rebuild
// callback reports progress from the job worker and answers with a new
// executable, and it asks to be relaunched after the build. It prints what
// the frame loop showed of the job and how the window ended.
//
// Usage: relaunch_host <work folder> <assets base>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "core/api/palvo_launcher_api.h"
#include "model/launcher_model.h"
#include "model/model_jobs.h"

namespace {

std::string g_work;

int32_t rebuild(const char *source, char *output, int32_t capacity, char *, int32_t, PalvoLauncherCProgressFn progress,
                void *job) {
    std::printf("[relaunch-host] rebuild %s\n", source);
    for (int step = 1; step <= 4; ++step) {
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        char text[32];
        std::snprintf(text, sizeof text, "Compiling %d/4", step);
        progress(job, 0.25f * static_cast<float>(step), text);
    }
    std::snprintf(output, static_cast<size_t>(capacity), "%s/build/quorvel-rebuilt", g_work.c_str());
    return 1;
}

struct Watch {
    int frames = 0;
    bool started = false;
    float progress = -1.0f; // the idle model
    std::string status;
};

void frame_hook(void *context, LauncherModel *m, LauncherPlatform *, int32_t phase) {
    Watch *w = static_cast<Watch *>(context);
    if (phase == 0 && ++w->frames == 3 && !w->started) {
        w->started = true;
        launcher_model_start_rebuild(m);
    }
    if (phase != 1) return;
    if (m->job_progress != w->progress || w->status != m->status_text) {
        w->progress = m->job_progress;
        w->status = m->status_text;
        std::printf("[relaunch-host] seen busy=%d progress=%.2f status=%s action=%d\n", m->job_busy,
                    double(m->job_progress), m->status_text, m->action);
    }
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 3) return 2;
    g_work = argv[1];
    const std::string game = g_work + "/game.nds";
    const std::string settings_path = g_work + "/config.ini";
    PalvoLauncherCSettings settings;
    std::memset(&settings, 0, sizeof settings);
    PalvoLauncherCGameDescriptor d;
    std::memset(&d, 0, sizeof d);
    d.title = "Relaunch Test";
    d.console_name = "NINTENDO DS";
    d.console_key = "nds";
    d.settings_path = settings_path.c_str();
    d.setup_enabled = 1;
    d.rebuild = rebuild;
    d.relaunch_after_build = 1;
    d.no_sidecar_files = 1;

    Watch watch;
    palvo_launcher_set_host_frame_hook(frame_hook, &watch);
    char chosen[1024] = {};
    const int result = palvo_launcher_run_window("Relaunch Test", &settings, &d, argv[2], game.c_str(), chosen,
                                                 sizeof chosen);
    palvo_launcher_set_host_frame_hook(nullptr, nullptr);
    char exe[512] = {};
    const int has_exe = palvo_launcher_relaunch_exe(exe, sizeof exe);
    std::printf("[relaunch-host] result=%d relaunch=%d %s\n", result, has_exe, exe);
    return 0;
}

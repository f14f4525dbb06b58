// A game host for the window tests: runs the launcher window for a Nintendo
// DS game with its assets under the folder given as the first argument and
// reports, on standard output, what its frame hook saw. With
// TEST_HOST_BROWSER_RUNS set, the hook opens the built-in browser in the
// first of two runs of the window and reports whether the second starts with
// it still open.
#include <imgui.h>
#include <imgui_internal.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/palvo_launcher_api.h"
#include "platform/launcher_platform.h"
#include "ui/settings/builtin_picker.h"
#include "ui/shell/launcher_backend.h"

namespace {

// What the hook has seen in the current run. The calls are counted by phase, 0 and 1. last_phase
// starts at 1 so that a first call with phase 0 counts as alternating.
struct HookLog {
    int calls[2] = {0, 0};
    int last_phase = 1;
    bool alternating = true;
    bool reported_metrics = false;
    bool reported_pad_nav = false;
    int run = 1;
    bool browser_runs = false;
};

// Runs before frame_hook counts the call, so a count of 2 means the third phase 0 call of the run,
// and a count of 1 the second.
void browser_runs_hook(HookLog *log, LauncherModel *model) {
    if (log->run == 1 && log->calls[0] == 2) {
        PickRequest request;
        request.title = "Select ROM";
        // The answer can come after this hook has returned, so the model pointer is captured by
        // value. A null path is printed as "(none)".
        request.on_done = [model](const char *path) {
            std::printf("[test-host] browser answered %s for model %p\n", path ? path : "(none)",
                        static_cast<void *>(model));
        };
        open_builtin_picker(model, std::move(request));
    }
    if (log->run == 2 && log->calls[0] == 1) {
        std::printf("[test-host] run 2 starts with the browser open=%d\n", g_picker.open ? 1 : 0);
    }
}

void frame_hook(void *context, LauncherModel *model, LauncherPlatform *platform, int32_t phase) {
    HookLog *log = static_cast<HookLog *>(context);
    if (phase != 0 && phase != 1) return;
    if (phase == 0 && log->browser_runs) browser_runs_hook(log, model);
    log->calls[phase] += 1;
    // Once two calls in a row have the same phase this stays false for the rest of the run.
    log->alternating = log->alternating && phase != log->last_phase;
    log->last_phase = phase;
    if (phase != 1) return;
    ImGuiIO &io = ImGui::GetIO();
    // Fonts[0] is read below, so the report waits for a frame in which the atlas holds a font, and
    // is then made once.
    if (!log->reported_metrics && io.Fonts->Fonts.Size > 0) {
        log->reported_metrics = true;
        std::printf("[test-host] logical %dx%d pixels %dx%d scale %.2f font %.1f\n", platform->width,
                    platform->height, platform->pixel_width, platform->pixel_height, double(platform->ui_scale),
                    double(io.Fonts->Fonts[0]->FontSize));
    }
    if (!log->reported_pad_nav && (io.ConfigFlags & ImGuiConfigFlags_NavEnableGamepad)) {
        log->reported_pad_nav = true;
        // The phase 1 count was raised above, so frames are numbered from 1.
        std::printf("[test-host] gamepad navigation on at frame %d\n", log->calls[1]);
    }
    if (ImGui::IsMouseClicked(0)) {
        // No window may be under the pointer, in which case the pointer is null.
        const ImGuiWindow *hovered = ImGui::GetCurrentContext()->HoveredWindow;
        std::printf("[test-host] click %.0f,%.0f in %s\n", double(io.MouseClickedPos[0].x),
                    double(io.MouseClickedPos[0].y), hovered ? hovered->Name : "(none)");
    }
    // Standard output to a pipe is buffered in blocks; flushing here lets a reader see the lines
    // while the window is still running.
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char **argv) {
    const std::string base = argc > 1 ? argv[1] : ".";
    const std::string settings_path = base + "/config.ini";
    PalvoLauncherCSettings settings;
    // Both structs start as zero bytes, so what is not set below reads as zero or null.
    std::memset(&settings, 0, sizeof settings);
    PalvoLauncherCGameDescriptor descriptor;
    std::memset(&descriptor, 0, sizeof descriptor);
    descriptor.title = "Window Test";
    descriptor.console_name = "NINTENDO DS";
    descriptor.console_key = "nds";
    descriptor.media_noun = "ROM";
    // The descriptor only borrows this pointer, so settings_path must outlive both runs.
    descriptor.settings_path = settings_path.c_str();

    HookLog log;
    log.browser_runs = std::getenv("TEST_HOST_BROWSER_RUNS") != nullptr;
    palvo_launcher_set_host_frame_hook(frame_hook, &log);
    char chosen[1024] = {};
    int result = palvo_launcher_run_window("Window Test", &settings, &descriptor, base.c_str(), nullptr, chosen,
                                           sizeof chosen);
    if (log.browser_runs) {
        // Assigned in place, so the address registered with the hook stays valid. The counts start
        // again, and the totals printed at the end are those of the second run alone.
        log = HookLog{};
        log.browser_runs = true;
        log.run = 2;
        result = palvo_launcher_run_window("Window Test", &settings, &descriptor, base.c_str(), nullptr, chosen,
                                           sizeof chosen);
    }
    // The hook is taken away before log, which it points to, goes out of scope.
    palvo_launcher_set_host_frame_hook(nullptr, nullptr);
    std::printf("[test-host] result=%d hook phase0=%d phase1=%d alternating=%d\n", result, log.calls[0],
                log.calls[1], log.alternating ? 1 : 0);
    // Quitting is success; another result is moved up by 10, so that a result of 3 exits with 13.
    return result == PALVO_LAUNCHER_RESULT_QUIT ? 0 : 10 + result;
}

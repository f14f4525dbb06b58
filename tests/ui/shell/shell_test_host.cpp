// A game host for the root window tests. The folder given as the first
// argument holds the assets; the environment shapes the game:
//   SHELL_TEST_CONSOLE  console display name (default "NINTENDO DS"), its key
//                       in SHELL_TEST_KEY (default "nds")
//   SHELL_TEST_EXTRAS   any of "mods", "assist", "credits"
//   SHELL_TEST_VIEW     "F:V": the model's view is set to V before frame F
// Standard output gets the view whenever it changes and every click with the
// window under the pointer.
#include <imgui.h>
#include <imgui_internal.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/palvo_launcher_api.h"
#include "model/launcher_model.h"
#include "ui/shell/launcher_backend.h"

namespace {

struct HostLog {
    int frame = 0;
    int last_view = -1;
    int set_view_frame = -1;
    int set_view = 0;
};

const char *env_or(const char *name, const char *fallback) {
    const char *v = std::getenv(name);
    return v && v[0] ? v : fallback;
}

void frame_hook(void *context, LauncherModel *model, LauncherPlatform *, int32_t phase) {
    HostLog *log = static_cast<HostLog *>(context);
    if (phase == 0) {
        ++log->frame;
        if (log->frame == log->set_view_frame) model->view = log->set_view;
        return;
    }
    if (model->view != log->last_view) {
        log->last_view = model->view;
        std::printf("[shell-host] frame %d view %d\n", log->frame, model->view);
    }
    if (ImGui::IsMouseClicked(0)) {
        const ImGuiWindow *hovered = ImGui::GetCurrentContext()->HoveredWindow;
        std::printf("[shell-host] frame %d click %.0f,%.0f in %s\n", log->frame,
                    double(ImGui::GetIO().MouseClickedPos[0].x), double(ImGui::GetIO().MouseClickedPos[0].y),
                    hovered ? hovered->Name : "(none)");
    }
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char **argv) {
    const std::string base = argc > 1 ? argv[1] : ".";
    const std::string extras = env_or("SHELL_TEST_EXTRAS", "");
    PalvoLauncherCSettings settings;
    std::memset(&settings, 0, sizeof settings);
    PalvoLauncherCGameDescriptor descriptor;
    std::memset(&descriptor, 0, sizeof descriptor);
    PalvoLauncherCModProvider provider;
    std::memset(&provider, 0, sizeof provider);
    descriptor.title = "Shell Test";
    descriptor.console_name = env_or("SHELL_TEST_CONSOLE", "NINTENDO DS");
    descriptor.console_key = env_or("SHELL_TEST_KEY", "nds");
    if (extras.find("mods") != std::string::npos) descriptor.mod_provider = &provider;
    if (extras.find("assist") != std::string::npos) descriptor.offers_assist_tools = 1;
    if (extras.find("credits") != std::string::npos) descriptor.credits_text = "Made for the window tests.";

    HostLog log;
    if (const char *view = std::getenv("SHELL_TEST_VIEW")) std::sscanf(view, "%d:%d", &log.set_view_frame, &log.set_view);
    palvo_launcher_set_host_frame_hook(frame_hook, &log);
    char chosen[1024] = {};
    const int result = palvo_launcher_run_window("Shell Test", &settings, &descriptor, base.c_str(), nullptr, chosen,
                                                 sizeof chosen);
    palvo_launcher_set_host_frame_hook(nullptr, nullptr);
    std::printf("[shell-host] result=%d\n", result);
    return result == PALVO_LAUNCHER_RESULT_QUIT ? 0 : 10 + result;
}

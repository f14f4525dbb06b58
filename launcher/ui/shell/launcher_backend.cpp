#include "ui/shell/launcher_backend.h"

#include <string>

namespace {

std::string s_assets_directory;
PalvoLauncherHostFrameFn s_host_frame = nullptr;
void *s_host_frame_context = nullptr;

}  // namespace

const LauncherTheme *g_th = nullptr;

const char *launcher_backend_name(void) { return "Dear ImGui"; }

void launcher_backend_set_assets_directory(const char *dir) { s_assets_directory = dir ? dir : ""; }

void palvo_launcher_set_host_frame_hook(PalvoLauncherHostFrameFn fn, void *context) {
    s_host_frame = fn;
    s_host_frame_context = context;
}

// Until the frame loop lands, the window closes at once as if the player quit.
int launcher_backend_run(LauncherPlatform *, LauncherModel *, const LauncherTheme *) { return 2; }

std::string asset(const char *path) { return path ? path : ""; }

bool launch_play_now(LauncherModel *) { return false; }

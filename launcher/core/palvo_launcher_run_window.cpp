// The run-window driver behind the flat interface: the special runs, then one
// launcher window from open to close, and what its result means to the host.
#include <stdio.h>
#include <string.h>

#include "core/launcher_boot_timing.h"
#include "core/launcher_netplay_handoff.h"
#include "core/launcher_window_size.h"
#include "core/palvo_launcher_api.h"
#include "platform/launcher_process.h"

namespace {
char g_last_relaunch_exe[512];
}

extern "C" int palvo_launcher_run_window(const char *title, PalvoLauncherCSettings *settings,
                                         const PalvoLauncherCGameDescriptor *descriptor, const char *assets_base,
                                         const char *default_game_path, char *out_game_path, size_t out_size) {
    (void)title;
    (void)assets_base;
    g_last_relaunch_exe[0] = '\0';

    const char *record = launcher_env_get("PALVO_NETPLAY_LAUNCH");
    if (record && *record) {
        char path[1100];
        snprintf(path, sizeof path, "%s", record);
        // Taken at once so nothing started from here sees the record again.
        launcher_env_unset("PALVO_NETPLAY_LAUNCH");
        return launcher_netplay_handoff_run(path, settings, descriptor, default_game_path, out_game_path, out_size);
    }

    launcher_boot_timing_mark("tox:run_window:enter");
    char size_path[1024] = {0};
    int width = LAUNCHER_WINDOW_DEFAULT_WIDTH, height = LAUNCHER_WINDOW_DEFAULT_HEIGHT;
    if (descriptor && launcher_window_size_path(descriptor->settings_path, size_path, sizeof size_path))
        launcher_window_size_read(size_path, &width, &height);

    // The window layer is not part of this build yet: no window can open.
    return PALVO_LAUNCHER_RESULT_UI_UNAVAILABLE;
}

extern "C" int palvo_launcher_relaunch_exe(char *buffer, size_t size) {
    if (!buffer || size == 0 || !g_last_relaunch_exe[0]) return 0;
    snprintf(buffer, size, "%s", g_last_relaunch_exe);
    return 1;
}

#include "qvds_settings.h"

#include <stdio.h>

#include "core/api/launcher_settings_file.h"

namespace {

const char kFileName[] = "qvds_settings.ini";

const LauncherSettingsKey kHostKeys[] = {
    {"NintendoDS", "Renderer", offsetof(PalvoLauncherCSettings, renderer_index), 0, 2},
    {"NintendoDS", "Supersampling", offsetof(PalvoLauncherCSettings, supersampling), 1, 4},
    {"NintendoDS", "Antialiasing", offsetof(PalvoLauncherCSettings, antialiasing), 0, 8},
    {"NintendoDS", "ScreenLayout", offsetof(PalvoLauncherCSettings, display_layout), 0, 1},
};
const int kHostKeyCount = static_cast<int>(sizeof kHostKeys / sizeof kHostKeys[0]);

} // namespace

int qvds_settings_path(const char *exe_dir, char *out, size_t size) {
    if (!out || size == 0) return 0;
    int n = snprintf(out, size, "%s/%s", exe_dir ? exe_dir : ".", kFileName);
    if (n > 0 && static_cast<size_t>(n) < size) return 1;
    out[0] = '\0';
    return 0;
}

void qvds_settings_load(const char *path, PalvoLauncherCSettings *settings,
                        const PalvoLauncherCGameDescriptor *descriptor) {
    launcher_settings_file_load(path, settings, descriptor, kHostKeys, kHostKeyCount);
}

int qvds_settings_save(const char *path, const PalvoLauncherCSettings *settings,
                       const PalvoLauncherCSettings *baseline, const PalvoLauncherCGameDescriptor *descriptor) {
    return launcher_settings_file_save(path, settings, baseline, descriptor, kHostKeys, kHostKeyCount);
}

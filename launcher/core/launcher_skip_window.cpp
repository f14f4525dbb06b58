// The host's skip-on-boot decision: the image a window would select, the
// same gate as Play, and no window.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <memory>

#include "core/launcher_settings_file.h"
#include "core/launcher_start_image.h"
#include "core/palvo_launcher_api.h"
#include "model/launcher_model.h"
#include "model/model_gates.h"
#include "model/model_jobs.h"
#include "model/model_rom.h"

namespace {

bool env_set(const char *name) {
    const char *value = getenv(name);
    return value && *value;
}

} // namespace

extern "C" int palvo_launcher_skip_window(int cli_result, PalvoLauncherCSettings *settings,
                                          const PalvoLauncherCGameDescriptor *descriptor,
                                          const char *default_game_path, char *out_game_path, size_t out_size) {
    if (out_game_path && out_size) out_game_path[0] = '\0';
    if (!settings || !out_game_path || out_size == 0) return 0;
    if (!(descriptor && descriptor->game_running)) launcher_settings_load(settings, descriptor);
    if (!palvo_launcher_cli_should_skip(cli_result, settings->skip_launcher)) return 0;
    // A netplay match and the picker self-test are runs of the window itself.
    if (env_set("PALVO_NETPLAY_LAUNCH") || env_set("PALVO_UI_PICKER_SELFTEST")) return 0;
    // The model is a few hundred kilobytes: kept off the caller's stack.
    std::unique_ptr<LauncherModel> model(new LauncherModel());
    launcher_model_init_with_image(model.get(), settings, descriptor, default_game_path, launcher_start_image());
    // A large image is hashed on the job worker: its verdict is what counts,
    // and the job record must be free again for a window that may follow.
    launcher_model_finish_identify(model.get());
    const char *path = launcher_model_effective_rom_path(model.get());
    if (!launcher_model_can_launch(model.get()) || !path || !*path || strlen(path) >= out_size) {
        fputs("launcher: the game is not ready to start, so the launcher is shown\n", stderr);
        return 0;
    }
    snprintf(out_game_path, out_size, "%s", path);
    return 1;
}

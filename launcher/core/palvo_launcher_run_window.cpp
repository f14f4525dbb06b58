// The run-window driver behind the flat interface: the special runs, then one
// launcher window from open to close, and what its result means to the host.
#include <stdio.h>
#include <string.h>

#include <memory>

#include "bindings/launcher_binds.h"
#include "core/launcher_assets_dir.h"
#include "core/launcher_boot_timing.h"
#include "core/launcher_netplay_handoff.h"
#include "core/launcher_save_notice.h"
#include "core/launcher_settings_file.h"
#include "core/launcher_settings_watch.h"
#include "core/launcher_start_image.h"
#include "core/launcher_window_size.h"
#include "core/palvo_launcher_api.h"
#include "media/psx_start_from.h"
#include "model/launcher_model.h"
#include "model/model_jobs.h"
#include "model/model_offers.h"
#include "model/model_rom.h"
#include "model/model_start_from.h"
#include "platform/launcher_display.h"
#include "platform/launcher_file_dialog.h"
#include "platform/launcher_files.h"
#include "platform/launcher_platform.h"
#include "platform/launcher_process.h"
#include "ui/shell/launcher_backend.h"
#include "ui/shell/launcher_fonts.h"
#include "ui/shell/launcher_theme.h"
#include "model/model_sidecar.h"
#include "ui/shell/launcher_text_glyphs.h"

namespace {

char g_last_relaunch_exe[512];

void copy_out(char *out, size_t size, const char *text) {
    if (out && size) snprintf(out, size, "%s", text ? text : "");
}

bool window_size_in_range(int v) { return v >= 200 && v <= 16384; }

// The PlayStation "start from" choice reaches the runtime through this
// process's environment; clear removes what an earlier run set.
void hand_over_start(LauncherModel *model, bool clear) {
    if (!launcher_model_start_from_available(model)) return;
    launcher_model_start_sync(model);
    psx_start_from_apply(model, clear ? 1 : 0);
}

void load_theme(LauncherTheme *theme, const char *assets_base, const char *console_key) {
    char assets[4096];
    if (!launcher_theme_game_overrides_loaded() && assets_base &&
        launcher_assets_dir_resolve(assets_base, assets, sizeof assets)) {
        char path[4200];
        snprintf(path, sizeof path, "%s/theme_game.ini", assets);
        launcher_theme_load_game_overrides(path);
    }
    launcher_theme_for_game(theme, console_key);
}

// Opens the window, runs it and closes it. Returns the model's action, or -1
// when no window could open.
int run_window(const char *title, PalvoLauncherCSettings *settings, const PalvoLauncherCGameDescriptor *d,
               const char *assets_base, const char *default_game_path, LauncherModel *model,
               PalvoLauncherCSettings *snapshot) {
    launcher_boot_timing_mark("tox:run_window:enter");
    launcher_save_notices_reset();
    char size_path[1024] = {0};
    bool has_size_file = d && launcher_window_size_path(d->settings_path, size_path, sizeof size_path);
    int width = LAUNCHER_WINDOW_DEFAULT_WIDTH, height = LAUNCHER_WINDOW_DEFAULT_HEIGHT;
    if (has_size_file) launcher_window_size_read(size_path, &width, &height);

    if (!launcher_video_driver_requested() && !launcher_display_available()) return -1;
    // The fonts are built on a worker while the window opens.
    LauncherTheme theme;
    memset(&theme, 0, sizeof theme);
    load_theme(&theme, assets_base, d ? d->console_key : nullptr);
    launcher_backend_set_assets_directory(assets_base);
    // The glyphs of the title and the default image's name, when the font
    // lacks them, are in it from the first frame.
    text_glyphs_note(d ? d->title : nullptr);
    char start_rom[1024];
    launcher_model_start_rom_guess(d, default_game_path, start_rom, sizeof start_rom);
    text_glyphs_note(start_rom);
    const ShellFontPaths font_paths = shell_font_paths();
    shell_fonts_prepare(&theme, launcher_platform_scale_guess(), font_paths);
    LauncherPlatform platform;
    memset(&platform, 0, sizeof platform);
    if (!launcher_platform_open(&platform, title ? title : "Launcher", width, height)) {
        shell_fonts_release();
        launcher_backend_set_assets_directory(nullptr);
        return -1;
    }

    launcher_platform_set_icon(&platform, d ? d->icon_path : nullptr);
    if (!(d && d->game_running)) launcher_settings_load(settings, d);
    // An image hashed on the worker waits for the first frame.
    launcher_model_hold_identify(true);
    launcher_model_init_with_image(model, settings, d, default_game_path, launcher_start_image());
    model->uses_settings_file = launcher_settings_supported(d) ? 1 : 0;
    launcher_model_remember_image_at_once(model);
    launcher_binds_load(model, d ? d->settings_path : nullptr, d ? d->binds_path : nullptr);
    memcpy(snapshot, &model->settings, sizeof *snapshot);
    launcher_settings_watch_begin(&model->settings);
    if (launcher_model_start_from_available(model)) {
        char exe_dir[1024];
        psx_start_from_load(model, launcher_self_exe_dir(exe_dir, sizeof exe_dir) ? exe_dir : nullptr, nullptr);
    }
    launcher_boot_timing_mark("tox:model+binds_ready");
    // The image remembered from an earlier run may be named otherwise.
    text_glyphs_note(model->title);
    text_glyphs_note(model->rom_file_name);
    shell_fonts_prepare_if_glyphs_changed(&theme, launcher_platform_scale_guess(), font_paths);

    int action = launcher_backend_run(&platform, model, &theme);
    launcher_model_hold_identify(false);
    shell_fonts_release();
    launcher_backend_set_assets_directory(nullptr);

    if (has_size_file && window_size_in_range(platform.width) && window_size_in_range(platform.height))
        launcher_window_size_write(size_path, platform.width, platform.height);
    launcher_platform_close(&platform);
    launcher_boot_timing_mark("tox:platform_closed");
    return action;
}

} // namespace

extern "C" int palvo_launcher_run_window(const char *title, PalvoLauncherCSettings *settings,
                                         const PalvoLauncherCGameDescriptor *descriptor, const char *assets_base,
                                         const char *default_game_path, char *out_game_path, size_t out_size) {
    g_last_relaunch_exe[0] = '\0';
    if (launcher_file_picker_selftest()) return PALVO_LAUNCHER_RESULT_UI_UNAVAILABLE;

    const char *record = launcher_env_get("PALVO_NETPLAY_LAUNCH");
    if (record && *record) {
        char path[1100];
        snprintf(path, sizeof path, "%s", record);
        // Taken at once so nothing started from here sees the record again.
        launcher_env_unset("PALVO_NETPLAY_LAUNCH");
        return launcher_netplay_handoff_run(path, settings, descriptor, default_game_path, out_game_path, out_size);
    }

    // The model is a few hundred kilobytes: keep it off the caller's stack.
    std::unique_ptr<LauncherModel> model(new LauncherModel());
    std::unique_ptr<PalvoLauncherCSettings> snapshot(new PalvoLauncherCSettings());
    int action = run_window(title, settings, descriptor, assets_base, default_game_path, model.get(), snapshot.get());
    if (action < 0) {
        launcher_settings_watch_end(nullptr);
        return PALVO_LAUNCHER_RESULT_UI_UNAVAILABLE;
    }
    if (model->verifier_abort) {
        launcher_settings_watch_end(nullptr);
        return PALVO_LAUNCHER_RESULT_VERIFIER_CLOSED;
    }

    launcher_model_commit(model.get(), settings);
    launcher_settings_save(&model->settings, snapshot.get(), descriptor);
    launcher_settings_watch_end(&model->settings);

    if (action == 1 || action == 3) {
        const bool match = settings && settings->netplay_session.valid != 0;
        hand_over_start(model.get(), action != 1 || match);
        // The image as the runtime must load it: the patched-ROM cache or the
        // selected path, else the host's default.
        const char *effective = launcher_model_effective_rom_path(model.get());
        copy_out(out_game_path, out_size, effective && effective[0] ? effective : default_game_path);
        if (action == 1) return PALVO_LAUNCHER_RESULT_LAUNCH;
        if (model->relaunch_path[0])
            snprintf(g_last_relaunch_exe, sizeof g_last_relaunch_exe, "%s", model->relaunch_path);
        return PALVO_LAUNCHER_RESULT_LAUNCH_RELAUNCH;
    }
    if (settings) memset(&settings->netplay_session, 0, sizeof settings->netplay_session);
    hand_over_start(model.get(), true);
    return PALVO_LAUNCHER_RESULT_QUIT;
}

extern "C" int palvo_launcher_relaunch_exe(char *buffer, size_t size) {
    if (!buffer || size == 0 || !g_last_relaunch_exe[0]) return 0;
    snprintf(buffer, size, "%s", g_last_relaunch_exe);
    return 1;
}

extern "C" void palvo_launcher_set_preserve_sdl(int preserve) { launcher_platform_set_quit_sdl(preserve ? 0 : 1); }

extern "C" void palvo_launcher_set_window_hidden(int hidden) { launcher_platform_set_hidden_window(hidden ? 1 : 0); }

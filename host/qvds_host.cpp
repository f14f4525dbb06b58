#include "qvds_host.h"

#include <stdio.h>
#include <string.h>

#include "console_aliases.h"
#include "launch_runner.h"
#include "platform/launcher_files.h"

namespace {

const char kKnownSha1[] = "5f1c3a9e7b24d6c08e13f7a2b9d4c6e1a0f38b57";
const char *const sha1[] = {kKnownSha1};
const char *const renderers[] = {"Automatic (OpenGL preferred)", "Software", "OpenGL 4.3"};
const char *const display_layouts[] = {"Stacked window", "Separate windows"};

void settings_defaults(PalvoLauncherCSettings *s) {
    memset(s, 0, sizeof *s);
    s->output_method = 2;
    s->window_scale = 3;
    s->enable_audio = 1;
    s->audio_freq = 32768;
    s->volume = 100;
    s->source[0] = 2;
    s->supersampling = 1;
    s->display_layout = 1;
}

// The executable's folder: the parent of the first argument's absolute form.
// A bare name was found on PATH, so its folder is the running executable's.
int exe_folder(const char *argv0, char *out, size_t size) {
    if (!strchr(argv0, '/')) return launcher_self_exe_dir(out, size);
    if (!launcher_absolute_path(argv0, out, size)) return 0;
    char *slash = strrchr(out, '/');
    if (slash == out) slash[1] = '\0';
    else *slash = '\0';
    return 1;
}

} // namespace

int qvds_host_init(QvdsHost *host, const char *argv0) {
    memset(host, 0, sizeof *host);
    settings_defaults(&host->settings);
    if (!exe_folder(argv0 && *argv0 ? argv0 : "qvds_launcher.exe", host->exe_dir, sizeof host->exe_dir)) return 0;
    int n = snprintf(host->default_game_path, sizeof host->default_game_path, "%s/Quorvel DS.nds", host->exe_dir);
    if (n <= 0 || static_cast<size_t>(n) >= sizeof host->default_game_path) return 0;
    if (!qvds_mods_init(&host->mods, host->exe_dir)) return 0;
    qvds_mods_read(&host->mods);
    qvds_mods_fill_provider(&host->provider, &host->mods);

    PalvoLauncherCGameDescriptor *d = &host->descriptor;
    host_apply_console_aliases(d, QVDS_BUILD_CONSOLE);
    d->title = "Quorvel DS";
    d->region = "Europe";
    d->rom_sha1 = sha1;
    d->rom_sha1_count = 1;
    d->offers_renderer = 1;
    d->renderer_labels = renderers;
    d->renderer_count = 3;
    d->display_layouts = display_layouts;
    d->display_layout_count = 2;
    d->mod_provider = &host->provider;
    return 1;
}

int qvds_host_run_window(QvdsHost *host) {
    memset(host->game_path, 0, sizeof host->game_path);
    return palvo_launcher_run_window("Quorvel DS - Launcher", &host->settings, &host->descriptor, host->exe_dir,
                                     host->default_game_path, host->game_path, sizeof host->game_path);
}

int qvds_host_finish(QvdsHost *host, int window_result) {
    // No disc verifier is given, so a verifier close (4) cannot happen; it
    // would mean "close without launching" all the same.
    if (window_result == PALVO_LAUNCHER_RESULT_QUIT || window_result == PALVO_LAUNCHER_RESULT_VERIFIER_CLOSED)
        return 0;
    if (window_result == PALVO_LAUNCHER_RESULT_UI_UNAVAILABLE) {
        fputs("palvo-ui unavailable\n", stderr);
        return 2;
    }
    const PalvoLauncherCSettings &s = host->settings;
    bool started = launch_runner(host->exe_dir, host->game_path, s.renderer_index, &host->mods, s.supersampling,
                                 s.antialiasing, s.display_layout);
    return started ? 0 : 3;
}

int qvds_host_main(int argc, char **argv) {
    static QvdsHost host;
    if (!qvds_host_init(&host, argc > 0 ? argv[0] : nullptr)) {
        fputs("launcher: the launcher's folder path is too long\n", stderr);
        return 2;
    }
    return qvds_host_finish(&host, qvds_host_run_window(&host));
}

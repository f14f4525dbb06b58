#include "qvds_host.h"

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <string>

#include "console_aliases.h"
#include "launch_runner.h"
#include "platform/launcher_files.h"
#include "qvds_expected_dump.h"
#include "qvds_settings.h"

namespace {

// The SHA-1 of every dump this build accepts, a build setting
// (QVDS_EXPECTED_SHA1).
const char *const kExpectedSha1[] = {QVDS_EXPECTED_SHA1_LIST};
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

// The folder of the real executable, so that a symbolic link to it (in a
// bin folder, from a desktop entry) finds the release beside the real file.
// A bare name was found on PATH, so its folder is the running executable's.
int exe_folder(const char *exe_path, char *out, size_t size) {
    if (!strchr(exe_path, '/')) return launcher_self_exe_dir(out, size);
    return launcher_real_parent_dir(exe_path, out, size);
}

// A relative path names a file in the folder the player started from.
std::string absolute(const char *path) {
    if (path[0] == '/') return path;
    std::string cwd(4096, '\0');
    if (!getcwd(&cwd[0], cwd.size())) return path;
    cwd.resize(strlen(cwd.c_str()));
    return cwd + (cwd.empty() || cwd.back() != '/' ? "/" : "") + path;
}

// Writes the keys of the host's file that changed; the window shows a write
// that failed, and after the window the line below is all there is.
void settings_changed(void *user, const PalvoLauncherCSettings *now, const PalvoLauncherCSettings *before) {
    QvdsHost *host = static_cast<QvdsHost *>(user);
    if (host->settings_path[0] && !qvds_settings_save(host->settings_path, now, before, &host->descriptor))
        fprintf(stderr, "launcher: could not save %s: %s\n", host->settings_path, launcher_file_error_text(errno));
}

} // namespace

int qvds_host_init(QvdsHost *host, const char *exe_path) {
    memset(host, 0, sizeof *host);
    settings_defaults(&host->settings);
    if (!exe_folder(exe_path && *exe_path ? exe_path : "qvds_launcher.exe", host->exe_dir, sizeof host->exe_dir))
        return 0;
    int n = snprintf(host->default_game_path, sizeof host->default_game_path, "%s/Quorvel DS.nds", host->exe_dir);
    if (n <= 0 || static_cast<size_t>(n) >= sizeof host->default_game_path) return 0;
    if (!qvds_mods_init(&host->mods, host->exe_dir)) return 0;
    qvds_mods_read(&host->mods);
    qvds_mods_fill_provider(&host->provider, &host->mods);

    PalvoLauncherCGameDescriptor *d = &host->descriptor;
    host_apply_console_aliases(d, QVDS_BUILD_CONSOLE);
    d->title = "Quorvel DS";
    d->region = "Europe";
    d->rom_sha1 = kExpectedSha1;
    d->rom_sha1_count = static_cast<int32_t>(sizeof kExpectedSha1 / sizeof kExpectedSha1[0]);
    d->offers_renderer = 1;
    d->renderer_labels = renderers;
    d->renderer_count = 3;
    d->display_layouts = display_layouts;
    d->display_layout_count = 2;
    d->mod_provider = &host->provider;

    qvds_settings_path(host->exe_dir, host->settings_path, sizeof host->settings_path);
    qvds_settings_load(host->settings_path, &host->settings, d);
    return 1;
}

int qvds_host_enter_folder(const QvdsHost *host) {
    if (launcher_enter_folder(host->exe_dir)) return 1;
    fprintf(stderr, "launcher: cannot work in %s: %s\n", host->exe_dir, launcher_file_error_text(errno));
    return 0;
}

void qvds_host_name_image(int argc, char **argv) {
    int first = 1;
    if (first < argc && argv[first] && strcmp(argv[first], "--") == 0) ++first;
    if (first < argc && argv[first] && argv[first][0]) {
        palvo_launcher_set_start_image(absolute(argv[first]).c_str());
    } else {
        palvo_launcher_set_start_image(nullptr);
    }
}

int qvds_host_skip_window(QvdsHost *host, int cli_switch) {
    return palvo_launcher_skip_window(cli_switch, &host->settings, &host->descriptor, host->default_game_path,
                                      host->game_path, sizeof host->game_path);
}

int qvds_host_run_window(QvdsHost *host) {
    memset(host->game_path, 0, sizeof host->game_path);
    // The player's choices are written as they are made; a failed write is
    // shown in the window.
    palvo_launcher_set_settings_listener(settings_changed, host);
    const int result =
        palvo_launcher_run_window(QVDS_WINDOW_TITLE, &host->settings, &host->descriptor, host->exe_dir,
                                  host->default_game_path, host->game_path, sizeof host->game_path);
    palvo_launcher_set_settings_listener(nullptr, nullptr);
    return result;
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
    const int cli_switch = palvo_launcher_parse_cli_args(&argc, argv);
    char self[1024];
    const char *exe = launcher_self_exe_path(self, sizeof self) ? self : (argc > 0 ? argv[0] : nullptr);
    if (!qvds_host_init(&host, exe)) {
        fputs("launcher: the launcher's folder path is too long\n", stderr);
        return 2;
    }
    qvds_host_name_image(argc, argv);
    qvds_host_enter_folder(&host);
    if (qvds_host_skip_window(&host, cli_switch)) return qvds_host_finish(&host, PALVO_LAUNCHER_RESULT_LAUNCH);
    return qvds_host_finish(&host, qvds_host_run_window(&host));
}

// This build's game host with one change for the window tests: the expected
// dump is the SHA-1 given in QVDS_PINNED_SHA1, so a fixture image verifies
// and Play is offered. Everything else (the command-line switches, the
// launcher's folder and settings file, the mod provider and its settings
// file, the runtime's command line) is the host's own. QVDS_TEST_SUPERSAMPLING
// sets the supersampling in the first frame, as a player would on the
// settings page.
#include <stdio.h>
#include <stdlib.h>

#include "model/launcher_model.h"
#include "platform/launcher_files.h"
#include "qvds_host.h"
#include "ui/shell/launcher_backend.h"

namespace {

void set_supersampling(void *value, LauncherModel *model, LauncherPlatform *, int32_t phase) {
    if (phase != 0 || !model) return;
    model->settings.supersampling = atoi(static_cast<const char *>(value));
    palvo_launcher_set_host_frame_hook(nullptr, nullptr);
}

} // namespace

int main(int argc, char **argv) {
    static QvdsHost host;
    const int cli_switch = palvo_launcher_parse_cli_args(&argc, argv);
    char self[1024];
    if (!qvds_host_init(&host, launcher_self_exe_path(self, sizeof self) ? self : argv[0])) return 2;
    static const char *pinned[1];
    pinned[0] = getenv("QVDS_PINNED_SHA1");
    if (pinned[0]) {
        host.descriptor.rom_sha1 = pinned;
        host.descriptor.rom_sha1_count = 1;
    }
    qvds_host_enter_folder(&host);
    if (qvds_host_skip_window(&host, cli_switch)) {
        printf("[pinned-host] window skipped\n");
        fflush(stdout);
        return qvds_host_finish(&host, PALVO_LAUNCHER_RESULT_LAUNCH);
    }
    if (const char *supersampling = getenv("QVDS_TEST_SUPERSAMPLING"))
        palvo_launcher_set_host_frame_hook(set_supersampling, const_cast<char *>(supersampling));
    const int result = qvds_host_run_window(&host);
    printf("[pinned-host] window result %d\n", result);
    fflush(stdout);
    return qvds_host_finish(&host, result);
}

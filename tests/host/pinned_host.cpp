// This build's game host with one change for the window tests: the expected
// dump is the SHA-1 given in QVDS_PINNED_SHA1, so a fixture image verifies
// and Play is offered. Everything else (the command-line switches, the
// launcher's folder and settings file, the mod provider and its settings
// file, the runtime's command line) is the host's own. QVDS_TEST_SUPERSAMPLING
// sets the supersampling in the first frame, as a player would on the
// settings page; QVDS_TEST_WINDOWS_AT=F prints the windows of frame F and
// what it drew past its clip (window_report.h, tagged "[pinned-host] ");
// QVDS_TEST_NAV prints the keyboard and gamepad focus whenever it changes
// (nav_report.h), on standard error in order with the UI script's lines.
// QVDS_TEST_TEXT=1 prints the text of every frame whose text changed
// ("[pinned-host] text <frame>: " and the text without spaces, drawn_text.h).
#include <stdio.h>
#include <stdlib.h>

#include <string>

#include "model/launcher_model.h"
#include "platform/launcher_files.h"
#include "drawn_text.h"
#include "nav_report.h"
#include "qvds_host.h"
#include "ui/shell/launcher_backend.h"
#include "window_report.h"

namespace {

struct TestHook {
    const char *supersampling = nullptr;
    int windows_at = 0;
    bool text = false;
    int frame = 0;
    bool nav = false;
    std::string last_nav;
    std::string last_text;
};

void test_hook(void *context, LauncherModel *model, LauncherPlatform *, int32_t phase) {
    TestHook *hook = static_cast<TestHook *>(context);
    if (phase == 0 && model && hook->supersampling) {
        model->settings.supersampling = atoi(hook->supersampling);
        hook->supersampling = nullptr;
        // A window with a host hook draws every frame; without one, as shipped.
        if (hook->windows_at <= 0 && !hook->text && !hook->nav) palvo_launcher_set_host_frame_hook(nullptr, nullptr);
    }
    if (phase == 0) ++hook->frame;
    if (phase == 1 && hook->nav) {
        const std::string now = nav_state_text();
        // On standard error, in order with the launcher's "[dbg] shot" lines.
        if (now != hook->last_nav) fprintf(stderr, "[pinned-host] frame %d %s\n", hook->frame, now.c_str());
        hook->last_nav = now;
    }
    if (phase == 1 && hook->frame == hook->windows_at) {
        print_window_report("[pinned-host] ", hook->frame);
        fflush(stdout);
    }
    if (phase == 1 && hook->text) {
        std::string text = drawn_text();
        if (text != hook->last_text) {
            printf("[pinned-host] text %d: %s\n", hook->frame, text.c_str());
            fflush(stdout);
            hook->last_text = text;
        }
    }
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
    qvds_host_name_image(argc, argv);
    qvds_host_enter_folder(&host);
    if (qvds_host_skip_window(&host, cli_switch)) {
        printf("[pinned-host] window skipped\n");
        fflush(stdout);
        return qvds_host_finish(&host, PALVO_LAUNCHER_RESULT_LAUNCH);
    }
    static TestHook hook;
    hook.supersampling = getenv("QVDS_TEST_SUPERSAMPLING");
    if (const char *windows_at = getenv("QVDS_TEST_WINDOWS_AT")) hook.windows_at = atoi(windows_at);
    hook.nav = getenv("QVDS_TEST_NAV") != nullptr;
    if (const char *text = getenv("QVDS_TEST_TEXT")) hook.text = text[0] == '1';
    if (hook.supersampling || hook.windows_at > 0 || hook.text || hook.nav)
        palvo_launcher_set_host_frame_hook(test_hook, &hook);
    const int result = qvds_host_run_window(&host);
    printf("[pinned-host] window result %d\n", result);
    fflush(stdout);
    return qvds_host_finish(&host, result);
}

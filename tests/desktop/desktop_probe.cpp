// desktop_probe: runs one desktop operation of the launcher for a test that
// needs it in a namespace of its own (a private network with a local https
// server, or private processes with a stand-in Steam), and prints the
// outcome on standard output.
//
//   desktop_probe fetch <template> <dest> <serial>...   cover fetch over curl
//   desktop_probe stop <template> <dest> <serial>       a running cover job is
//                                                      stopped as a window closes
//   desktop_probe steam <exe> <image> <name>            ADD TO STEAM for the image
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "desktop/launcher_cover.h"
#include "desktop/launcher_shortcuts.h"
#include "platform/files/launcher_files.h"

namespace {

int fetch(int argc, char **argv) {
    std::vector<const char *> serials(argv + 4, argv + argc);
    char used[16];
    const int code = launcher_cover_fetch_sync(argv[2], serials.data(), int(serials.size()), argv[3], nullptr,
                                               nullptr, used);
    std::printf("result=%d serial=%s text=%s\n", code, used, launcher_cover_state_text(code));
    return 0;
}

int stop(char **argv) {
    const char *serials[] = {argv[4]};
    if (!launcher_cover_job_start(argv[2], serials, 1, argv[3], nullptr, nullptr)) return 1;
    const std::string part = std::string(argv[3]) + ".part";
    // The download has begun once its temporary file exists.
    for (int i = 0; i < 500 && !launcher_path_is_regular_file(part.c_str()); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::printf("part_before=%d running=%d\n", launcher_path_is_regular_file(part.c_str()),
                launcher_cover_job_poll(nullptr));
    const auto begun = std::chrono::steady_clock::now();
    launcher_cover_job_shutdown();
    const long ms = long(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begun).count());
    std::printf("stopped_ms=%ld part_after=%d state=%d\n", ms, launcher_path_is_regular_file(part.c_str()),
                launcher_cover_job_poll(nullptr));
    return 0;
}

int steam(char **argv) {
    char msg[256];
    const std::string args = launcher_shortcut_quote_arg(argv[3]);
    const int ok = launcher_steam_shortcut(argv[2], args.c_str(), argv[4], nullptr, msg, sizeof msg);
    std::printf("result=%d msg=%s\n", ok, msg);
    return 0;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc >= 5 && std::strcmp(argv[1], "fetch") == 0) return fetch(argc, argv);
    if (argc == 5 && std::strcmp(argv[1], "stop") == 0) return stop(argv);
    if (argc == 5 && std::strcmp(argv[1], "steam") == 0) return steam(argv);
    std::fprintf(stderr, "usage: desktop_probe fetch|stop|steam ...\n");
    return 64;
}

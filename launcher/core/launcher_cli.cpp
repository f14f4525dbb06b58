// Command-line switches, the image named for this start and the host's game
// version text.
#include <string.h>

#include <string>

#include "core/launcher_start_image.h"
#include "core/palvo_launcher_api.h"

namespace {
char game_version[128];
std::string &start_image() {
    static std::string path;
    return path;
}
}

// Takes the launcher switches out of argv in place and returns 0 for none, 1 for --launcher or 2
// for a skip switch; the last one given wins. Everything from "--" on stays, itself included: game
// --launcher -- --launcher keeps three arguments and returns 1.
extern "C" int palvo_launcher_parse_cli_args(int *argc, char **argv) {
    if (!argc || !argv || *argc <= 0) return 0;
    // Checked before anything moves, so a null entry leaves argc and argv as they were.
    for (int i = 1; i < *argc; ++i)
        if (!argv[i]) return 0;
    int result = 0;
    int kept = 1;
    bool examine = true;
    for (int i = 1; i < *argc; ++i) {
        char *arg = argv[i];
        if (examine && strcmp(arg, "--") == 0) examine = false;
        if (examine && strcmp(arg, "--launcher") == 0) {
            result = 1;
            continue;
        }
        if (examine && (strcmp(arg, "--no-launcher") == 0 || strcmp(arg, "--skip-launcher") == 0)) {
            result = 2;
            continue;
        }
        argv[kept++] = arg;
    }
    // kept can equal the old count, so argv needs a writable slot there, as main's argv has.
    argv[kept] = nullptr;
    *argc = kept;
    return result;
}

// An explicit --launcher (1) beats skip_launcher.
extern "C" int palvo_launcher_cli_should_skip(int cli_result, int skip_launcher) {
    return cli_result == 2 || (skip_launcher && cli_result != 1);
}

extern "C" void palvo_launcher_set_game_version(const char *version) {
    game_version[0] = '\0';
    if (version) {
        // strncpy leaves no terminator when the text fills the buffer.
        strncpy(game_version, version, sizeof game_version - 1);
        game_version[sizeof game_version - 1] = '\0';
    }
}

extern "C" const char *palvo_launcher_get_game_version(void) { return game_version; }

extern "C" void palvo_launcher_set_start_image(const char *path) { start_image() = path ? path : ""; }

const char *launcher_start_image(void) { return start_image().c_str(); }

// The game host of "Quorvel DS": its records, its run of the launcher window
// and what it does with the window's result.
#ifndef QVDS_HOST_H
#define QVDS_HOST_H

#include "core/palvo_launcher_api.h"
#include "qvds_mods.h"

// Chosen at build time; the alias table turns it into the console's values.
#define QVDS_BUILD_CONSOLE "nds"

struct QvdsHost {
    PalvoLauncherCSettings settings;
    PalvoLauncherCGameDescriptor descriptor;
    PalvoLauncherCModProvider provider;
    ModState mods;
    char exe_dir[1024];
    char default_game_path[1024];
    char game_path[1024]; // filled by the launcher window
};

// Fills every record for the executable named by argv0 (null: the default
// name). 0 when the executable's folder path is too long to use.
int qvds_host_init(QvdsHost *host, const char *argv0);
// Runs the launcher window and returns its result.
int qvds_host_run_window(QvdsHost *host);
// The exit code for a window result: 0 quit or runtime started, 2 no window,
// 3 the runtime could not be started.
int qvds_host_finish(QvdsHost *host, int window_result);
int qvds_host_main(int argc, char **argv);

#endif

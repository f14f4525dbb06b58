// The game host of "Quorvel DS": its records, its run of the launcher window
// and what it does with the window's result.
#ifndef QVDS_HOST_H
#define QVDS_HOST_H

#include "core/palvo_launcher_api.h"
#include "qvds_mods.h"
#include "qvds_title.h"

// Chosen at build time; the alias table turns it into the console's values.
#define QVDS_BUILD_CONSOLE "nds"

struct QvdsHost {
    PalvoLauncherCSettings settings;
    PalvoLauncherCGameDescriptor descriptor;
    PalvoLauncherCModProvider provider;
    ModState mods;
    char exe_dir[1024];       // E: the real executable's folder, links resolved
    char settings_path[1024]; // E/qvds_settings.ini (empty: none)
    char default_game_path[1024];
    char game_path[1024]; // filled by the launcher window
};

// Fills every record for the executable at exe_path (null: the running
// executable) and reads the host's settings file. 0 when the executable's
// folder path is too long to use.
int qvds_host_init(QvdsHost *host, const char *exe_path);
// Makes E the working folder, so every file named relative to it is the one
// the runtime (started in E) reads. 0 (with a line on standard error) when
// it cannot be.
int qvds_host_enter_folder(const QvdsHost *host);
// The game image named on the command line (argv as
// palvo_launcher_parse_cli_args left it: the first argument, after a "--"),
// made absolute, is this start's image; call it before entering E. Without
// one, the launcher chooses as usual.
void qvds_host_name_image(int argc, char **argv);
// The skip rule of the command-line switch (palvo_launcher_parse_cli_args)
// and "Skip launcher on boot": 1 with game_path filled when the window is to
// be skipped and the image the launcher would start is ready to play.
int qvds_host_skip_window(QvdsHost *host, int cli_switch);
// Runs the launcher window, keeping the player's changed settings in the
// host's settings file as they change, and returns the window's result.
int qvds_host_run_window(QvdsHost *host);
// The exit code for a window result: 0 quit or runtime started, 2 no window,
// 3 the runtime could not be started.
int qvds_host_finish(QvdsHost *host, int window_result);
int qvds_host_main(int argc, char **argv);

#endif

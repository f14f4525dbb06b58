// Hands the chosen game to the runtime "nds_runner.exe" beside the launcher.
#ifndef QVDS_LAUNCH_RUNNER_H
#define QVDS_LAUNCH_RUNNER_H

#include <string>
#include <vector>

#include "qvds_mods.h"

struct QvdsRuntimeOptions {
    const char *exe_dir;   // E: the launcher's folder, also the runtime's working folder
    const char *game_path; // the chosen game image
    int renderer_index;
    int supersampling;
    int antialiasing;
    int display_layout;
    bool adaptive_widescreen;
    bool diagnostics;
    bool free_firmware;
};

// The runtime's argument vector, runtime path first.
std::vector<std::string> qvds_runtime_args(const QvdsRuntimeOptions &options);

// The player's message when the runtime did not start: its path and the
// system's reason.
std::string qvds_runtime_start_failure(const char *runtime, int error);

// Starts the runtime without waiting for it; true when it started. A
// runtime that cannot be started is reported in a message box (and on
// standard error).
bool launch_runner(const char *exe_dir, const char *game_path, int renderer_index, const ModState *mods,
                   int supersampling, int antialiasing, int display_layout);

#endif

// The netplay hand-off run: a match negotiated elsewhere is handed to this
// launcher as a launch record file named by PALVO_NETPLAY_LAUNCH. The host's
// netplay service settles it without a window, and a ".status" reply tells the
// sender how it went.
#ifndef PALVO_LAUNCHER_NETPLAY_HANDOFF_H
#define PALVO_LAUNCHER_NETPLAY_HANDOFF_H

#include <stddef.h>

#include <string>

#include "core/api/palvo_launcher_api.h"

#define LAUNCHER_NETPLAY_RECORD_MAX 4194304

// Runs the hand-off for the record at record_path. Returns 0 (launch) or
// 1 (quit).
int launcher_netplay_handoff_run(const char *record_path, PalvoLauncherCSettings *settings,
                                 const PalvoLauncherCGameDescriptor *descriptor, const char *default_game_path,
                                 char *out_game_path, size_t out_size);

// The reply line: {"ok":true} or {"ok":false,"why":"<message>"}, each ending
// in a line feed. In the message control characters become spaces, double
// quotes and backslashes get a backslash, and bytes that do not form UTF-8
// become U+FFFD, so the line is always valid JSON.
std::string launcher_netplay_status_json(int ok, const char *message);

#endif

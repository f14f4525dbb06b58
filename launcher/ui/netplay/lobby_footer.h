// The footer's row in a lobby room: Leave Lobby, Settings / Room Info,
// Mods / View Mods and, at the right end, the host's PLAY (or, for a guest,
// the game-image prompt or a waiting note); and the match start behind the
// host's PLAY.
#ifndef PALVO_LOBBY_FOOTER_H
#define PALVO_LOBBY_FOOTER_H

#include <imgui.h>

struct LauncherModel;
struct LauncherTheme;

// p0 is the footer's origin, width its width and y the top of its buttons.
// A window too narrow for one row gets more, as the main footer does.
void footer_lobby_row(LauncherModel *model, const LauncherTheme &theme, ImVec2 p0, float width, float y);
// The height the lobby's footer takes at that width.
float lobby_footer_height(const LauncherModel *model, float width);

// The input delay a match starts with, from the highest round trip among
// the other members (ms): rollback steps 4..10, delay-sync 4..20.
int np_auto_input_delay(int ping_ms, bool rollback);

// The host's start: sends the sync mode, the delay and prediction worked
// out from the players' latency (unless fixed by hand), whether every mod
// of the plan is available, then asks the service to start the match.
void np_lobby_start_match(LauncherModel *model);

#endif

// The lobby room's dialogs: "Lobby Settings" (the room's address and the
// match settings), "Game ROM needed" and "Lobby Mods".
#ifndef PALVO_LOBBY_DIALOGS_H
#define PALVO_LOBBY_DIALOGS_H

#include "core/api/palvo_netplay_api.h"

struct LauncherModel;
struct LauncherTheme;

// The "ROOM" block: a LAN room's address, port and public address, or an
// online room's lobby server and match relay.
void draw_lobby_room_panel(LauncherModel *model, const LauncherTheme *theme,
                           const PalvoLauncherCNetplayCallbacks *service);

// Opened by the footer's Settings / Room Info; a guest sees the host's
// choices and cannot change them.
void draw_lobby_settings_modal(LauncherModel *model, const LauncherTheme *theme,
                               const PalvoLauncherCNetplayCallbacks *service, bool is_host);

// Shown while the local player cannot launch, until dismissed.
void draw_lobby_rom_needed(LauncherModel *model, const LauncherTheme *theme, bool blocked);

// Opened by the footer's Mods / View Mods: the host picks the mods, a guest
// sees the plan and what is missing.
void draw_lobby_mods_modal(LauncherModel *model, const LauncherTheme *theme,
                           const PalvoLauncherCNetplayCallbacks *service, bool is_host);

// Whether a room dialog may be opened now: no dialog is open, its own
// included. Two dialogs opened in the same place would take turns every
// frame, each drawn and neither usable; a later one waits.
bool lobby_no_dialog_open();

// Stores a typed match setting clamped to its range and sends it.
int lobby_clamp(int value, int low, int high);

#endif

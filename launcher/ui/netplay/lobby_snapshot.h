// The lobby room as one frame sees it, read from the netplay service: the
// members by seat, the spectators, the room's size and what keeps a match
// from starting. Filled on the caller's stack every frame.
#ifndef PALVO_LOBBY_SNAPSHOT_H
#define PALVO_LOBBY_SNAPSHOT_H

#include <stdint.h>

#include "core/api/palvo_netplay_api.h"

struct LauncherModel;

struct LobbySnapshot {
    PalvoLauncherCNetplayMember seats[8];
    bool seat_used[8];
    PalvoLauncherCNetplayMember spectators[4];
    bool spectator_used[4];
    int32_t room_seats;        // 2..8
    int32_t spectator_places;  // 0..4
    int32_t spectator_base;    // the service's number of the first place
    int32_t seated;
    int32_t not_ready;         // seated members other than the host who cannot play yet
    char not_ready_names[160];
    int32_t need_files;        // seated others who lack only files for the lobby's mods
    char need_files_text[256];
    int32_t local_missing;     // files the local player has not selected
    char local_missing_text[160];
    bool local_blocked;        // the local player cannot launch
    bool host;
    bool linked;
};

void np_lobby_snapshot(LauncherModel *model, const PalvoLauncherCNetplayCallbacks *service, LobbySnapshot *out);

// Why the host may not start the match yet, or null when nothing stops it.
const char *np_lobby_start_blocker(const LobbySnapshot &snapshot);
// Each of the texts np_lobby_start_blocker may give, from 0 on; null past
// the last.
const char *np_lobby_start_blocker_text(int index);

// -1 when the console is not the PlayStation; 0 with memory card 1 off;
// else 1, or what the inspection of card 1 found.
int np_local_memcard_has_card(const LauncherModel *model);

#endif

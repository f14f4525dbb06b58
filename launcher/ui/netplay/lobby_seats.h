// The lobby room's seat tables as the page draws them, and the moves of a
// member between their rows: the drop of a dragged row and the seat row's
// menu, which offers the same moves to keys and a pad.
#ifndef PALVO_LOBBY_SEATS_H
#define PALVO_LOBBY_SEATS_H

#include <imgui.h>

#include "core/api/palvo_netplay_api.h"

struct LauncherModel;
struct LauncherTheme;

// One seat table: the snapshot's seats or spectators. A row's slot id is
// base + its index; the player reads prefix and index + 1 ("P2", "S1").
struct LobbySeatView {
    PalvoLauncherCNetplayMember *members;
    bool *used;
    int count;
    int base;
    bool spectator;
    const char *prefix;
};

struct LobbyRoom {
    LauncherModel *m;
    const LauncherTheme &th;
    const PalvoLauncherCNetplayCallbacks *np;
    const LobbySeatView *views;
    int view_count;
    bool host;
    bool psx_cards;  // a PlayStation room whose service takes memory-card reports
    ImGuiID members;  // the id scope of the seat rows, taken in the seats' region
};

// The id scope of a seat row's controls, under the room's: a used row's is
// its member's (the account, else the name), the same in every table and
// seat, so that the focus and a press follow a player who changes seats; an
// open row's is its seat's. A member whose account or name a row drawn
// before has (a service that repeats one) adds the seat. Ended with
// lobby_pop_row_id.
void lobby_push_row_id(const LobbyRoom &room, const LobbySeatView &view, int row);
void lobby_pop_row_id(void);

// Whether the local player may move that member: their own row, or, for the
// host, another player's.
bool lobby_row_movable(const LobbyRoom &room, const PalvoLauncherCNetplayMember &member);

// The member of slot `from` put on row `row` of `to`, as dropping its row
// there does: a move, a seat taken or a swap asked for, each as the service
// allows; a refusal is written to the status line. Nothing for its own row.
void lobby_drop_member(const LobbyRoom &room, int from, const LobbySeatView &to, int row);

// Right after the name of a used row: in online mode another player's name
// takes the focus, and Enter, pad A, the context key or a right click on it
// open the row's menu; `whole`, where the cell shortened the name, is its
// tooltip.
void lobby_seat_name(const LobbyRoom &room, const LobbySeatView &view, int row, const char *whole);

// A used row's menu, opened by its name or at once with `open` (Enter, pad
// A or the context key on the row). It holds "Move to seat…" with the open
// rows of every table when the row can be moved, and in online mode the
// player's own menu. It stays by the row, whose top left corner on screen
// is `at`, while it is open.
void lobby_seat_menu(const LobbyRoom &room, const LobbySeatView &view, int row, bool open, ImVec2 at);

#endif

// The launcher's side of the netplay service: the name the player goes by,
// the lobby server connection, the addresses a host advertises, the
// service's errors, the network settings file, joining, automatch and the
// block list push. UI thread only; every call does nothing while netplay is
// off or the service is missing, and calls a slot only when it is there.
#ifndef PALVO_NETPLAY_SESSION_H
#define PALVO_NETPLAY_SESSION_H

#include <stddef.h>

#include "core/api/palvo_netplay_api.h"

struct LauncherModel;

// The service while netplay is on, else null.
const PalvoLauncherCNetplayCallbacks *np_service(const LauncherModel *model);

// The signed-in account's name when there is one, else the player name;
// possibly empty. Valid until the next call.
const char *np_effective_name(const LauncherModel *model);

// The local player's seat, 0 when unknown: the starting match's seat, else
// the seat of the room member named like the player.
int np_guess_local_seat(const LauncherModel *model);

// Why the game is not fit for netplay: the disc's note, else `fallback`
// (looked up in the launcher's texts).
void np_disc_reason(const LauncherModel *model, const char *fallback, char *out, size_t size);

// Sets the netplay status line (null clears it). Each text set brings the
// line up anew, the same text again included: the page brings it into sight.
void np_set_status(LauncherModel *model, const char *text);
// How many texts were set so far.
unsigned np_status_raised(void);
// Sets it unless it says that already: for an answer asked again every
// frame, which brings the line up once.
void np_keep_status(LauncherModel *model, const char *text);

// Hands the service the player name, connects when neither connected nor
// connecting, asks for the lobby list and marks it requested.
void np_connect_and_list(LauncherModel *model);

// Rebuilds the local address list (at most 8, no empty or repeated
// addresses) and picks the advertised address from it: the preferred one
// when listed, else the first; "Unavailable" without any.
void np_refresh_host_ip(LauncherModel *model);

// The service's work of one frame. Its state changes without any event
// reaching the window, so a page that polls it asks for the next frame too.
void np_poll(const PalvoLauncherCNetplayCallbacks *service);

// Turns the service's last error code into a message and clears it.
void np_ingest_last_error(LauncherModel *model, const PalvoLauncherCNetplayCallbacks *service);

// The network settings file under the working folder.
extern const char kNetplaySettingsPath[];
// Reads it into the lobby URL, the host and preferred addresses and the
// host port; true when it was read. *has_url tells whether it held a URL.
bool np_load_network_settings(LauncherModel *model, bool *has_url);
// Writes it through a temporary sibling (an existing file that cannot be
// read is left alone); the preferred address, or the host address when
// none is preferred, is the one stored.
void np_save_network_settings(LauncherModel *model);

// Joins a lobby id with a free local UDP port (7778 on) and the password,
// which is wiped afterwards whatever happens. Returns the service's result,
// or kNpJoinNoPort after putting "No free UDP port near 7778. Try again."
// into the status line.
enum { kNpJoinNoPort = 1000 };
int np_join_with_guest_bind(LauncherModel *model, const char *lobby_id, char *password, size_t password_size);
// After a successful join: a "lan:" id makes the room a LAN room whose
// address is the rest of the id; the room size is max_players when above 1,
// else what the service allows for that kind of room.
void np_enter_joined_room(LauncherModel *model, const char *lobby_id, int max_players);

// The lobby of that row, known by its id, becomes the selected one; a
// negative row or a null id selects none.
void np_select_lobby(LauncherModel *model, int row, const char *lobby_id);
// The row of the lobby of that id, read into *out (when not null): the row
// `hint` when it still holds it, else the nearest row to it that does, so
// that a list shifted by a few rows costs a few reads. False when no row
// holds it (the lobby has gone).
bool np_find_lobby(const PalvoLauncherCNetplayCallbacks *service, const char *lobby_id, int hint, int *row,
                   PalvoLauncherCNetplayLobby *out);

// Joins the selected lobby, wherever the list now holds it; a locked one
// opens "Join Lobby" for it.
void np_join_selected(LauncherModel *model);

// Queues for automatch ("" is the default queue).
void np_automatch_queue(LauncherModel *model, const char *queue_id);

// Sends the blocked account ids while connected, once per connection and
// again only when they change.
void np_push_blocks(LauncherModel *model);

#endif

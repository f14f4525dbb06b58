// The launcher's side of the netplay service: the name the player goes
// by, connecting to the lobby server and keeping its network settings.
#ifndef PALVO_NETPLAY_SESSION_H
#define PALVO_NETPLAY_SESSION_H

struct LauncherModel;

// The signed-in account's name when there is one, else the player name;
// possibly empty.
const char *np_effective_name(const LauncherModel *model);
void np_connect_and_list(LauncherModel *model);
void np_save_network_settings(LauncherModel *model);

#endif

// Files that the lobby's mods need from each player's own machine (game
// images of other games, mostly): which the local player still has to
// select, readable labels for a member's list of needed files, and the
// "Mod files needed" dialog. Everything about the files comes from the mod
// provider.
#ifndef PALVO_LOBBY_MOD_FILES_H
#define PALVO_LOBBY_MOD_FILES_H

#include <stddef.h>

#include <vector>

#include "netplay/palvo_netplay_api.h"
#include "ui/mods/palvo_mod_provider.h"

struct LauncherModel;
struct LauncherTheme;

struct LobbyMissingFile {
    char package_id[96];
    char feature_id[192];
    char package_title[64];
    PalvoLauncherCModResource resource;
};

// Required, unverified resources of the installed plan entries' needed
// features, in plan order, one per resource label. The list is emptied
// first and refilled in place: one kept between frames stops allocating
// once it has grown to the room's list.
void lobby_local_missing_files(const LauncherModel *model, const PalvoLauncherCNetplayCallbacks *service,
                               std::vector<LobbyMissingFile> *list);

// A member's needed files ("package/feature" entries joined by ';') as the
// labels of their required resources, or the feature id when it has none;
// joined by ", " without repeats into out (cut at a whole character).
// Returns out.
const char *lobby_files_labels(const LauncherModel *model, const char *needed_files, char *out, size_t capacity);

// The dialog: opens by itself whenever the list of missing files grows.
void draw_lobby_mod_files_popup(LauncherModel *model, const LauncherTheme *theme,
                                const PalvoLauncherCNetplayCallbacks *service, bool is_host);

#endif

// Box art and the downloaded cover.
#ifndef LAUNCHER_ARTWORK_H
#define LAUNCHER_ARTWORK_H

#include <string>

struct LauncherModel;

// The full path of "launcher-cover.jpg" in the game's folder, once known.
extern std::string g_cover_path;

// The game's folder followed directly by the file name.
std::string user_file(const LauncherModel *model, const char *name);

// The serials covers and save icons are looked up under, into two slots:
// the disc's own and, for a later disc of a set, the first disc's. The count
// written.
int cover_serials(const LauncherModel *model, char serials[2][16]);

// Replaces the box art with the downloaded cover when there is one; true
// when it did.
bool cover_show(LauncherModel *model);

#endif

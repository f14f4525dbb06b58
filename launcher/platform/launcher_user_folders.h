// Folders of the desktop session that shortcuts go into, and whether a
// program of a given name runs for anyone on this system.
#ifndef LAUNCHER_USER_FOLDERS_H
#define LAUNCHER_USER_FOLDERS_H

#include <stddef.h>

// The session's desktop folder: XDG_DESKTOP_DIR of the user's
// user-dirs.dirs (under XDG_CONFIG_HOME, else ~/.config), else ~/Desktop.
// 1 when it names an existing folder that fit in out; else 0, out emptied.
int launcher_desktop_folder(char *out, size_t size);

// The Steam folder: PALVO_STEAM_ROOT when set and not empty, else
// ~/.steam/steam, else ~/.local/share/Steam, whichever is a folder first.
// 1 when one was found and fit in out; else 0, out emptied.
int launcher_steam_folder(char *out, size_t size);

// The account folder under <steam>/userdata: of the folders named by digits
// only, the one written last (the later listed when two tie). 1 when one was
// found and "<steam>/userdata/<id>" fit in out; else 0, out emptied.
int launcher_steam_account_folder(const char *steam_folder, char *out, size_t size);

// Lets the file's owner run it, as desktops ask of a launcher entry before
// they start it. 1 on success.
int launcher_file_allow_run(const char *path);

// 1 when a process whose name (its /proc/<pid>/comm) is exactly name runs.
int launcher_process_running(const char *name);

#endif

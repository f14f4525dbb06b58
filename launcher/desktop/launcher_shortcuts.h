// Shortcuts that start this launcher with a game: a desktop entry in the
// desktop folder, and a non-Steam game in the current Steam user's
// shortcuts.vdf. Both run on the UI thread and write whole files through a
// temporary sibling and a rename.
#ifndef LAUNCHER_SHORTCUTS_H
#define LAUNCHER_SHORTCUTS_H

#include <stddef.h>

#include <string>
#include <vector>

// The shortcut's name when none is given; the entry's comment is its name.
extern const char kShortcutDefaultName[];

// The argument text both writers take: each argument in double quotes with
// backslashes before a quote doubled and the quote escaped, and backslashes
// at its end doubled, so any text comes back whole from the split below.
std::string launcher_shortcut_quote_arg(const char *arg);
// Splits an argument text by those rules; quotes may also cover part of an
// argument, and blanks outside quotes separate arguments.
std::vector<std::string> launcher_shortcut_split_args(const char *text);

// The file name of a shortcut named name: "/" and control characters become
// "-", runs of dots one dot, a leading dot "_"; empty or unusable names give
// the default name. Without the ".desktop" extension.
std::string launcher_shortcut_file_name(const char *name);

// The desktop entry: exe (null or empty: this program) started with the
// arguments of args in exe's folder, saved as "<name>.desktop" in
// PALVO_DESKTOP_DIR, else the session's desktop folder. 1 when the file was
// saved; 0 with the reason in msg otherwise.
int launcher_desktop_shortcut(const char *exe, const char *args, const char *name, char *msg, size_t msg_size);

// The Steam entry: exe (null or empty: this program) with the arguments of
// args as its launch options and icon (null or empty: exe) as its icon. 1
// when the entry was added (msg emptied) or was there already (msg says so);
// 0 with the reason in msg otherwise. The file is left alone while Steam
// runs, since Steam rewrites it when it exits.
int launcher_steam_shortcut(const char *exe, const char *args, const char *name, const char *icon, char *msg,
                            size_t msg_size);

// The launch options Steam gets for the arguments: each argument quoted for
// the POSIX shell Steam hands them to. False when one holds what Steam
// would change on the way (a control character, "%command%").
bool launcher_steam_launch_options(const std::vector<std::string> &args, std::string *out);
// The Exec line of a desktop entry as it stands in the file: every argument
// quoted and escaped by the desktop-entry rules. False when one holds what a
// desktop entry cannot carry (invalid UTF-8, a control character other than
// a line break, a carriage return or a tab).
bool launcher_desktop_exec_line(const std::vector<std::string> &argv, std::string *out);

#endif

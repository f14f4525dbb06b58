// The pieces draw_ui puts together, in its own files.
#ifndef LAUNCHER_ROOT_PARTS_H
#define LAUNCHER_ROOT_PARTS_H

#include <stddef.h>

struct LauncherModel;
struct LauncherTheme;

// Header: emblem, title block and the view's buttons on the right.
void root_draw_header(LauncherModel *model, const LauncherTheme &theme);
// The accent line under the header.
void root_draw_divider(const LauncherTheme &theme);
// Under the divider, while there are any: the saves of the player's choices
// that failed, with a button that dismisses them.
void root_draw_save_notices(const LauncherTheme &theme);
// The body of the current view, inside the body region.
void root_draw_view(LauncherModel *model, const LauncherTheme &theme, int width);
// Every modal dialog in its fixed order.
void root_draw_modals(LauncherModel *model, const LauncherTheme &theme);
// The netplay dialogs drawn inline: network settings, joining, the ignore
// and block list.
void root_draw_network_settings(LauncherModel *model, const LauncherTheme &theme);
void root_draw_join_lobby(LauncherModel *model, const LauncherTheme &theme);
void root_draw_join_direct(LauncherModel *model, const LauncherTheme &theme);
void root_draw_moderation(LauncherModel *model, const LauncherTheme &theme);

// The lobby header's "Mods: ..." text from the enabled, listed features.
void root_lobby_mod_summary(const LauncherModel *model, char *out, size_t size);
// "Join Direct" is enabled: a host and a port of digits forming 1..65535.
bool root_direct_join_ready(const LauncherModel *model);
// The two joins through the netplay service; true when joined, else the
// reason is in np_lobby_message (unchanged when the service cannot join).
bool root_join_selected(LauncherModel *model);
bool root_join_direct(LauncherModel *model);

// Shared by the dialogs: opens the popup while the flag is set, centres it
// when it appears, and begins it (true when it is shown). width > 0 fixes
// its width; else it fits its content.
bool root_begin_dialog(const char *name, bool open, float width = 0.0f);
// Text in a theme colour.
void root_text_colored(const struct JnxColor &color, const char *text);
void root_text_wrapped_colored(const struct JnxColor &color, const char *text);

#endif

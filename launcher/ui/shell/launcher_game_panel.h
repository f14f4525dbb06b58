// The dashboard's game panel: box art, the verdict on the chosen game image,
// its facts, the Browse buttons and the notices under them.
#ifndef LAUNCHER_GAME_PANEL_H
#define LAUNCHER_GAME_PANEL_H

#include <stddef.h>

struct LauncherModel;
struct LauncherTheme;

void panel_game_draw(LauncherModel *model, const LauncherTheme *theme);

// Whether the footer's PLAY (RESUME) takes a press now: the gate lets the
// game start, or asks about the BIOS first; not while it is launching.
bool play_takes_presses(const LauncherModel *model);
// Whether PLAY is the window's focus as it opens: it can start the game,
// or will once the image being checked is found good. Otherwise the focus
// is on Browse For ROM, where the player makes the game ready, its ring
// shown.
bool play_has_the_focus(const LauncherModel *model);
void draw_game_panel(LauncherModel *model, const LauncherTheme *theme, bool fill);

// The game-image patterns to offer: the host's list when it gave one, else
// the console's, else none (count 0).
struct GamePanelPatterns {
    const char *const *patterns;
    int count;
    const char *label;
};
GamePanelPatterns game_panel_patterns(const LauncherModel *model);

// "Browse For ROM", "Browse For Disc 2", with " / SBI" when the host pairs
// SBI files; and the title of the dialog it opens.
void game_panel_browse_label(const LauncherModel *model, char *out, size_t size);
void game_panel_browse_title(const LauncherModel *model, char *out, size_t size);

// The verdict line while the image is checked: "Checking the ROM… 42%", the
// percentage only while the fraction is known (0..1).
void game_panel_checking_text(const LauncherModel *model, float fraction, char *out, size_t size);

// The height the panel keeps for everything under the art in its first
// frame (later frames measure it), before the wrapped error and message
// texts; picker_offer is whether the built-in browser button shows.
float game_panel_reserved_height(const LauncherModel *model, bool picker_offer);

#endif

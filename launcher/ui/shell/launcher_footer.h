// The footer under every view: the gradient line and the row of buttons
// with PLAY at its right end.
#ifndef LAUNCHER_FOOTER_H
#define LAUNCHER_FOOTER_H

#include <stddef.h>

struct LauncherModel;
struct LauncherTheme;

void draw_footer(LauncherModel *model, const LauncherTheme *theme);
// The height the footer takes at that width: one row of controls (92), or
// more when they do not fit side by side.
float footer_height(const LauncherModel *model, float width);

// What the tooltip of a disabled PLAY says: none (PLAY is enabled or the
// launch is announced), a line naming the first thing missing, or the
// verdict's headline with the message under it.
enum FooterPlayTip { kPlayTipNone = 0, kPlayTipText = 1, kPlayTipVerdict = 2 };
// Fills out with the line (kPlayTipText) or the headline (kPlayTipVerdict).
FooterPlayTip footer_play_tooltip(const LauncherModel *model, char *out, size_t size);

#endif

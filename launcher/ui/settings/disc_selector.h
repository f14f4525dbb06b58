// The combo that chooses which disc of a multi-disc set boots.
#ifndef PALVO_DISC_SELECTOR_H
#define PALVO_DISC_SELECTOR_H

struct LauncherModel;
struct LauncherTheme;

// Draws nothing for a fixed game image or a set of fewer than two discs.
// boxed draws it in a bordered box labelled "Disc to boot", else under the
// label "Disc Selection".
void draw_disc_selector(LauncherModel *model, const LauncherTheme *theme, float width, bool boxed);

#endif

// The verdict of the chosen disc: a headline with an icon, an optional disc
// selector, a checklist of what the check found and the note under it.
#ifndef PALVO_VERDICT_BLOCK_H
#define PALVO_VERDICT_BLOCK_H

#include "ui/shell/theme/launcher_theme.h"

struct LauncherModel;

// The block asks the page around it to scroll a disc note into view: the
// flag and the note's top and bottom in screen units. The page clears the
// flag once it has scrolled.
extern bool g_disc_note_reveal;
extern float g_disc_note_top;
extern float g_disc_note_bottom;

// The colour of a disc this build refuses.
extern const JnxColor kDiscRefusalColor;

// with_selector adds the unboxed disc selector under the headline; reveal
// lets a new refusal note ask for the scroll above.
void draw_verdict_block(LauncherModel *model, const LauncherTheme *theme, float width, bool with_selector,
                        bool reveal);

// One row of the checklist as the block shows it.
struct VerdictRow {
    const char *label;
    char value[96];
    bool mark; // a tick or cross is drawn
    bool ok;
    bool refusal_cross; // the cross uses the refusal colour
    bool muted_label;   // a longer explanation row
};

// The checklist rows for the model's disc; returns how many were written
// (at most max_rows).
int verdict_checklist_rows(LauncherModel *model, VerdictRow *rows, int max_rows);

// The headline text for the model's disc (before text lookup).
const char *verdict_headline(const LauncherModel *model);

#endif

// Layout and texts of the controller view's binding tables, apart from the
// drawing so that they can be checked on their own.
#ifndef PALVO_CONTROLLER_BINDS_H
#define PALVO_CONTROLLER_BINDS_H

#include <stddef.h>

struct LauncherSystemProfile;

// Which button each cell of a binding table shows: the profile's grid
// (listed column by column) when it holds exactly the player's buttons,
// else 1 to 4 columns by width in button order.
struct BindsLayout {
    const int *order;  // null: cell k shows button k
    int columns;
    int rows;
    int count;
};
BindsLayout binds_layout(const LauncherSystemProfile *profile, int count, float available, float column_width);
// The button of cell k, cells counted row by row.
int binds_layout_button(const BindsLayout &layout, int cell);

// The names of the other buttons whose primary or alternate text is text
// (the slot of button itself excepted), in button order joined by ", ", cut
// at 159 characters; empty for an unbound text.
void binding_also_bound(const char *text, const char *const *primary, const char *const *alternate,
                        const char *const *names, int count, int button, int slot, char *out, size_t size);

#endif

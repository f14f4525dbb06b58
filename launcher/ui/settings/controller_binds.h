// Layout and texts of the controller view's binding tables, apart from the
// drawing so that they can be checked on their own.
#ifndef PALVO_CONTROLLER_BINDS_H
#define PALVO_CONTROLLER_BINDS_H

#include <stddef.h>

struct LauncherSystemProfile;

// Which button each cell of a binding grid shows. A console's own grid (the
// PlayStation's, or a profile's that holds exactly the player's buttons)
// lists its buttons column by column and keeps that order in fewer columns;
// any other grid shows the buttons in their order, row by row.
struct BindsLayout {
    const int *order;  // null: the buttons in their order, row by row
    int columns;
    int rows;
    int count;
};
BindsLayout binds_layout(const int *order, int count, int columns);
// The profile's grid order when it holds exactly count buttons, with its
// columns; else null.
const int *binds_profile_order(const LauncherSystemProfile *profile, int count, int *columns);
// The button of cell k, cells counted row by row; -1 for a cell left empty.
int binds_layout_button(const BindsLayout &layout, int cell);
// The button at a place of the grid's own order (the one auto map follows),
// whatever its columns.
int binds_layout_entry(const BindsLayout &layout, int position);

// A grid's cell: the button's name (and the gap after it), then its slot
// buttons side by side, each at least as wide as the widest text it may
// show, as wide as the grid's look asks where there is room.
struct BindsCell {
    float name_w;
    int slots;
    float look_slot_w;
    float text_slot_w;
};
// The columns a grid takes in the width (at most `most`, at least 1): the
// most whose cells fit with their texts whole, and the width of their slots
// and columns (without the table's cell padding).
struct BindsFit {
    int columns;
    float slot_w;
    float column_w;
};
BindsFit binds_fit(const BindsCell &cell, int most, float available, float cell_padding);
// The columns of the look's width the width holds, 1 to 4: the most a grid
// in button order takes.
int binds_look_columns(const BindsCell &cell, float available, float cell_padding);

// The names of the other buttons whose primary or alternate text is text
// (the slot of button itself excepted), in button order joined by ", ", cut
// at 159 characters; empty for an unbound text.
void binding_also_bound(const char *text, const char *const *primary, const char *const *alternate,
                        const char *const *names, int count, int button, int slot, char *out, size_t size);

#endif

// Lists whose selected row a pane beside them shows (the Mods features and
// packages, the memory cards' saves): the pane shows what the player sees
// selected, so a change made in it applies to that row.
#ifndef LAUNCHER_LIST_SELECT_H
#define LAUNCHER_LIST_SELECT_H

#include <stddef.h>

// After each item of the row of that index: when keys or a pad have put the
// focus on it, the row becomes the selected one. It only selects; nothing
// is pressed. True when it did. A move from beside the list (Left from the
// pane that shows the selected row) comes to the selected row instead, to
// its item of the same place in the row, when the list shows it.
bool list_select_on_focus(int *selected, int index);

// After an item of the list that is no row (a group's header): a move from
// beside the list that lands on it comes to the selected row instead (its
// item nearest the side the move came from), brought into sight where the
// list scrolled it out, as one landing on another row does.
void list_item_on_focus(const int *selected);

// Right after the region of the pane that shows the selected row begins
// (when it shows one): Tab goes from each row into its pane and on to the
// next row, Shift+Tab back the same way, so that the keys reach the pane of
// every row.
void list_pane_begin(const int *selected);

// After a row's selectable that returned `pressed`: whether Enter, Space or
// pad A pressed it (not the pointer). A row with no action of its own but a
// context menu opens the menu then, as the context key does.
bool list_row_pressed_by_keys(bool pressed);

// Whether the row just drawn (a selectable) has the focus of the keys or the
// pad, or the pointer over it and over no control drawn over it before (its
// name, a button): what its own tooltip is for.
bool list_row_hovered(void);

// The row the pane shows, given the indices of the rows the list shows:
// the selected one while the list shows it, else the first one shown;
// -1 when the list shows none (a search hides every row), and the pane
// then shows no row.
int list_shown_selection(int selected, const int *shown, size_t count);

#endif

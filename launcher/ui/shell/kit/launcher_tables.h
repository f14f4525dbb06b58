// Tables of the launcher's pages.
#ifndef LAUNCHER_TABLES_H
#define LAUNCHER_TABLES_H

// ImGui::TableHeadersRow for a table whose headers only name their columns
// (they neither sort nor reorder): the cells draw and take the mouse as
// usual, but keyboard and gamepad moves pass over them, and a view that
// opens on the table puts its focus on the first row or control below.
void table_headers_row_without_focus(void);

// After an item of a row of a table whose header rows stay in place as it
// scrolls: where keys or a pad have just moved the focus to the item and
// the headers cover part of it (the library scrolls it only into the
// table's whole height), the table scrolls the least that shows it, and
// its ring, below them. The frame is laid out again before it is shown.
void table_item_clear_of_headers(void);

#endif

// Where the footer's controls go: one row of 46-unit controls while they
// fit, more rows when the window is narrow, so that none overlaps another
// and each stays inside the window.
#ifndef LAUNCHER_FOOTER_LAYOUT_H
#define LAUNCHER_FOOTER_LAYOUT_H

struct FooterItem {
    float width;
    float gap_after;  // to the next control on the same row
    bool right;       // lines up at the row's right edge (PLAY's side), else at its left
};

struct FooterPlace {
    float x;    // from the footer's left edge
    float width;
    int row;    // 0 is the top row
};

const float kFooterRowHeight = 46.0f;
const float kFooterRowGap = 8.0f;
// From the footer's top to its first row, and under the last row (room for
// the line that says how a shortcut went).
const float kFooterTop = 1.5f + 22.25f;
const float kFooterBottom = 22.25f;

// Lays out n controls in order, the last being PLAY: taken from the last
// backwards, they fill the bottom row while it has room, then the row above,
// and so on; a control wider than the footer gets the footer's width.
// Returns the number of rows (1 at least, 0 for no controls).
int footer_flow(const FooterItem *items, int n, float avail, FooterPlace *out);

// The footer's height for that many rows (one row gives 92).
float footer_rows_height(int rows);

#endif

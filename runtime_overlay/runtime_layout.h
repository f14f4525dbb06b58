// Where the software renderer puts the menu in a frame of a given size; the
// pointer hit-test uses the same places.
#ifndef PALVO_RUNTIME_LAYOUT_H
#define PALVO_RUNTIME_LAYOUT_H

#include <cstdint>

#include "runtime_ui_internal.h"

struct RuntimeRect {
    int x, y, w, h;
};

struct RuntimeLayout {
    int u;         // one unit: the frame height / 224, at least 1
    int margin;    // inner margin of the panel, 8 units
    bool touch;
    int growth;    // extra header height when title and subtitle need two lines
    int list_top;  // y of the first row's text
    int list_bottom;
    int row_h;
    int visible;   // rows that fit
    RuntimeRect panel;
    RuntimeRect buttons[4];  // touch footer: Back, Up, Down, Close
    uint64_t total;          // rows of the page or the section list
    uint64_t first;          // first row shown
    char subtitle[256];      // the page title inside a folder, else the runtime's subtitle
};

int runtime_unit(int height);
void runtime_layout(const PalvoRuntimeUi *ui, int width, int height, RuntimeLayout *out);
// The right edge text runs to: the panel less its margin.
int runtime_text_limit(const RuntimeLayout &l);
// The top of the row drawn for text at text_y.
RuntimeRect runtime_row_rect(const RuntimeLayout &l, int text_y);
// The "-" and "+" boxes of a touch row whose value text is value_w wide.
void runtime_row_boxes(const RuntimeLayout &l, int text_y, int value_w, RuntimeRect *minus, RuntimeRect *plus);
// Whether an item row has the touch steppers.
bool runtime_row_has_boxes(const RuntimeLayout &l, const PalvoRuntimeUiItem *item);

#endif

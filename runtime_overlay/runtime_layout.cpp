/*
 * Computes where the menu's parts go in a frame, with the sizes built from one whole-pixel unit.
 * runtime_layout fills the structure from the menu state and the frame size: first the panel, then
 * the header, whose height decides where the list starts, then the rows and the touch buttons. The
 * row functions derive their rectangles from that finished structure, so it has to be filled
 * before they are called. Nothing is kept here between calls.
 */
#include "runtime_layout.h"

#include <cstring>

namespace {

// Returns buf itself for a folder title, but the runtime's own string otherwise; the caller
// compares pointers to tell them apart.
const char *header_subtitle(const PalvoRuntimeUi *ui, char *buf, size_t size) {
    if (ui->in_section && ui->folder[0]) {
        palvo_runtime_ui_page_title(ui, buf, size);
        return buf;
    }
    return ui->desc.subtitle ? ui->desc.subtitle : "";
}

}  // namespace

int runtime_unit(int height) { return height >= 224 ? height / 224 : 1; }

int runtime_text_limit(const RuntimeLayout &l) { return l.panel.x + l.panel.w - l.margin; }

RuntimeRect runtime_row_rect(const RuntimeLayout &l, int text_y) {
    return RuntimeRect{l.panel.x + 4 * l.u, text_y - 3 * l.u, l.panel.w - 8 * l.u, l.row_h};
}

// Works leftwards from the text limit. With u = 1, a limit of 300 and value_w = 18, plus covers
// 278 to 300 and minus 230 to 252, leaving the value 4 units of space on either side.
void runtime_row_boxes(const RuntimeLayout &l, int text_y, int value_w, RuntimeRect *minus, RuntimeRect *plus) {
    int side = 22 * l.u;
    int plus_x = runtime_text_limit(l) - side;
    *plus = RuntimeRect{plus_x, text_y - l.u, side, side};
    *minus = RuntimeRect{plus_x - (8 * l.u + value_w + side), text_y - l.u, side, side};
}

// Tests a range, so it depends on the order of the item kinds in their enum.
bool runtime_row_has_boxes(const RuntimeLayout &l, const PalvoRuntimeUiItem *item) {
    return l.touch && item && item->kind >= PALVO_RUNTIME_UI_TOGGLE && item->kind <= PALVO_RUNTIME_UI_CHOICE;
}

void runtime_layout(const PalvoRuntimeUi *ui, int width, int height, RuntimeLayout *out) {
    RuntimeLayout &l = *out;
    int u = runtime_unit(height);
    l.u = u;
    l.margin = 8 * u;
    l.touch = (ui->desc.layout_flags & PALVO_RUNTIME_UI_LAYOUT_TOUCH) != 0;
    // Six units stay free at either side, up to a panel of 244 units: a 320 x 224 frame gives 244
    // at x = 38.
    int pw = width - 12 * u < 244 * u ? width - 12 * u : 244 * u;
    if (pw < 1) pw = 1;
    l.panel = RuntimeRect{(width - pw) / 2, 6 * u, pw, height - 12 * u};

    const char *title = ui->desc.title ? ui->desc.title : "Settings";
    const char *subtitle = header_subtitle(ui, l.subtitle, sizeof l.subtitle);
    // A folder title is already in place, so it is not copied onto itself.
    if (subtitle != l.subtitle) runtime_copy_text(l.subtitle, sizeof l.subtitle, subtitle);
    int header_chars = runtime_ascii_count(title) + runtime_ascii_count(l.subtitle);
    // The subtitle moves to a second line when both texts and a 4-unit gap do not fit. At u = 1
    // and pw = 244 there is room for 228: 37 characters need 226, 38 need 232.
    l.growth = l.subtitle[0] && pw - 16 * u < 4 * u + header_chars * 6 * u ? 10 * u : 0;
    l.list_top = 38 * u + l.growth;

    l.row_h = (l.touch ? 26 : 15) * u;
    l.list_bottom = height - 6 * u - (l.touch ? 32 : 28) * u;
    // At least one row is shown, even in a frame too low for it.
    int fit = (l.list_bottom - l.list_top) / l.row_h;
    l.visible = fit > 1 ? fit : 1;

    l.total = runtime_view_total(ui);
    uint64_t selected = runtime_view_selected(ui);
    // Scrolls just far enough to keep the selection on the last visible row: row 12 with 10
    // visible gives first = 3.
    l.first = selected >= uint64_t(l.visible) ? selected - uint64_t(l.visible) + 1 : 0;

    // The 28 units are two side margins of 8 and three gaps of 4.
    int b = (pw - 28 * u) / 4;
    for (int i = 0; i < 4; ++i)
        l.buttons[i] = RuntimeRect{l.panel.x + 8 * u + i * (b + 4 * u), l.list_bottom + u, b, 22 * u};
}

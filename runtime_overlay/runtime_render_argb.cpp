// The software renderer: the open menu and the toast drawn straight into the
// runtime's frame in the console's launcher colours.
#include <cstring>

#include "runtime_canvas.h"
#include "runtime_layout.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

const char kGenericHint[] = "UP/DOWN SELECT  LEFT/RIGHT CHANGE  ENTER ACCEPT";
const char kFolderHint[] = "ENTER OPEN  ESC BACK";
// In the order of the layout's buttons, which draw_footer pairs with these by index.
const char *const kButtonLabels[4] = {"Back", "Up", "Down", "Close"};

// The theme colours as 24-bit values; their own alpha is dropped, since the canvas takes alpha
// separately.
struct Colors {
    uint32_t panel, control_hovered, border, accent2, text, text_muted;
};

// Clamps a channel to 0..1 before scaling, so it cannot spill into its neighbour, then truncates:
// 0.5 becomes 127.
uint32_t rgb_of(const JnxColor &c) {
    auto channel = [](float v) { return uint32_t(int((v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f) * 255)); };
    return channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

Colors colors_for(const PalvoRuntimeUi *ui) {
    LauncherTheme theme;
    launcher_theme_for_game(&theme, ui->desc.console_key);
    return Colors{rgb_of(theme.panel),  rgb_of(theme.control_hovered), rgb_of(theme.border),
                  rgb_of(theme.accent2), rgb_of(theme.text),           rgb_of(theme.text_muted)};
}

void text(const RuntimeCanvas &c, int x, int y, int u, uint32_t rgb, const char *s, int right) {
    canvas_text(c, x, y, u, rgb, s, std::strlen(s), right);
}

// Six units per character, which counts the blank column after the last glyph as well.
int text_width(const char *s, int u) { return runtime_ascii_count(s) * 6 * u; }

void draw_header(const PalvoRuntimeUi *ui, const RuntimeCanvas &c, const RuntimeLayout &l, const Colors &k) {
    int u = l.u, limit = runtime_text_limit(l);
    int x = l.panel.x + l.margin, y = l.panel.y + l.margin;
    text(c, x, y, u, k.accent2, ui->desc.title ? ui->desc.title : "Settings", limit);
    if (l.subtitle[0]) {
        // The subtitle ends at the right limit, or starts at the left margin and is cut off on the
        // right when it is too wide. growth is 0 when it shares the title's line.
        int sx = limit - text_width(l.subtitle, u);
        text(c, sx > x ? sx : x, y + l.growth, u, k.text_muted, l.subtitle, limit);
    }
    canvas_rect(c, x, l.panel.y + 24 * u + l.growth, l.panel.w - 16 * u, u, k.border, 255);
}

// Draws a section or folder row. The length is passed because a folder name is a pointer and a
// length rather than a string of its own.
void draw_nav_row(const RuntimeCanvas &c, const RuntimeLayout &l, const Colors &k, int y, const char *name,
                  size_t len, bool selected) {
    int u = l.u, limit = runtime_text_limit(l);
    // Stops 12 units before the limit, so a long name cannot run into the arrow.
    canvas_text(c, l.panel.x + l.margin, y, u, selected ? k.text : k.text_muted, name, len, limit - 12 * u);
    // The arrow is 5 units wide and so ends exactly at the limit, which canvas_text still accepts.
    text(c, limit - 5 * u, y, u, selected ? k.accent2 : k.text_muted, ">", limit);
}

// Draws an item as a label on the left and a value on the right, or as a label, value and two
// stepper boxes where the layout has them. The value is measured first because its width decides
// where the label must stop.
void draw_item_row(const PalvoRuntimeUi *ui, const RuntimeCanvas &c, const RuntimeLayout &l, const Colors &k, int y,
                   const PalvoRuntimeUiItem *item, bool selected) {
    int u = l.u, limit = runtime_text_limit(l);
    bool enabled = palvo_runtime_ui_item_enabled(ui, item) != 0;
    uint32_t label_color = enabled && selected ? k.text : k.text_muted;
    const char *label = item->label ? item->label : "";
    char value[96];
    runtime_item_value(ui, item, value, sizeof value);
    int value_w = text_width(value, u);
    if (!runtime_row_has_boxes(l, item)) {
        int vx = limit - value_w;
        text(c, vx, y, u, enabled && selected ? k.accent2 : k.text_muted, value, limit);
        // The label gives way to the value: it ends at least 8 units before it.
        text(c, l.panel.x + l.margin, y, u, label_color, label, vx - 8 * u);
        return;
    }
    RuntimeRect minus, plus;
    runtime_row_boxes(l, y, value_w, &minus, &plus);
    // Sits in the gap that runtime_row_boxes left for a value of this width, so both must be given
    // the same value_w.
    text(c, plus.x - 4 * u - value_w, y, u, label_color, value, plus.x - 4 * u);
    const RuntimeRect *boxes[2] = {&minus, &plus};
    const char *signs[2] = {"-", "+"};
    for (int i = 0; i < 2; ++i) {
        const RuntimeRect &b = *boxes[i];
        canvas_outline(c, b.x, b.y, b.w, b.h, u, k.border);
        // Centres a 7-unit glyph in the 22-unit box. Multiplying before halving keeps the half
        // unit at larger scales: 7 pixels at u = 1, 15 at u = 2.
        text(c, b.x + 8 * u, b.y + 15 * u / 2, u, label_color, signs[i], b.x + b.w);
    }
    text(c, l.panel.x + l.margin, y, u, label_color, label, minus.x - 4 * u);
}

// Draws the rows from l.first on, until the visible rows or the entries run out. The selection bar
// goes down before the row's text, which it would otherwise cover.
void draw_rows(const PalvoRuntimeUi *ui, const RuntimeCanvas &c, const RuntimeLayout &l, const Colors &k) {
    uint64_t selected = runtime_view_selected(ui);
    for (int i = 0; i < l.visible; ++i) {
        uint64_t index = l.first + uint64_t(i);
        if (index >= l.total) break;
        int y = l.list_top + i * l.row_h;
        bool is_selected = index == selected;
        if (is_selected) {
            RuntimeRect bar = runtime_row_rect(l, y);
            canvas_rect(c, bar.x, bar.y, bar.w, bar.h, k.control_hovered, 255);
        }
        // Outside a section the rows are the section names, and index counts sections instead of
        // page entries.
        if (!ui->in_section) {
            const char *name = ui->sections[index];
            draw_nav_row(c, l, k, y, name, std::strlen(name), is_selected);
            continue;
        }
        RuntimePageEntry entry;
        if (!runtime_page_entry(ui, index, &entry)) break;
        if (entry.item)
            draw_item_row(ui, c, l, k, y, entry.item, is_selected);
        else
            draw_nav_row(c, l, k, y, entry.folder, entry.folder_len, is_selected);
    }
}

// The hint follows the selected row: an item's own help if it has some, the folder hint on a
// folder, and the generic one in the section list or when the row has no entry. entry is read only
// after the lookup has succeeded.
const char *footer_hint(const PalvoRuntimeUi *ui) {
    RuntimePageEntry entry;
    if (!ui->in_section || !runtime_page_entry(ui, ui->row, &entry)) return kGenericHint;
    if (!entry.item) return kFolderHint;
    return entry.item->help && entry.item->help[0] ? entry.item->help : kGenericHint;
}

void draw_footer(const PalvoRuntimeUi *ui, const RuntimeCanvas &c, const RuntimeLayout &l, const Colors &k) {
    int u = l.u;
    canvas_rect(c, l.panel.x + l.margin, l.list_bottom - 4 * u, l.panel.w - 16 * u, u, k.border, 255);
    // Without touch the footer is one line of hint text; with touch the four buttons take its
    // place.
    if (!l.touch) {
        text(c, l.panel.x + l.margin, l.list_bottom + 3 * u, u, k.text_muted, footer_hint(ui), runtime_text_limit(l));
        return;
    }
    for (int i = 0; i < 4; ++i) {
        const RuntimeRect &b = l.buttons[i];
        canvas_outline(c, b.x, b.y, b.w, b.h, u, k.border);
        // "Back" at u = 1 is 24 wide, so in a 54-wide button it starts 15 in.
        int x = b.x + (b.w - text_width(kButtonLabels[i], u)) / 2;
        text(c, x, b.y + (22 * u - 7 * u) / 2, u, k.text, kButtonLabels[i], b.x + b.w);
    }
}

}  // namespace

// Draws a centred box near the top, sized to its text. The title and the body's lines are gathered
// first, at most 8 together, because the box must be painted before the text. The lines point into
// the strings of ui and are not copied.
void runtime_render_toast(const PalvoRuntimeUi *ui, const RuntimeCanvas &c, int u) {
    struct Line {
        const char *text;
        size_t len;
    } lines[8];
    int n = 0;
    bool has_title = ui->toast_title[0] != '\0';
    if (has_title) lines[n++] = Line{ui->toast_title, std::strlen(ui->toast_title)};
    // A newline at the very end adds no empty line, while two in a row give an empty one between.
    for (const char *p = ui->toast_body; *p && n < 8;) {
        const char *end = std::strchr(p, '\n');
        size_t len = end ? size_t(end - p) : std::strlen(p);
        lines[n++] = Line{p, len};
        if (!end) break;
        p = end + 1;
    }
    if (n == 0) return;
    int widest = 0;
    for (int i = 0; i < n; ++i) {
        int chars = 0;
        // Counts the bytes that canvas_text draws, so that the width matches the result.
        for (size_t j = 0; j < lines[i].len; ++j) chars += static_cast<unsigned char>(lines[i].text[j]) < 128;
        if (chars > widest) widest = chars;
    }
    // Four units of padding at either side: 10 characters at u = 2 give 120 + 16 = 136. A box too
    // wide for the canvas is narrowed, and canvas_text cuts the lines to it.
    int w = widest * 6 * u + 8 * u;
    if (w > c.width - 2 * u) w = c.width - 2 * u;
    // Lines are 9 units apart; three lines at u = 1 make a box 33 high.
    int x = (c.width - w) / 2, y = 4 * u, h = n * 9 * u + 6 * u;
    LauncherTheme theme;
    launcher_theme_for_game(&theme, ui->desc.console_key);
    canvas_rect(c, x, y, w, h, rgb_of(theme.panel), int(230 * ui->opacity));
    // Half a unit thick but at least one pixel, since u / 2 is 0 at u = 1.
    canvas_outline(c, x, y, w, h, u < 2 ? 1 : u / 2, rgb_of(theme.accent2));
    for (int i = 0; i < n; ++i) {
        uint32_t color = i == 0 && has_title ? rgb_of(theme.accent2) : rgb_of(theme.text);
        canvas_text(c, x + 4 * u, 8 * u + i * 9 * u, u, color, lines[i].text, lines[i].len, x + w - 4 * u);
    }
}

// Paints from back to front: backdrop, panel, header, rows, footer, status, toast. It takes a
// non-const ui because drawing the status also counts it down.
void runtime_render_menu(PalvoRuntimeUi *ui, const RuntimeCanvas &c) {
    RuntimeLayout l;
    runtime_layout(ui, c.width, c.height, &l);
    Colors k = colors_for(ui);
    // A dim equal to the divisor gives an alpha of about 130, and a dim of 1 about 221; the cap
    // matters only for larger values.
    int backdrop = int(ui->dim * 130.0f / 0.5882353f);
    canvas_rect(c, 0, 0, c.width, c.height, 0, backdrop < 255 ? backdrop : 255);
    canvas_rect(c, l.panel.x, l.panel.y, l.panel.w, l.panel.h, k.panel, int(ui->opacity * 238));
    canvas_outline(c, l.panel.x, l.panel.y, l.panel.w, l.panel.h, l.u, k.accent2);
    draw_header(ui, c, l, k);
    draw_rows(ui, c, l, k);
    draw_footer(ui, c, l, k);
    if (ui->status_timer > 0) {
        int limit = runtime_text_limit(l);
        // With touch the status goes just under the buttons, which end 23 units below list_bottom;
        // otherwise it goes under the hint line.
        int y = l.touch ? l.list_bottom + 24 * l.u : l.panel.y + l.panel.h - 12 * l.u;
        text(c, limit - text_width(ui->status, l.u), y, l.u, k.accent2, ui->status, limit);
        // Counts drawn frames, not time, so the status lasts longer at a lower frame rate.
        --ui->status_timer;
    }
    if (palvo_runtime_ui_toast_visible(ui)) runtime_render_toast(ui, c, l.u);
}

// stride is in bytes, as ArgbFrame expects. With the menu closed and no toast visible the frame is
// left untouched.
extern "C" void palvo_runtime_ui_render_argb8888(PalvoRuntimeUi *ui, uint32_t *pixels, int32_t width, int32_t height,
                                                 int32_t stride) {
    if (!ui || !runtime_frame_ok(pixels, width, height, stride)) return;
    ArgbFrame frame{reinterpret_cast<uint8_t *>(pixels), width, height, stride};
    RuntimeCanvas canvas = runtime_argb_canvas(&frame);
    if (ui->open)
        runtime_render_menu(ui, canvas);
    else if (palvo_runtime_ui_toast_visible(ui))
        runtime_render_toast(ui, canvas, runtime_unit(height));
}

// Input codes, pointer taps and the value changes behind them.
#include <cstdint>

#include "runtime_layout.h"
#include "runtime_ui_internal.h"

namespace {

// kTargetNone is 0, so a cleared RuntimeUiPress names no target.
enum RuntimeUiTarget { kTargetNone, kTargetBack, kTargetUp, kTargetDown, kTargetClose, kTargetRow, kTargetMinus, kTargetPlus };

// Moves one step and wraps at the ends: of 5 rows, down from 4 gives 0 and up from 0 gives 4. A
// position past the end also lands in range. n must be at least 1, which the callers check.
uint64_t wrap_step(uint64_t cur, uint64_t n, int delta) {
    if (delta > 0) return cur + 1 >= n ? 0 : cur + 1;
    return cur == 0 || cur > n ? n - 1 : cur - 1;
}

void move_selection(PalvoRuntimeUi *ui, int delta) {
    if (!ui->in_section) {
        ui->section = ui->section_count ? wrap_step(ui->section, ui->section_count, delta) : 0;
        return;
    }
    uint64_t n = runtime_page_count(ui);
    if (n == 0) return;
    if (!(ui->desc.nav_flags & PALVO_RUNTIME_UI_NAV_SKIP_DISABLED)) {
        ui->row = wrap_step(ui->row, n, delta);
        return;
    }
    uint64_t r = ui->row;
    // Tries each of the other rows once, wrapping round. If none can be selected, the selection
    // stays where it is.
    for (uint64_t k = 1; k < n; ++k) {
        r = wrap_step(r, n, delta);
        RuntimePageEntry entry;
        if (runtime_page_entry(ui, r, &entry) && runtime_entry_selectable(ui, entry)) {
            ui->row = r;
            return;
        }
    }
}

int32_t clamp_to_int32(int64_t v) {
    return v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : int32_t(v);
}

// The next value of a choice; false when the choice has no values.
// Worked in 64 bits and kept to the choice, so that no range or count can
// overflow into a value outside it.
bool next_choice(const PalvoRuntimeUiItem *item, int32_t old, int step, int32_t *out) {
    if (item->choice_values && item->choice_count > 0) {
        uint64_t n = item->choice_count;
        uint64_t index = 0;
        while (index < n && item->choice_values[index] != old) ++index;
        // A value not in the list is treated as the first one. With values 10, 20, 30, stepping up
        // from 15 gives 20, and from 30 it wraps to 10.
        if (index == n) index = 0;
        index = step > 0 ? (index + 1 == n ? 0 : index + 1) : (index == 0 ? n - 1 : index - 1);
        *out = item->choice_values[index];
        return true;
    }
    // Without a value list the choices are consecutive numbers from min. A choice_count above 0
    // sets how many there are; otherwise the span from min to max does.
    int64_t n = item->choice_count > 0 ? (item->choice_count > uint64_t(INT64_MAX) ? INT64_MAX : int64_t(item->choice_count))
                                       : int64_t(item->max) - item->min + 1;
    if (n < 1) return false;
    int64_t offset = (int64_t(old) - item->min + step) % n;
    // The remainder takes the sign of the dividend in C++. With min 1, max 3 and old 1, a step of
    // -1 gives -1 % 3 = -1, which becomes 2 and so the value 3.
    if (offset < 0) offset += n;
    *out = clamp_to_int32(int64_t(item->min) + offset);
    return true;
}

// An item with a prompt needs two accepts: the first just shows the prompt through
// palvo_runtime_ui_confirm. The caller has checked that desc.activate is set.
void run_action(PalvoRuntimeUi *ui, const PalvoRuntimeUiItem *item) {
    const char *prompt = runtime_item_prompt(ui, item);
    if (prompt && !palvo_runtime_ui_confirm(ui, item, prompt)) return;
    if (ui->desc.activate(ui->desc.user_data, item)) runtime_status(ui, "Done", kDoneFrames);
}

// Computes the new value by kind, stores it, then reports it. Without set_value or a readable
// current value nothing happens.
void change_value(PalvoRuntimeUi *ui, const PalvoRuntimeUiItem *item, int direction, int repeat) {
    int32_t old = 0;
    if (!ui->desc.set_value || !palvo_runtime_ui_current_value(ui, item, &old)) return;
    int sign = direction < 0 ? -1 : 1;
    int32_t value = old;
    switch (item->kind) {
    case PALVO_RUNTIME_UI_TOGGLE:
        // A held key would flip the toggle back and forth, so repeats are ignored. Direction plays
        // no part.
        if (repeat) return;
        value = old == 0 ? 1 : 0;
        break;
    case PALVO_RUNTIME_UI_RANGE: {
        // A step below 1 counts as 1. The sum is made in 64 bits and then limited: with max 100
        // and step 10, 95 goes to 105 and is cut to 100.
        int64_t next = int64_t(old) + int64_t(sign) * (item->step > 1 ? item->step : 1);
        if (next < item->min) next = item->min;
        if (next > item->max) next = item->max;
        value = int32_t(next);
        break;
    }
    case PALVO_RUNTIME_UI_CHOICE:
        if (!next_choice(item, old, sign, &value)) return;
        break;
    default:
        return;
    }
    // An unchanged value, such as a range already at its limit, is neither written nor announced
    // as saved.
    if (value == old || !ui->desc.set_value(ui->desc.user_data, item, value)) return;
    runtime_status(ui, "Saved", kDoneFrames);
    if (ui->desc.on_saved) ui->desc.on_saved(ui->desc.user_data);
}

struct Hit {
    int target;
    uint64_t row;
};

bool inside(const RuntimeRect &r, int x, int y) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; }

// Finds what lies under a point, using the layout computed for this frame size. Sizes outside the
// frame limits and points outside the panel hit nothing.
Hit hit_test(const PalvoRuntimeUi *ui, int32_t width, int32_t height, int32_t x, int32_t y) {
    const Hit none{kTargetNone, 0};
    if (width < 1 || height < 1 || width > PALVO_FRAME_MAX_SIDE || height > PALVO_FRAME_MAX_SIDE) return none;
    RuntimeLayout l;
    runtime_layout(ui, width, height, &l);
    if (!inside(l.panel, x, y)) return none;
    if (l.touch) {
        // The order must match that of l.buttons.
        static const int kButtons[4] = {kTargetBack, kTargetUp, kTargetDown, kTargetClose};
        for (int i = 0; i < 4; ++i)
            if (inside(l.buttons[i], x, y)) return Hit{kButtons[i], 0};
    }
    for (int i = 0; i < l.visible; ++i) {
        uint64_t row = l.first + uint64_t(i);
        if (row >= l.total) break;
        int text_y = l.list_top + i * l.row_h;
        RuntimePageEntry entry{nullptr, nullptr, 0};
        if (ui->in_section && !runtime_page_entry(ui, row, &entry)) break;
        // With the skip flag, disabled items cannot be tapped, just as move_selection passes over
        // them.
        bool no_target = entry.item && (ui->desc.nav_flags & PALVO_RUNTIME_UI_NAV_SKIP_DISABLED) &&
                         !runtime_entry_selectable(ui, entry);
        if (runtime_row_has_boxes(l, entry.item)) {
            char value[96];
            runtime_item_value(ui, entry.item, value, sizeof value);
            RuntimeRect minus, plus;
            // The boxes are placed by the width of the value text, at 6 * l.u per ASCII character:
            // 4 characters with u = 2 take 48. The text therefore has to be fetched before the
            // boxes can be tested.
            runtime_row_boxes(l, text_y, runtime_ascii_count(value) * 6 * l.u, &minus, &plus);
            // The boxes are tested before the row's own rectangle, so a point that lies in both
            // counts as minus or plus.
            if (inside(minus, x, y)) return no_target ? none : Hit{kTargetMinus, row};
            if (inside(plus, x, y)) return no_target ? none : Hit{kTargetPlus, row};
        }
        if (!inside(runtime_row_rect(l, text_y), x, y)) continue;
        return no_target ? none : Hit{kTargetRow, row};
    }
    return none;
}

// Carries out a completed tap. Back, up and down go through palvo_runtime_ui_handle_input, so they
// follow the same rules as the input codes.
void act_on_tap(PalvoRuntimeUi *ui, const Hit &hit) {
    switch (hit.target) {
    case kTargetBack:
        palvo_runtime_ui_handle_input(ui, PALVO_RUNTIME_UI_INPUT_BACK, 1, 0);
        return;
    case kTargetUp:
        palvo_runtime_ui_handle_input(ui, PALVO_RUNTIME_UI_INPUT_UP, 1, 0);
        return;
    case kTargetDown:
        palvo_runtime_ui_handle_input(ui, PALVO_RUNTIME_UI_INPUT_DOWN, 1, 0);
        return;
    case kTargetClose:
        runtime_close(ui);
        return;
    default:
        break;
    }
    if (!ui->in_section) {
        palvo_runtime_ui_enter_section(ui, hit.row);
        return;
    }
    // The row must be selected first, because palvo_runtime_ui_adjust_current works on ui->row.
    ui->row = hit.row;
    if (hit.target == kTargetMinus || hit.target == kTargetPlus) {
        palvo_runtime_ui_adjust_current(ui, hit.target == kTargetMinus ? -1 : 1, 0, 0);
        return;
    }
    RuntimePageEntry entry;
    if (!runtime_page_entry(ui, hit.row, &entry)) return;
    if (!entry.item) {
        palvo_runtime_ui_enter_folder(ui, hit.row);
    } else if (entry.item->kind == PALVO_RUNTIME_UI_TOGGLE || entry.item->kind == PALVO_RUNTIME_UI_ACTION) {
        palvo_runtime_ui_adjust_current(ui, 1, 1, 0);
    }
}

}  // namespace

extern "C" {

// Applies a step or an accept to the selected row. Folders, actions and text fields respond to a
// fresh accept alone, while toggles, ranges and choices change on either. Disabled items ignore
// both.
void palvo_runtime_ui_adjust_current(PalvoRuntimeUi *ui, int direction, int accept, int repeat) {
    if (!ui || !runtime_has_section(ui)) return;
    RuntimePageEntry entry;
    if (!runtime_page_entry(ui, ui->row, &entry)) return;
    if (!entry.item) {
        if (accept && !repeat) palvo_runtime_ui_enter_folder(ui, ui->row);
        return;
    }
    const PalvoRuntimeUiItem *item = entry.item;
    if (!palvo_runtime_ui_item_enabled(ui, item)) return;
    if (item->kind == PALVO_RUNTIME_UI_ACTION) {
        if (accept && !repeat && ui->desc.activate) run_action(ui, item);
    } else if (item->kind == PALVO_RUNTIME_UI_TEXT) {
        if (!accept || repeat) return;
        // The edit buffer is loaded with the current text before editing is switched on, which
        // makes palvo_runtime_ui_wants_text_input return 1 while the menu is open.
        runtime_read_text(ui, item, ui->edit, sizeof ui->edit);
        ui->editing = 1;
    } else {
        change_value(ui, item, direction, repeat);
    }
}

// Returns 1 if the menu used the input. While closed it takes just a fresh press of the menu code;
// while open it takes everything, including releases and unknown codes.
int palvo_runtime_ui_handle_input(PalvoRuntimeUi *ui, int code, int pressed, int repeat) {
    if (!ui) return 0;
    // Any input code cancels a pointer press in progress, so a later release does not act on a
    // view that may have changed.
    ui->press = RuntimeUiPress{0, 0, 0};
    if (!ui->open) {
        if (code != PALVO_RUNTIME_UI_INPUT_MENU || !pressed || repeat) return 0;
        palvo_runtime_ui_open(ui);
        return 1;
    }
    if (!pressed) return 1;
    switch (code) {
    case PALVO_RUNTIME_UI_INPUT_MENU:
        if (!repeat) runtime_close(ui);
        break;
    case PALVO_RUNTIME_UI_INPUT_BACK:
        if (repeat) break;
        if (!ui->in_section)
            runtime_close(ui);
        else if (!palvo_runtime_ui_leave_folder(ui))
            palvo_runtime_ui_leave_section(ui);
        break;
    case PALVO_RUNTIME_UI_INPUT_UP:
    case PALVO_RUNTIME_UI_INPUT_DOWN:
        move_selection(ui, code == PALVO_RUNTIME_UI_INPUT_UP ? -1 : 1);
        break;
    case PALVO_RUNTIME_UI_INPUT_ACCEPT:
        if (ui->in_section)
            palvo_runtime_ui_adjust_current(ui, 1, 1, repeat);
        else if (!repeat)
            palvo_runtime_ui_enter_section(ui, ui->section);
        break;
    case PALVO_RUNTIME_UI_INPUT_LEFT:
    case PALVO_RUNTIME_UI_INPUT_RIGHT:
        if (ui->in_section) palvo_runtime_ui_adjust_current(ui, code == PALVO_RUNTIME_UI_INPUT_LEFT ? -1 : 1, 0, repeat);
        break;
    default:
        break;
    }
    return 1;
}

// A positive action is a press, 0 a release and a negative one a cancel. A tap counts when press
// and release hit the same target in the same row.
int palvo_runtime_ui_handle_pointer(PalvoRuntimeUi *ui, int32_t width, int32_t height, int32_t x, int32_t y,
                                    int action) {
    if (!ui) return 0;
    if (!ui->open || action < 0) {
        ui->press = RuntimeUiPress{0, 0, 0};
        return ui->open;
    }
    Hit hit = hit_test(ui, width, height, x, y);
    if (action > 0) {
        // The first press is kept until release or cancel, so further positive actions while the
        // pointer is down do not move the target.
        if (!ui->press.pressed) ui->press = RuntimeUiPress{1, hit.target, hit.row};
        return 1;
    }
    RuntimeUiPress press = ui->press;
    // The stored press is cleared before acting, since the tap can change the page or close the
    // menu.
    ui->press = RuntimeUiPress{0, 0, 0};
    if (press.pressed && hit.target != kTargetNone && press.target == hit.target && press.row == hit.row)
        act_on_tap(ui, hit);
    return 1;
}

}  // extern "C"

// The overlay menu over any item table, flags and sequence of calls (input
// codes, pointer events, sections, folders, status, toasts, text commits and
// software rendering into frames of any size and stride). Property: the
// menu touches nothing outside what the runtime gave it; every value it
// hands to set_value lies within the item (a toggle 0 or 1, a range within
// min..max, a choice one of its listed values or within min and the last
// value its count allows); after every call the selection lies inside the
// rows shown whenever there are any, the folder depth is at most 8 and
// matches the folders in the path, a text edit only runs while the menu is
// open, and every row's texts are terminated, with "?" as the value of an
// item whose value cannot be read.
#include <fuzzer/FuzzedDataProvider.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "palvo_runtime_overlay.h"
#include "runtime_ui_internal.h"

namespace {

// Builds a random item table, creates a menu over it and plays random calls until the input runs
// out, with check_state after each call. Runtime is the shared state: it owns the strings and
// arrays the items point to, and its switches decide how the callbacks answer the menu. Values
// coming out of the menu are checked in set_value, and what it shows is checked from outside
// through its view functions. The item table must be complete before the menu is created, and both
// must outlive it.
const char *const kWords[] = {"Display", "Audio", "Advanced", "More", "Settings", "x", "",
                              "\xC3\xA9t\xC3\xA9", "long name of a folder that goes on and on"};
const char *const kKeys[] = {"display.fullscreen", "display.window_scale", "a", "b", "input.gyro_sensitivity"};

// What the callbacks answer for one item. An unreadable item makes get_value fail, and value holds
// the last one accepted by set_value or drawn from the input.
struct ItemBehaviour {
    bool readable;
    bool enabled;
    int32_t value;
};

// Passed to the callbacks as user_data. The pointers handed to items stay good while the outer
// vectors grow, because growth moves only the unique_ptrs and not the strings or arrays they own.
struct Runtime {
    PalvoRuntimeUi *ui = nullptr;
    std::vector<std::unique_ptr<std::string>> texts;  // stable c_str() for the items
    std::vector<std::unique_ptr<const char *[]>> label_lists;
    std::vector<std::unique_ptr<int32_t[]>> value_lists;
    // By the item's key text, shared by copies of an item; the standard
    // catalogue's items read as 0 until set.
    std::map<const void *, ItemBehaviour> behaviour;
    // Mirrors whether the description has a get_value callback; check_state needs it to know that
    // values must show as "?". It is fixed before the menu is created.
    bool has_get_value = true;
    bool accept_sets = true;
    // Makes activate close the menu from inside the menu's own call, so the menu's state changes
    // while it is still handling an input.
    bool activate_closes = false;
    // "fail" and "fill" are commands to get_text; other contents are returned as the text itself.
    std::string text_reply;

    const char *keep(std::string s) {
        texts.push_back(std::make_unique<std::string>(std::move(s)));
        return texts.back()->c_str();
    }
    // Looks up by the address of the key text, not its characters, so two items that both read "a"
    // stay separate. An item not seen before starts readable, enabled and 0. The reference stays
    // valid when later entries are added, since std::map does not move its elements.
    ItemBehaviour &of(const PalvoRuntimeUiItem *item) {
        return behaviour.try_emplace(item->key, ItemBehaviour{true, true, 0}).first->second;
    }
};

Runtime &rt(void *user) { return *static_cast<Runtime *>(user); }

void check_value(const PalvoRuntimeUiItem *item, int32_t v) {
    switch (item->kind) {
    case PALVO_RUNTIME_UI_TOGGLE:
        if (v != 0 && v != 1) abort();
        return;
    case PALVO_RUNTIME_UI_RANGE:
        // With min above max the one value accepted is max: min 10 and max 2 allow only 2.
        if (item->min <= item->max ? (v < item->min || v > item->max) : v != item->max) abort();
        return;
    case PALVO_RUNTIME_UI_CHOICE: {
        // A value list takes precedence: min, max and the number of labels play no part once it
        // has entries.
        if (item->choice_values && item->choice_count > 0) {
            for (uint64_t i = 0; i < item->choice_count; ++i)
                if (item->choice_values[i] == v) return;
            abort();
        }
        // How many consecutive values from min are allowed. Without a count it is the span
        // min..max, worked out in 64 bits because INT32_MIN..INT32_MAX holds 4294967296 values. A
        // count of 2^63, which make_item can produce, is cut to INT64_MAX.
        int64_t n = item->choice_count ? (item->choice_count > uint64_t(INT64_MAX) ? INT64_MAX : int64_t(item->choice_count))
                                       : int64_t(item->max) - item->min + 1;
        // Compares distances from min, so min plus a huge count is never formed. With min 10 and
        // count 3, 12 passes (2 > 2 is false) and 13 aborts. When n is below 1, as with no count
        // and max below min, no value is allowed.
        if (n < 1 || v < item->min || int64_t(v) - item->min > n - 1) abort();
        return;
    }
    default:
        abort();  // only toggles, ranges and choices take values
    }
}

int get_value(void *user, const PalvoRuntimeUiItem *item, int32_t *out) {
    ItemBehaviour &b = rt(user).of(item);
    // Leaves junk in out along with the failure, so a menu that ignores the return value shows a
    // number where check_state expects "?".
    if (!b.readable) {
        *out = 0x5EEDBEEF;
        return 0;
    }
    *out = b.value;
    return 1;
}

int set_value(void *user, const PalvoRuntimeUiItem *item, int32_t value) {
    // The check comes before the refusal below, so a bad value aborts even when accept_sets is
    // false.
    check_value(item, value);
    if (rt(user).accept_sets) rt(user).of(item).value = value;
    return rt(user).accept_sets;
}

int activate(void *user, const PalvoRuntimeUiItem *item) {
    if (item->kind != PALVO_RUNTIME_UI_ACTION) abort();
    if (rt(user).activate_closes) palvo_runtime_ui_close(rt(user).ui);
    return 1;
}

int is_enabled(void *user, const PalvoRuntimeUiItem *item) {
    return rt(user).of(item).enabled;
}

// Answers in three ways. "fail" fills the buffer with junk and returns 0; "fill" reports success
// but leaves no terminator, so the menu has to end the text itself; other replies are copied and
// cut to size.
int get_text(void *user, const PalvoRuntimeUiItem *, char *buffer, size_t size) {
    const std::string &reply = rt(user).text_reply;
    if (reply == "fail") {
        memset(buffer, 'J', size);
        return 0;
    }
    if (reply == "fill") {
        memset(buffer, 'x', size);  // no terminator
        return 1;
    }
    snprintf(buffer, size, "%s", reply.c_str());
    return 1;
}

// Commits are tried on items of whatever kind, so this refuses those that are not text items
// rather than aborting.
int set_text(void *, const PalvoRuntimeUiItem *item, const char *text) {
    if (!text) abort();
    return item->kind == PALVO_RUNTIME_UI_TEXT;
}

// Joins up to four names into a folder path that is sometimes malformed: doubled, leading or
// trailing slashes, and empty names, since kWords holds "". For example "Display", "" and "More"
// give "Display//More".
std::string section_path(FuzzedDataProvider &fdp) {
    std::string path;
    int parts = fdp.ConsumeIntegralInRange(0, 4);
    for (int i = 0; i < parts; ++i) {
        if (i) path += fdp.ConsumeIntegralInRange(0, 9) == 0 ? "//" : "/";
        path += kWords[fdp.ConsumeIntegralInRange<size_t>(0, std::size(kWords) - 1)];
    }
    if (fdp.ConsumeIntegralInRange(0, 15) == 0) path = "/" + path;
    if (fdp.ConsumeIntegralInRange(0, 15) == 0) path += "/";
    return path;
}

// Half of the numbers come from the edge list, so spans and steps that overflow 32-bit arithmetic
// turn up often. Nothing orders the results, so an item's min can exceed its max.
int32_t some_int(FuzzedDataProvider &fdp) {
    static const int32_t kEdges[] = {0, 1, -1, 2, 10, 100, INT32_MAX, INT32_MIN, INT32_MAX - 1, INT32_MIN + 1};
    return fdp.ConsumeBool() ? kEdges[fdp.ConsumeIntegralInRange<size_t>(0, std::size(kEdges) - 1)]
                             : fdp.ConsumeIntegral<int32_t>();
}

PalvoRuntimeUiItem make_item(FuzzedDataProvider &fdp, Runtime &r, size_t index) {
    PalvoRuntimeUiItem item{};
    // Each item gets a key text of its own, so that behaviour follows the item.
    item.key = r.keep(fdp.ConsumeIntegralInRange(0, 3) == 0
                          ? std::string(kKeys[fdp.ConsumeIntegralInRange<size_t>(0, std::size(kKeys) - 1)])
                          : "k" + std::to_string(index));
    item.section = fdp.ConsumeIntegralInRange(0, 7) == 0 ? nullptr : r.keep(section_path(fdp));
    item.label = fdp.ConsumeIntegralInRange(0, 7) == 0 ? nullptr : r.keep(fdp.ConsumeRandomLengthString(40));
    item.help = fdp.ConsumeBool() ? nullptr : r.keep(fdp.ConsumeRandomLengthString(60));
    item.kind = fdp.ConsumeIntegralInRange(-1, 5);
    item.min = some_int(fdp);
    item.max = some_int(fdp);
    item.step = some_int(fdp);
    // One count serves both lists, so choice_count is right for whichever of them exist. At 0 the
    // arrays are empty but their pointers are not null.
    size_t count = fdp.ConsumeIntegralInRange<size_t>(0, 5);
    if (fdp.ConsumeBool()) {
        r.label_lists.emplace_back(new const char *[count]);
        for (size_t i = 0; i < count; ++i) r.label_lists.back()[i] = r.keep(fdp.ConsumeRandomLengthString(12));
        item.choice_labels = r.label_lists.back().get();
        item.choice_count = count;
    }
    if (fdp.ConsumeBool()) {
        r.value_lists.emplace_back(new int32_t[count]);
        for (size_t i = 0; i < count; ++i) r.value_lists.back()[i] = some_int(fdp);
        item.choice_values = r.value_lists.back().get();
        item.choice_count = count;
    } else if (!item.choice_labels && fdp.ConsumeIntegralInRange(0, 7) == 0) {
        // Counts from 2^31 to 2^63 are given only when both list pointers are null, because the
        // menu may index a list up to its count.
        item.choice_count = uint64_t(1) << fdp.ConsumeIntegralInRange(31, 63);  // no lists to read
    }
    // Needs item.key to be set already. The entry belongs to the key's address, so it still
    // applies after the item is returned and copied into the table.
    r.of(&item) = ItemBehaviour{fdp.ConsumeIntegralInRange(0, 5) != 0, fdp.ConsumeIntegralInRange(0, 5) != 0,
                                some_int(fdp)};
    return item;
}

void check_state(PalvoRuntimeUi *ui, Runtime &r) {
    uint64_t count = palvo_runtime_ui_view_row_count(ui);
    // With no rows the selection is left unchecked, as no index could be valid.
    if (count > 0 && palvo_runtime_ui_view_selected_row(ui) >= count) abort();
    if (palvo_runtime_ui_wants_text_input(ui) && !palvo_runtime_ui_is_open(ui)) abort();
    // A non-empty path has one folder more than it has slashes: "Audio/Advanced" counts 1 + 1 = 2,
    // and the empty path counts 0.
    int folders = ui->folder[0] ? 1 : 0;
    for (const char *p = ui->folder; *p; ++p) folders += *p == '/';
    if (ui->depth < 0 || ui->depth > kRuntimeUiMaxDepth || ui->depth != folders) abort();
    char title[256];
    palvo_runtime_ui_page_title(ui, title, sizeof title);
    if (strnlen(title, sizeof title) == sizeof title) abort();
    // At most 40 rows are looked at, which bounds the work done after every call.
    for (uint64_t i = 0; i < count && i < 40; ++i) {
        PalvoRuntimeUiViewRow row;
        // The filler has no zero byte, so a text the menu forgot to terminate cannot pass by luck.
        memset(&row, 0x55, sizeof row);
        if (!palvo_runtime_ui_view_row(ui, i, &row)) abort();
        if (strnlen(row.label, sizeof row.label) == sizeof row.label) abort();
        if (strnlen(row.value, sizeof row.value) == sizeof row.value) abort();
        // Headings without an item, actions and text items have no number behind them, so the "?"
        // rule is not applied to them.
        if (!row.item || row.item->kind == PALVO_RUNTIME_UI_ACTION || row.item->kind == PALVO_RUNTIME_UI_TEXT) continue;
        if ((!r.has_get_value || !r.of(row.item).readable) && strcmp(row.value, "?") != 0) abort();
    }
}

void render(FuzzedDataProvider &fdp, PalvoRuntimeUi *ui) {
    int32_t w = fdp.ConsumeIntegralInRange(-2, 320), h = fdp.ConsumeIntegralInRange(-2, 240);
    // The stride runs from one byte too short for a row to seven bytes of padding, so it is often
    // no multiple of 4. A width of 10 gives 39 to 47.
    int32_t stride = w * 4 + fdp.ConsumeIntegralInRange(-1, 7);
    // The buffer is exactly stride times height, so a write past the last row leaves the
    // allocation. Sizes that are zero or negative get 4 bytes, which the renderer has no reason to
    // touch.
    size_t bytes = w > 0 && h > 0 && stride > 0 ? size_t(stride) * size_t(h) : 4;
    std::vector<uint8_t> frame(bytes, 0xA5);
    palvo_runtime_ui_render_argb8888(ui, reinterpret_cast<uint32_t *>(frame.data()), w, h, stride);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzedDataProvider fdp(data, size);
    Runtime r;
    std::vector<PalvoRuntimeUiItem> items;
    size_t n = fdp.ConsumeIntegralInRange<size_t>(0, 24);
    for (size_t i = 0; i < n; ++i) items.push_back(make_item(fdp, r, i));

    PalvoRuntimeUiDesc desc{};
    desc.title = fdp.ConsumeBool() ? nullptr : r.keep(fdp.ConsumeRandomLengthString(30));
    desc.subtitle = fdp.ConsumeBool() ? nullptr : r.keep(fdp.ConsumeRandomLengthString(60));
    // Taken only after the last push_back, since growing the vector would move the items and leave
    // this pointer dangling.
    desc.items = items.data();
    desc.item_count = items.size();
    desc.user_data = &r;
    r.has_get_value = fdp.ConsumeIntegralInRange(0, 7) != 0;
    desc.get_value = r.has_get_value ? get_value : nullptr;
    desc.set_value = set_value;
    desc.activate = activate;
    desc.is_enabled = fdp.ConsumeBool() ? is_enabled : nullptr;
    desc.get_text = get_text;
    desc.set_text = set_text;
    desc.console_key = fdp.ConsumeBool() ? "nds" : nullptr;
    desc.layout_flags = fdp.ConsumeIntegral<uint8_t>();
    desc.nav_flags = fdp.ConsumeIntegral<uint8_t>();

    if (fdp.ConsumeBool()) {
        PalvoRuntimeUiStandardConfig config{};
        config.desc = desc;
        config.features = fdp.ConsumeIntegral<uint64_t>();
        config.view_modes = fdp.ConsumeIntegral<uint8_t>();
        config.window_scale_max = some_int(fdp);
        config.resolution_scale_max = some_int(fdp);
        config.state_slot_max = some_int(fdp);
        // The same table goes in twice, through config.desc and as the extra items; copies share
        // one behaviour entry because they share the key pointer.
        config.extra_items = items.data();
        config.extra_item_count = items.size();
        r.ui = palvo_runtime_ui_create_standard(&config);
    } else {
        r.ui = palvo_runtime_ui_create(&desc);
    }
    if (!r.ui) return 0;
    PalvoRuntimeUi *ui = r.ui;
    // Ends because choosing the call below takes at least one byte whenever any are left.
    while (fdp.remaining_bytes() > 0) {
        const PalvoRuntimeUiItem *some_item = items.empty() ? nullptr : &items[fdp.ConsumeIntegralInRange<size_t>(0, items.size() - 1)];
        switch (fdp.ConsumeIntegralInRange(0, 13)) {
        case 0:
        case 1:
            palvo_runtime_ui_handle_input(ui, fdp.ConsumeIntegralInRange(-1, 8), fdp.ConsumeIntegralInRange(0, 3) != 0,
                                          fdp.ConsumeIntegralInRange(0, 3) == 0);
            break;
        case 2:
            palvo_runtime_ui_handle_pointer(ui, fdp.ConsumeIntegralInRange(-5, 2000), fdp.ConsumeIntegralInRange(-5, 2000),
                                            fdp.ConsumeIntegralInRange(-10, 2000), fdp.ConsumeIntegralInRange(-10, 2000),
                                            fdp.ConsumeIntegralInRange(-1, 2));
            break;
        case 3:
            palvo_runtime_ui_open(ui);
            break;
        case 4:
            palvo_runtime_ui_close(ui);
            break;
        case 5:
            palvo_runtime_ui_open_section(ui, kWords[fdp.ConsumeIntegralInRange<size_t>(0, std::size(kWords) - 1)]);
            break;
        case 6:
            palvo_runtime_ui_enter_section(ui, fdp.ConsumeIntegralInRange<uint64_t>(0, 30));
            break;
        case 7:
            palvo_runtime_ui_leave_section(ui);
            break;
        case 8:
            palvo_runtime_ui_enter_folder(ui, fdp.ConsumeIntegralInRange<uint64_t>(0, 30));
            break;
        case 9:
            palvo_runtime_ui_leave_folder(ui);
            break;
        case 10:
            palvo_runtime_ui_adjust_current(ui, fdp.ConsumeBool() ? 1 : -1, fdp.ConsumeBool(), fdp.ConsumeBool());
            break;
        case 11: {
            // Both strings are gone before check_state runs, so a menu that kept a pointer instead
            // of copying the text would read freed memory there.
            std::string a = fdp.ConsumeRandomLengthString(400), b = fdp.ConsumeRandomLengthString(400);
            int which = fdp.ConsumeIntegralInRange(0, 3);
            if (which == 0) palvo_runtime_ui_set_status(ui, a.c_str());
            if (which == 1 && some_item) palvo_runtime_ui_confirm(ui, some_item, fdp.ConsumeBool() ? nullptr : a.c_str());
            if (which == 2) palvo_runtime_ui_set_toast(ui, a.c_str(), b.c_str());
            if (which == 3 && some_item) palvo_runtime_ui_commit_text(ui, some_item, a.c_str());
            break;
        }
        case 12:
            render(fdp, ui);
            break;
        case 13: {
            static const char *const kReplies[] = {"fail", "fill", "", "Ada"};
            r.text_reply = kReplies[fdp.ConsumeIntegralInRange<size_t>(0, 3)];
            r.accept_sets = fdp.ConsumeBool();
            r.activate_closes = fdp.ConsumeBool();
            palvo_runtime_ui_set_backdrop(ui, fdp.ConsumeFloatingPoint<float>(), fdp.ConsumeFloatingPoint<float>());
            if (some_item) {
                // Changes the item under a live menu. check_state follows at once, so a row that
                // has just become unreadable must already show "?" and not a remembered value.
                ItemBehaviour &b = r.of(some_item);
                b.readable = fdp.ConsumeBool();
                b.enabled = fdp.ConsumeBool();
            }
            break;
        }
        }
        check_state(ui, r);
    }
    palvo_runtime_ui_destroy(ui);
    return 0;
}

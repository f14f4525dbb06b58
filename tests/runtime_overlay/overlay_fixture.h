// A runtime stand-in for the overlay tests: values by key, callbacks that log
// what the menu asked, and switches for unreadable or disabled items.
#ifndef OVERLAY_FIXTURE_H
#define OVERLAY_FIXTURE_H

#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "palvo_runtime_overlay.h"

// Stands in for a runtime: the static callbacks get the object back from the user pointer, answer
// from its maps and sets, and log the requests that change something. desc() ties these callbacks
// to the object, and item_of and toggle build the table it points to. The object must stay in
// place and outlive the menu, because destroying an open menu still calls on_open_changed. The log
// keeps call order, so tests can compare it as a whole.
struct FakeRuntime {
    std::map<std::string, int32_t> values;
    std::map<std::string, std::string> texts;
    std::set<std::string> unreadable;  // get_value scribbles into out and fails
    std::set<std::string> disabled;
    std::vector<std::string> log;
    PalvoRuntimeUi *ui = nullptr;

    static FakeRuntime &of(void *user) { return *static_cast<FakeRuntime *>(user); }
    // Items with a null key share the entry "", since a std::string must not be built from a null
    // pointer.
    static std::string key(const PalvoRuntimeUiItem *item) { return item->key ? item->key : ""; }

    static int get_value(void *user, const PalvoRuntimeUiItem *item, int32_t *out) {
        FakeRuntime &rt = of(user);
        // Checked before the values, so a test can make a key unreadable without removing its
        // value. The odd number written to out exposes a caller that uses the output of a failed
        // read.
        if (rt.unreadable.count(key(item))) {
            *out = 0x5EEDBEEF;
            return 0;
        }
        auto it = rt.values.find(key(item));
        if (it == rt.values.end()) return 0;
        *out = it->second;
        return 1;
    }
    static int set_value(void *user, const PalvoRuntimeUiItem *item, int32_t value) {
        FakeRuntime &rt = of(user);
        // Logged and then stored, so the next get_value returns what the menu has just set.
        rt.log.push_back("set " + key(item) + "=" + std::to_string(value));
        rt.values[key(item)] = value;
        return 1;
    }
    static int activate(void *user, const PalvoRuntimeUiItem *item) {
        of(user).log.push_back("activate " + key(item));
        return 1;
    }
    static int is_enabled(void *user, const PalvoRuntimeUiItem *item) { return !of(user).disabled.count(key(item)); }
    static void on_saved(void *user) { of(user).log.push_back("saved"); }
    static void on_open_changed(void *user, int open) { of(user).log.push_back("open " + std::to_string(open)); }
    // "junk" fails after writing into the buffer; "unterminated" fills it without a terminator.
    static int get_text(void *user, const PalvoRuntimeUiItem *item, char *buffer, size_t size) {
        FakeRuntime &rt = of(user);
        auto it = rt.texts.find(key(item));
        if (it == rt.texts.end()) return 0;
        if (it->second == "junk") {
            // Fills the whole buffer without a terminator and then fails, so a caller that ignored
            // the result would show J's.
            std::memset(buffer, 'J', size);
            return 0;
        }
        if (it->second == "unterminated") {
            // Reports success without a terminator, so the caller must end the string itself.
            std::memset(buffer, 'x', size);
            return 1;
        }
        // snprintf cuts the text to size - 1 characters and terminates it.
        std::snprintf(buffer, size, "%s", it->second.c_str());
        return 1;
    }
    static int set_text(void *user, const PalvoRuntimeUiItem *item, const char *text) {
        FakeRuntime &rt = of(user);
        rt.log.push_back("text " + key(item) + "=" + text);
        rt.texts[key(item)] = text;
        return 1;
    }

    // The item table is only pointed to, so the caller must keep it alive as long as the
    // description is used.
    PalvoRuntimeUiDesc desc(const PalvoRuntimeUiItem *items = nullptr, size_t count = 0) {
        PalvoRuntimeUiDesc d{};
        d.items = items;
        d.item_count = count;
        d.user_data = this;
        d.get_value = get_value;
        d.set_value = set_value;
        d.activate = activate;
        d.is_enabled = is_enabled;
        d.on_saved = on_saved;
        d.on_open_changed = on_open_changed;
        d.get_text = get_text;
        d.set_text = set_text;
        d.console_key = "nds";
        return d;
    }
};

// The label is the key itself, which is why rows read as "key=value" in the tests. Strings are
// kept as pointers and not copied, and fields without a parameter stay zero.
inline PalvoRuntimeUiItem item_of(const char *key, const char *section, int32_t kind, int32_t min = 0,
                                  int32_t max = 0, int32_t step = 1) {
    PalvoRuntimeUiItem item{};
    item.key = key;
    item.section = section;
    item.label = key;
    item.kind = kind;
    item.min = min;
    item.max = max;
    item.step = step;
    return item;
}

// Unlike item_of, this gives the row a label separate from its key, so items may share one label
// or one key.
inline PalvoRuntimeUiItem toggle(const char *key, const char *section, const char *label = "Toggle") {
    PalvoRuntimeUiItem item = item_of(key, section, PALVO_RUNTIME_UI_TOGGLE, 0, 1);
    item.label = label;
    return item;
}

// The whole standard catalogue with every view mode, over the fake runtime.
inline PalvoRuntimeUi *standard_menu(FakeRuntime &rt, uint32_t layout_flags = 0) {
    PalvoRuntimeUiStandardConfig config{};
    config.desc = rt.desc();
    config.desc.layout_flags = layout_flags;
    // Sets the 22 lowest bits, 0x3FFFFF. A feature added at bit 22 or above needs a larger shift
    // here.
    config.features = (uint64_t(1) << 22) - 1;
    config.view_modes = PALVO_RUNTIME_UI_VIEW_FIXED | PALVO_RUNTIME_UI_VIEW_ADAPTIVE;
    return palvo_runtime_ui_create_standard(&config);
}

// The label and value texts of every row shown now, "label=value" each.
inline std::vector<std::string> view_rows(const PalvoRuntimeUi *ui) {
    std::vector<std::string> rows;
    uint64_t n = palvo_runtime_ui_view_row_count(ui);
    for (uint64_t i = 0; i < n; ++i) {
        PalvoRuntimeUiViewRow row;
        if (!palvo_runtime_ui_view_row(ui, i, &row)) break;
        // Rows without a value, such as sections and folders, give the label alone with no "=".
        rows.push_back(row.value[0] ? std::string(row.label) + "=" + row.value : std::string(row.label));
    }
    return rows;
}

// Sends one call per code, in list order, with no release call after it.
inline void press(PalvoRuntimeUi *ui, std::initializer_list<int> codes) {
    for (int code : codes) palvo_runtime_ui_handle_input(ui, code, 1, 0);
}

// These numbers go straight to handle_input as input codes, so the order matters: kDown has to be
// 3. Insert or move nothing here unless the codes in the header change too.
enum { kMenu, kBack, kUp, kDown, kLeft, kRight, kAccept };

#endif

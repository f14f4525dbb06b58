// The overlay menu: sections and folders from the runtime's item table,
// selection, status and toast, and the values read through the callbacks.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runtime_ui_internal.h"

namespace {

// Items with a null or empty section are listed under this name in the menu.
// palvo_runtime_ui_section_item does not apply it and finds such items under "".
const char kDefaultSection[] = "Settings";
constexpr float kDefaultDim = 0.5882353f;

const char *item_path(const PalvoRuntimeUiItem *item) {
    return item->section && item->section[0] ? item->section : kDefaultSection;
}

// Rejects a leading or trailing slash and empty components, so "/Video", "Video/" and "Video//HDR"
// fail. The path must not be empty, because path[n - 1] is read; callers pass item_path's result
// or test path[0] first.
bool path_valid(const char *path) {
    size_t n = std::strlen(path);
    return path[0] != '/' && path[n - 1] != '/' && !std::strstr(path, "//");
}

size_t component_len(const char *p) {
    const char *slash = std::strchr(p, '/');
    return slash ? size_t(slash - p) : std::strlen(p);
}

// kOnPage means the item itself is a row of the page; kBelowPage means it appears there through
// the folder that leads to it.
enum PageRelation { kNotOnPage, kOnPage, kBelowPage };

// How a section path stands to the page "section[/folder]"; below the page,
// `rest` gets the path after the page and its separator.
PageRelation page_relation(const char *path, const char *section, const char *folder, const char **rest) {
    size_t ls = std::strlen(section);
    // A prefix match is not enough. For section "Set" and path "Settings" the next character is
    // 't', neither the end nor a slash, so the checks further down answer kNotOnPage.
    if (std::strncmp(path, section, ls) != 0) return kNotOnPage;
    const char *p = path + ls;
    if (folder[0]) {
        if (*p != '/') return kNotOnPage;
        ++p;
        size_t lf = std::strlen(folder);
        if (std::strncmp(p, folder, lf) != 0) return kNotOnPage;
        p += lf;
    }
    if (*p == '\0') return kOnPage;
    if (*p != '/') return kNotOnPage;
    *rest = p + 1;
    return kBelowPage;
}

// Walks the current page to entry `index`, or counts all entries when no
// entry matches; returns the number of entries walked.
uint64_t page_walk(const PalvoRuntimeUi *ui, uint64_t index, RuntimePageEntry *out) {
    // There is no section to index when no item had a valid path, since section_count is then 0.
    if (!runtime_has_section(ui)) return 0;
    const char *section = ui->sections[ui->section];
    const PalvoRuntimeUiItem *items = ui->desc.items;
    uint64_t n = 0;
    for (uint64_t i = 0; i < ui->desc.item_count; ++i) {
        const char *path = item_path(&items[i]);
        // Items with malformed paths are skipped here and in palvo_runtime_ui_create, so they get
        // neither a section nor a row.
        if (!path_valid(path)) continue;
        const char *rest = nullptr;
        PageRelation rel = page_relation(path, section, ui->folder, &rest);
        if (rel == kNotOnPage) continue;
        RuntimePageEntry entry{nullptr, nullptr, 0};
        if (rel == kOnPage) {
            entry.item = &items[i];
        } else {
            // The folder name points into the item's own path and is not terminated at the end of
            // the component, so it must be used together with folder_len.
            entry.folder = rest;
            entry.folder_len = component_len(rest);
            bool seen = false;
            // A folder is listed once, at the place of the first item below it. On page "Video",
            // the paths "Video/Advanced" and "Video/Advanced/HDR" both give "Advanced"; the second
            // finds the first among the earlier items and is dropped. Lengths are compared as
            // well, so "Adv" and "Advanced" stay separate.
            for (uint64_t k = 0; k < i && !seen; ++k) {
                const char *earlier = item_path(&items[k]);
                const char *rest_k = nullptr;
                if (!path_valid(earlier) ||
                    page_relation(earlier, section, ui->folder, &rest_k) != kBelowPage)
                    continue;
                seen = component_len(rest_k) == entry.folder_len &&
                       std::strncmp(rest_k, rest, entry.folder_len) == 0;
            }
            if (seen) continue;
        }
        if (n == index) {
            if (out) *out = entry;
            // The result is index + 1 on a match, which lets runtime_page_entry tell a hit from a
            // page that ended early: with 3 rows, index 2 gives 3, while index 3 also gives 3 and
            // not 4.
            return n + 1;
        }
        ++n;
    }
    return n;
}

void notify_open(PalvoRuntimeUi *ui, int open) {
    if (ui->desc.on_open_changed) ui->desc.on_open_changed(ui->desc.user_data, open);
}

// Leaves ui->section alone, so the section last used is still the selected one in the list.
void reset_to_section_list(PalvoRuntimeUi *ui) {
    ui->in_section = 0;
    ui->row = 0;
    ui->folder[0] = '\0';
    ui->depth = 0;
}

// Null keys count as empty, so two items without keys compare equal.
bool keys_equal(const PalvoRuntimeUiItem *a, const PalvoRuntimeUiItem *b) {
    return std::strcmp(a->key ? a->key : "", b->key ? b->key : "") == 0;
}

void format_value(char *buf, size_t size, int32_t v) { std::snprintf(buf, size, "%" PRId32, v); }

}  // namespace

// Copies as much of src as fits and always terminates dst. Null src is treated as empty; a null
// dst or zero size does nothing. Cuts fall between UTF-8 sequences.
void runtime_copy_text(char *dst, size_t size, const char *src) {
    if (!dst || size == 0) return;
    if (!src) src = "";
    size_t n = std::strlen(src);
    if (n >= size) {
        n = size - 1;
        // Back off over continuation bytes so that no sequence is cut.
        size_t k = n;
        while (k > 0 && (static_cast<unsigned char>(src[k]) & 0xC0) == 0x80) --k;
        if (k < n && (static_cast<unsigned char>(src[k]) & 0x80)) n = k;
    }
    std::memcpy(dst, src, n);
    dst[n] = '\0';
}

// Counts ASCII bytes, not characters or all bytes; bytes of multi-byte sequences add nothing. Null
// counts as 0.
int runtime_ascii_count(const char *text) {
    int n = 0;
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(text ? text : ""); *p; ++p)
        if (*p < 128) ++n;
    return n;
}

// A row needs 4 bytes per pixel, so a width of 100 requires a stride of at least 400. The
// comparison is made in 64 bits so that the product cannot overflow, and a negative stride fails
// it.
bool runtime_frame_ok(const void *pixels, int32_t width, int32_t height, int32_t stride) {
    return pixels && width >= 1 && height >= 1 && width <= PALVO_FRAME_MAX_SIDE && height <= PALVO_FRAME_MAX_SIDE &&
           int64_t(stride) >= int64_t(width) * 4;
}

bool runtime_has_section(const PalvoRuntimeUi *ui) { return ui->section < ui->section_count; }

bool runtime_page_entry(const PalvoRuntimeUi *ui, uint64_t index, RuntimePageEntry *out) {
    RuntimePageEntry entry{nullptr, nullptr, 0};
    uint64_t walked = page_walk(ui, index, &entry);
    // The second test matters for index UINT64_MAX, where index + 1 wraps to 0 and would equal the
    // count of an empty page. The entry is then still blank, so the call fails and *out is left
    // untouched.
    if (walked != index + 1 || (!entry.item && !entry.folder)) return false;
    *out = entry;
    return true;
}

// UINT64_MAX serves as an index that the walk never reaches, so it runs to the end and returns the
// full count.
uint64_t runtime_page_count(const PalvoRuntimeUi *ui) { return page_walk(ui, UINT64_MAX, nullptr); }

// Rows of the current view: entries of the open page inside a section, otherwise the sections
// themselves. runtime_view_selected makes the same choice, so the two values belong together.
uint64_t runtime_view_total(const PalvoRuntimeUi *ui) {
    return ui->in_section ? runtime_page_count(ui) : ui->section_count;
}

uint64_t runtime_view_selected(const PalvoRuntimeUi *ui) { return ui->in_section ? ui->row : ui->section; }

// Folders can be selected regardless of the items inside them; an item must be enabled.
bool runtime_entry_selectable(const PalvoRuntimeUi *ui, const RuntimePageEntry &entry) {
    return !entry.item || palvo_runtime_ui_item_enabled(ui, entry.item);
}

// Works on the page given by ui->section and ui->folder, so both must be set before the call. With
// the skip flag it takes the first selectable entry; if there is none, row 0 stays selected even
// though it is disabled.
void runtime_select_first_row(PalvoRuntimeUi *ui) {
    ui->row = 0;
    if (!(ui->desc.nav_flags & PALVO_RUNTIME_UI_NAV_SKIP_DISABLED)) return;
    uint64_t count = runtime_page_count(ui);
    for (uint64_t i = 0; i < count; ++i) {
        RuntimePageEntry entry;
        if (runtime_page_entry(ui, i, &entry) && runtime_entry_selectable(ui, entry)) {
            ui->row = i;
            return;
        }
    }
}

// Any new status also withdraws a waiting confirmation, since its prompt is no longer shown. Null
// or empty text leaves the timer at 0.
void runtime_status(PalvoRuntimeUi *ui, const char *text, int frames) {
    runtime_copy_text(ui->status, sizeof ui->status, text);
    ui->status_fraction = 0.0f;
    ui->pending = nullptr;
    ui->status_timer = ui->status[0] ? frames : 0;
}

void runtime_clear_status(PalvoRuntimeUi *ui) {
    ui->status[0] = '\0';
    ui->status_timer = 0;
    ui->status_fraction = 0.0f;
}

// Prompts run parallel to owned_items, so the item's offset in that array is its prompt index. An
// item from outside the array has no prompt and gives null.
const char *runtime_item_prompt(const PalvoRuntimeUi *ui, const PalvoRuntimeUiItem *item) {
    if (!ui->prompts || !ui->owned_items || item < ui->owned_items || item >= ui->owned_items + ui->desc.item_count)
        return nullptr;
    return ui->prompts[item - ui->owned_items];
}

void runtime_close(PalvoRuntimeUi *ui) {
    // Editing and a waiting confirmation are dropped even if the menu is already closed; the rest
    // runs just on the change from open to closed.
    ui->editing = 0;
    if (ui->pending) {
        runtime_clear_status(ui);
        ui->pending = nullptr;
    }
    if (!ui->open) return;
    ui->folder[0] = '\0';
    ui->press = RuntimeUiPress{0, 0, 0};
    ui->open = 0;
    ui->in_section = 0;
    ui->depth = 0;
    // The callback comes last so that it sees the menu in its closed state.
    notify_open(ui, 0);
}

// Finds the label for value v, or null if v is not one of the choices. With choice_values, the
// label has the same index as the matching value; without them, labels count up from min, so with
// min 2 the value 4 takes label 2.
const char *runtime_choice_label(const PalvoRuntimeUiItem *item, int32_t v) {
    if (!item->choice_labels || item->choice_count == 0) return nullptr;
    uint64_t index = 0;
    if (item->choice_values) {
        while (index < item->choice_count && item->choice_values[index] != v) ++index;
        if (index == item->choice_count) return nullptr;
    } else {
        // Subtracting in 64 bits keeps extreme values of v and min from overflowing.
        int64_t offset = int64_t(v) - item->min;
        if (offset < 0 || uint64_t(offset) >= item->choice_count) return nullptr;
        index = uint64_t(offset);
    }
    return item->choice_labels[index];
}

void runtime_read_text(const PalvoRuntimeUi *ui, const PalvoRuntimeUiItem *item, char *buf, size_t size) {
    if (!buf || size == 0) return;
    // The buffer is cleared before the callback and its last byte is set to zero afterwards, so
    // the text is terminated even if the callback fills the whole buffer. A missing or failing
    // callback gives an empty string.
    std::memset(buf, 0, size);
    if (!ui->desc.get_text || !ui->desc.get_text(ui->desc.user_data, item, buf, size)) {
        buf[0] = '\0';
        return;
    }
    buf[size - 1] = '\0';
}

const RuntimeValueWords kSoftwareValueWords = {">", "", "?", false};

// Turns an item's current value into display text, with `words` supplying the texts for actions,
// unset text and values that cannot be read. buf needs room for at least one byte, because the
// text branch looks at buf[0].
void runtime_value_text(const PalvoRuntimeUi *ui, const PalvoRuntimeUiItem *item, const RuntimeValueWords &words,
                        char *buf, size_t size) {
    if (item->kind == PALVO_RUNTIME_UI_ACTION) {
        runtime_copy_text(buf, size, words.action);
        return;
    }
    if (item->kind == PALVO_RUNTIME_UI_TEXT) {
        runtime_read_text(ui, item, buf, size);
        if (!buf[0]) runtime_copy_text(buf, size, words.unset_text);
        return;
    }
    int32_t v = 0;
    if (!palvo_runtime_ui_current_value(ui, item, &v)) {
        runtime_copy_text(buf, size, words.unavailable);
    } else if (item->kind == PALVO_RUNTIME_UI_TOGGLE) {
        runtime_copy_text(buf, size, v ? "On" : "Off");
    } else if (item->kind == PALVO_RUNTIME_UI_CHOICE && item->choice_labels && item->choice_count > 0) {
        const char *label = runtime_choice_label(item, v);
        // A value that matches no choice is shown like one that could not be read.
        runtime_copy_text(buf, size, label ? label : words.unavailable);
    } else if (words.gyro_factor && item->key && std::strcmp(item->key, "input.gyro_sensitivity") == 0) {
        // The stored value is in hundredths: 150 is shown as "1.50x".
        std::snprintf(buf, size, "%.2fx", v / 100.0);
    } else {
        format_value(buf, size, v);
    }
}

extern "C" {

// Builds the section list in order of first appearance. The description is copied, but its items
// array is not, so that array has to outlive the menu for as long as desc.items points to it.
// Returns null for an empty table or failed allocation; if no path is valid, the menu exists with
// no sections.
PalvoRuntimeUi *palvo_runtime_ui_create(const PalvoRuntimeUiDesc *desc) {
    if (!desc || !desc->items || desc->item_count == 0 || desc->item_count > SIZE_MAX / sizeof(char *)) return nullptr;
    // Zeroed memory is relied on: the menu starts closed, with no status or toast, and with null
    // pointers that destroy can free.
    auto *ui = static_cast<PalvoRuntimeUi *>(std::calloc(1, sizeof(PalvoRuntimeUi)));
    if (!ui) return nullptr;
    ui->desc = *desc;
    ui->dim = kDefaultDim;
    ui->opacity = 1.0f;
    // An item adds at most one section, so item_count slots are enough.
    ui->sections = static_cast<char **>(std::calloc(size_t(desc->item_count), sizeof(char *)));
    if (!ui->sections) {
        std::free(ui);
        return nullptr;
    }
    for (uint64_t i = 0; i < desc->item_count; ++i) {
        const char *path = item_path(&desc->items[i]);
        if (!path_valid(path)) continue;
        size_t len = component_len(path);
        bool known = false;
        // Sections are compared by their first component, so "Video" and "Video/Advanced" share
        // one entry.
        for (uint64_t s = 0; s < ui->section_count && !known; ++s)
            known = std::strlen(ui->sections[s]) == len && std::strncmp(ui->sections[s], path, len) == 0;
        if (known) continue;
        char *name = static_cast<char *>(std::malloc(len + 1));
        if (!name) {
            // section_count covers just the names stored so far, so destroy can release a partly
            // built list.
            palvo_runtime_ui_destroy(ui);
            return nullptr;
        }
        std::memcpy(name, path, len);
        name[len] = '\0';
        ui->sections[ui->section_count++] = name;
    }
    return ui;
}

void palvo_runtime_ui_destroy(PalvoRuntimeUi *ui) {
    if (!ui) return;
    // An open menu reports its closing before anything is freed, while the object is still whole.
    if (ui->open) notify_open(ui, 0);
    for (uint64_t s = 0; s < ui->section_count; ++s) std::free(ui->sections[s]);
    std::free(ui->sections);
    std::free(ui->owned_items);
    std::free(ui->view_mode_labels);
    std::free(ui->view_mode_values);
    std::free(ui->prompts);
    std::free(ui);
}

int palvo_runtime_ui_is_open(const PalvoRuntimeUi *ui) { return ui ? ui->open : 0; }

void palvo_runtime_ui_open(PalvoRuntimeUi *ui) {
    if (!ui) return;
    // The reset comes before the open test, so opening an already open menu returns it to the
    // section list without a second callback.
    reset_to_section_list(ui);
    if (ui->open) return;
    ui->press = RuntimeUiPress{0, 0, 0};
    ui->open = 1;
    notify_open(ui, 1);
}

void palvo_runtime_ui_close(PalvoRuntimeUi *ui) {
    if (ui) runtime_close(ui);
}

// Matches the section name exactly and in full; a path with a folder does not match. An unknown
// name returns 0 and leaves the menu as it was.
int palvo_runtime_ui_open_section(PalvoRuntimeUi *ui, const char *name) {
    if (!ui || !name) return 0;
    for (uint64_t s = 0; s < ui->section_count; ++s) {
        if (std::strcmp(ui->sections[s], name) != 0) continue;
        // Opening must come first, because it resets to the section list and would undo the entry
        // into the section.
        palvo_runtime_ui_open(ui);
        palvo_runtime_ui_enter_section(ui, s);
        return 1;
    }
    return 0;
}

void palvo_runtime_ui_enter_section(PalvoRuntimeUi *ui, uint64_t index) {
    if (!ui || index >= ui->section_count) return;
    ui->section = index;
    ui->in_section = 1;
    ui->folder[0] = '\0';
    ui->depth = 0;
    // The folder has to be cleared by now, as the search for the first row walks the page that
    // section and folder describe.
    runtime_select_first_row(ui);
}

void palvo_runtime_ui_leave_section(PalvoRuntimeUi *ui) {
    if (ui) reset_to_section_list(ui);
}

// Opens the folder shown at `row` and returns 1. Returns 0 without changing anything if the row is
// an item or does not exist, or if the depth or path length limit would be passed.
int palvo_runtime_ui_enter_folder(PalvoRuntimeUi *ui, uint64_t row) {
    if (!ui || ui->depth >= kRuntimeUiMaxDepth) return 0;
    RuntimePageEntry entry;
    if (!runtime_page_entry(ui, row, &entry) || entry.item) return 0;
    size_t cur = std::strlen(ui->folder);
    // A nested name needs one more byte for the slash: "Audio" plus "Mixer" gives 5 + 1 + 5 = 11.
    // The check after this keeps room for the terminator.
    size_t grown = cur ? cur + 1 + entry.folder_len : entry.folder_len;
    if (grown > kRuntimeUiFolderBytes - 1) return 0;
    // The parent's row is remembered so that palvo_runtime_ui_leave_folder can put the selection
    // back on this folder.
    ui->folder_rows[ui->depth++] = row;
    if (cur) ui->folder[cur++] = '/';
    std::memcpy(ui->folder + cur, entry.folder, entry.folder_len);
    ui->folder[grown] = '\0';
    runtime_select_first_row(ui);
    return 1;
}

// Cuts the last component, so "Audio/Mixer" becomes "Audio" and "Audio" becomes the section's own
// page. Returns 0 when no folder is open, which tells the back input to leave the section instead.
int palvo_runtime_ui_leave_folder(PalvoRuntimeUi *ui) {
    if (!ui || !ui->folder[0]) return 0;
    char *slash = std::strrchr(ui->folder, '/');
    if (slash)
        *slash = '\0';
    else
        ui->folder[0] = '\0';
    if (ui->depth > 0) {
        --ui->depth;
        ui->row = ui->folder_rows[ui->depth];
    } else {
        ui->row = 0;
    }
    return 1;
}

int palvo_runtime_ui_item_enabled(const PalvoRuntimeUi *ui, const PalvoRuntimeUiItem *item) {
    if (!ui || !item) return 0;
    // The window scale is disabled while the fullscreen item reads as nonzero. If that item is
    // absent or cannot be read, the is_enabled callback decides as for other items.
    if (item->key && std::strcmp(item->key, "display.window_scale") == 0 && ui->desc.get_value) {
        for (uint64_t i = 0; i < ui->desc.item_count; ++i) {
            const PalvoRuntimeUiItem *other = &ui->desc.items[i];
            if (!other->key || std::strcmp(other->key, "display.fullscreen") != 0) continue;
            int32_t fullscreen = 0;
            if (ui->desc.get_value(ui->desc.user_data, other, &fullscreen) && fullscreen != 0) return 0;
            break;
        }
    }
    // Without an is_enabled callback, items count as enabled.
    return !ui->desc.is_enabled || ui->desc.is_enabled(ui->desc.user_data, item) != 0;
}

// Returns 1 if the value was read. On failure *out is set to 0, so the return value is needed to
// tell a real 0 from a missing one.
int palvo_runtime_ui_current_value(const PalvoRuntimeUi *ui, const PalvoRuntimeUiItem *item, int32_t *out) {
    if (!out) return 0;
    int32_t v = 0;
    int ok = ui && item && ui->desc.get_value && ui->desc.get_value(ui->desc.user_data, item, &v);
    *out = ok ? v : 0;
    return ok ? 1 : 0;
}

void palvo_runtime_ui_current_text(const PalvoRuntimeUi *ui, const PalvoRuntimeUiItem *item, char *buffer,
                                   size_t size) {
    if (!buffer || size == 0) return;
    if (!ui || !item) {
        buffer[0] = '\0';
        return;
    }
    runtime_read_text(ui, item, buffer, size);
}

// "Saved" and on_saved follow just when set_text accepts the text; a refusal returns 0 and leaves
// the status as it is. ui->editing is not changed here.
int palvo_runtime_ui_commit_text(PalvoRuntimeUi *ui, const PalvoRuntimeUiItem *item, const char *text) {
    if (!ui || !item || !text || !ui->desc.set_text) return 0;
    if (!ui->desc.set_text(ui->desc.user_data, item, text)) return 0;
    runtime_status(ui, "Saved", kDoneFrames);
    if (ui->desc.on_saved) ui->desc.on_saved(ui->desc.user_data);
    return 1;
}

int palvo_runtime_ui_wants_text_input(const PalvoRuntimeUi *ui) { return ui && ui->open && ui->editing ? 1 : 0; }

void palvo_runtime_ui_set_status(PalvoRuntimeUi *ui, const char *text) {
    if (ui) runtime_status(ui, text, kStatusFrames);
}

// Asks for a second press. The first call shows the prompt and returns 0; another call for an item
// with the same key returns 1 if the status timer is still running. A different item, or a timer
// that has run out, starts again with a new prompt.
int palvo_runtime_ui_confirm(PalvoRuntimeUi *ui, const PalvoRuntimeUiItem *item, const char *prompt) {
    if (!ui || !item) return 0;
    if (ui->pending && ui->status_timer > 0 && keys_equal(ui->pending, item)) {
        ui->pending = nullptr;
        return 1;
    }
    runtime_status(ui, prompt ? prompt : "Press again to confirm", kStatusFrames);
    // This must follow runtime_status, which clears pending.
    ui->pending = item;
    return 0;
}

void palvo_runtime_ui_set_toast(PalvoRuntimeUi *ui, const char *title, const char *body) {
    if (!ui) return;
    runtime_copy_text(ui->toast_title, sizeof ui->toast_title, title);
    runtime_copy_text(ui->toast_body, sizeof ui->toast_body, body);
}

int palvo_runtime_ui_toast_visible(const PalvoRuntimeUi *ui) {
    return ui && (ui->toast_title[0] || ui->toast_body[0]) ? 1 : 0;
}

void palvo_runtime_ui_set_backdrop(PalvoRuntimeUi *ui, float dim, float opacity) {
    if (!ui) return;
    auto unit = [](float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; };  // NaN reads as 0
    ui->dim = unit(dim);
    ui->opacity = unit(opacity);
}

// Restarts the search for each n until none is found, so the cost grows with matches times items.
// A null ui gives 0.
uint64_t palvo_runtime_ui_section_item_count(const PalvoRuntimeUi *ui, const char *section) {
    uint64_t n = 0;
    while (palvo_runtime_ui_section_item(ui, section, n)) ++n;
    return n;
}

// Compares the whole stored path, so "Video" does not return items in "Video/Advanced".
const PalvoRuntimeUiItem *palvo_runtime_ui_section_item(const PalvoRuntimeUi *ui, const char *section, uint64_t n) {
    if (!ui) return nullptr;
    if (!section) section = "";
    for (uint64_t i = 0; i < ui->desc.item_count; ++i) {
        const PalvoRuntimeUiItem *item = &ui->desc.items[i];
        const char *path = item->section ? item->section : "";
        if (path[0] && !path_valid(path)) continue;
        // n goes down on a match alone, because && skips the decrement otherwise. With n = 1 the
        // first match lowers it to 0 and the second is returned.
        if (std::strcmp(path, section) == 0 && n-- == 0) return item;
    }
    return nullptr;
}

uint64_t palvo_runtime_ui_page_entry_count(const PalvoRuntimeUi *ui) { return ui ? runtime_page_count(ui) : 0; }

// Returns the item, or null for both a folder and a missing entry. The two nulls differ in `name`,
// which holds the folder's name in one case and is empty in the other.
const PalvoRuntimeUiItem *palvo_runtime_ui_page_entry(const PalvoRuntimeUi *ui, uint64_t index, char *name,
                                                      size_t size) {
    if (name && size) std::memset(name, 0, size);
    RuntimePageEntry entry;
    if (!ui || !runtime_page_entry(ui, index, &entry)) return nullptr;
    if (entry.item) return entry.item;
    if (name && size) {
        size_t n = entry.folder_len < size - 1 ? entry.folder_len : size - 1;
        // The buffer was zeroed above and n is at most size - 1, so the name is terminated.
        std::memcpy(name, entry.folder, n);
    }
    return nullptr;
}

// Writes section and folders with " > " in place of each slash: "Video/Advanced" becomes "Video >
// Advanced". Without a section the title is empty.
void palvo_runtime_ui_page_title(const PalvoRuntimeUi *ui, char *buffer, size_t size) {
    if (!buffer || size == 0) return;
    buffer[0] = '\0';
    if (!ui || !runtime_has_section(ui)) return;
    char path[256];
    if (ui->folder[0])
        std::snprintf(path, sizeof path, "%s/%s", ui->sections[ui->section], ui->folder);
    else
        std::snprintf(path, sizeof path, "%s", ui->sections[ui->section]);
    size_t o = 0;
    // Four free bytes are required at each step, enough for a separator and the terminator, so a
    // separator is never cut. A buffer of fewer than 4 bytes gets an empty title.
    for (const char *p = path; *p && size - o >= 4; ++p) {
        if (*p == '/') {
            std::memcpy(buffer + o, " > ", 3);
            o += 3;
        } else {
            buffer[o++] = *p;
        }
    }
    buffer[o] = '\0';
}

uint64_t palvo_runtime_ui_view_row_count(const PalvoRuntimeUi *ui) { return ui ? runtime_view_total(ui) : 0; }

uint64_t palvo_runtime_ui_view_selected_row(const PalvoRuntimeUi *ui) { return ui ? runtime_view_selected(ui) : 0; }

// Fills one row of whichever view is shown. Sections and folders have a null item and an empty
// value, left by the memset. On a return of 0, *out is not written.
int palvo_runtime_ui_view_row(const PalvoRuntimeUi *ui, uint64_t index, PalvoRuntimeUiViewRow *out) {
    if (!ui || !out) return 0;
    if (!ui->in_section) {
        if (index >= ui->section_count) return 0;
        std::memset(out, 0, sizeof *out);
        out->enabled = 1;
        runtime_copy_text(out->label, sizeof out->label, ui->sections[index]);
        return 1;
    }
    RuntimePageEntry entry;
    if (!runtime_page_entry(ui, index, &entry)) return 0;
    std::memset(out, 0, sizeof *out);
    out->enabled = 1;
    if (!entry.item) {
        size_t n = entry.folder_len < sizeof out->label - 1 ? entry.folder_len : sizeof out->label - 1;
        std::memcpy(out->label, entry.folder, n);
        return 1;
    }
    out->item = entry.item;
    runtime_copy_text(out->label, sizeof out->label, entry.item->label);
    out->enabled = palvo_runtime_ui_item_enabled(ui, entry.item);
    runtime_item_value(ui, entry.item, out->value, sizeof out->value);
    return 1;
}

}  // extern "C"

// The overlay menu record and the helpers its parts share: page walking,
// value texts, status and the text copies.
#ifndef PALVO_RUNTIME_UI_INTERNAL_H
#define PALVO_RUNTIME_UI_INTERNAL_H

#include <cstddef>
#include <cstdint>

#include "palvo_runtime_overlay.h"

enum { kRuntimeUiMaxDepth = 8, kRuntimeUiFolderBytes = 192 };
// Frames a status stays up: a prompt or a runtime's text, and "Saved" or "Done".
enum { kStatusFrames = 180, kDoneFrames = 90 };

struct RuntimeUiPress {
    int pressed;
    int target;  // RuntimeUiTarget
    uint64_t row;
};

struct PalvoRuntimeUi {
    PalvoRuntimeUiDesc desc;
    char **sections;
    uint64_t section_count;
    uint64_t section;  // not below section_count: no section
    uint64_t row;
    int open;
    int in_section;
    RuntimeUiPress press;
    char folder[kRuntimeUiFolderBytes];
    int depth;
    uint64_t folder_rows[kRuntimeUiMaxDepth];
    int status_timer;
    float status_fraction;
    char status[48];
    // Owned by the standard menu; each may be null.
    PalvoRuntimeUiItem *owned_items;
    const char **view_mode_labels;
    int32_t *view_mode_values;
    const char **prompts;  // one optional prompt per item of owned_items
    const PalvoRuntimeUiItem *pending;
    int editing;
    char edit[128];
    float dim;
    float opacity;
    char toast_title[96];
    char toast_body[320];
};

// Copies at most size - 1 bytes, never ending inside a UTF-8 sequence, and
// terminates (nothing for size 0). Null reads as empty.
void runtime_copy_text(char *dst, size_t size, const char *src);

// One entry of the current page: an item, or a folder with its name.
struct RuntimePageEntry {
    const PalvoRuntimeUiItem *item;
    const char *folder;  // points into the item's section path; not terminated
    size_t folder_len;
};

bool runtime_has_section(const PalvoRuntimeUi *ui);
// Entry `index` of the current page; false when there is none.
bool runtime_page_entry(const PalvoRuntimeUi *ui, uint64_t index, RuntimePageEntry *out);
uint64_t runtime_page_count(const PalvoRuntimeUi *ui);
// The rows shown now: page entries on a page, sections on the section list.
uint64_t runtime_view_total(const PalvoRuntimeUi *ui);
uint64_t runtime_view_selected(const PalvoRuntimeUi *ui);
// Whether a press or a move may land on the entry (folders always may).
bool runtime_entry_selectable(const PalvoRuntimeUi *ui, const RuntimePageEntry &entry);

// The words a renderer shows for values that are not numbers.
struct RuntimeValueWords {
    const char *action;       // an action item
    const char *unset_text;   // a text item that reads empty
    const char *unavailable;  // a value that cannot be read, or a choice value without a label
    bool gyro_factor;         // "input.gyro_sensitivity" as value / 100 with an "x"
};
extern const RuntimeValueWords kSoftwareValueWords;

// The value text of an item row: the action word, the text, "On"/"Off",
// the choice label or the number.
void runtime_value_text(const PalvoRuntimeUi *ui, const PalvoRuntimeUiItem *item, const RuntimeValueWords &words,
                        char *buf, size_t size);
// The software renderer's and the view rows' value text (96 bytes).
inline void runtime_item_value(const PalvoRuntimeUi *ui, const PalvoRuntimeUiItem *item, char *buf, size_t size) {
    runtime_value_text(ui, item, kSoftwareValueWords, buf, size);
}
// The choice label of value v, or null when it has none.
const char *runtime_choice_label(const PalvoRuntimeUiItem *item, int32_t v);
// Reads a text item into the buffer: empty when unreadable, always terminated.
void runtime_read_text(const PalvoRuntimeUi *ui, const PalvoRuntimeUiItem *item, char *buf, size_t size);

void runtime_status(PalvoRuntimeUi *ui, const char *text, int frames);
void runtime_clear_status(PalvoRuntimeUi *ui);
// The confirmation prompt of an item of the standard menu, or null.
const char *runtime_item_prompt(const PalvoRuntimeUi *ui, const PalvoRuntimeUiItem *item);
void runtime_select_first_row(PalvoRuntimeUi *ui);
// Closing by input or by the renderers' buttons.
void runtime_close(PalvoRuntimeUi *ui);

// The number of ASCII characters, the only ones the built-in font draws.
int runtime_ascii_count(const char *text);

// A frame the software renderer and the filters accept: pixels present,
// sides from 1 to PALVO_FRAME_MAX_SIDE and a stride of at least 4 x width.
bool runtime_frame_ok(const void *pixels, int32_t width, int32_t height, int32_t stride);

#endif

/* Overlay services for game runtimes: an in-game settings menu that a
 * runtime describes as a table of items and drives with its own input, drawn
 * into the runtime's ARGB8888 frame or into its ImGui frame, the standard
 * settings catalogue, and two per-frame filters (frame blend and flash
 * guard). Plain C; every function runs on the calling runtime's thread.
 *
 * Pixels are 32-bit words with blue in the lowest byte, then green, red and
 * alpha; rows are `stride` bytes apart. Frames wider or taller than
 * PALVO_FRAME_MAX_SIDE are refused. */
#ifndef PALVO_RUNTIME_OVERLAY_H
#define PALVO_RUNTIME_OVERLAY_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define PALVO_FRAME_MAX_SIDE 16384

/* Item kinds. */
enum {
    PALVO_RUNTIME_UI_TOGGLE = 0,
    PALVO_RUNTIME_UI_RANGE = 1,
    PALVO_RUNTIME_UI_CHOICE = 2,
    PALVO_RUNTIME_UI_ACTION = 3,
    PALVO_RUNTIME_UI_TEXT = 4
};

/* Input codes for palvo_runtime_ui_handle_input. */
enum {
    PALVO_RUNTIME_UI_INPUT_MENU = 0,
    PALVO_RUNTIME_UI_INPUT_BACK = 1,
    PALVO_RUNTIME_UI_INPUT_UP = 2,
    PALVO_RUNTIME_UI_INPUT_DOWN = 3,
    PALVO_RUNTIME_UI_INPUT_LEFT = 4,
    PALVO_RUNTIME_UI_INPUT_RIGHT = 5,
    PALVO_RUNTIME_UI_INPUT_ACCEPT = 6
};

/* Pointer actions for palvo_runtime_ui_handle_pointer (any negative value cancels). */
enum { PALVO_RUNTIME_UI_POINTER_RELEASE = 0, PALVO_RUNTIME_UI_POINTER_PRESS = 1, PALVO_RUNTIME_UI_POINTER_CANCEL = -1 };

/* layout_flags and nav_flags bits. */
#define PALVO_RUNTIME_UI_LAYOUT_TOUCH 1u
#define PALVO_RUNTIME_UI_NAV_SKIP_DISABLED 1u

/* One row of the runtime's table. The runtime owns the table and its texts
 * for the menu's lifetime. `section` is a '/'-separated path: the section,
 * then folders; null or empty means "Settings". */
typedef struct PalvoRuntimeUiItem {
    const char *key;
    const char *section;
    const char *label;
    const char *help;
    int32_t kind;
    int32_t min;
    int32_t max;
    int32_t step;
    const char *const *choice_labels;
    uint64_t choice_count;
    const int32_t *choice_values; /* null: label i stands for min + i */
} PalvoRuntimeUiItem;

typedef struct PalvoRuntimeUiDesc {
    const char *title;
    const char *subtitle;
    const PalvoRuntimeUiItem *items;
    uint64_t item_count;
    void *user_data;
    int (*get_value)(void *user, const PalvoRuntimeUiItem *item, int32_t *out);
    int (*set_value)(void *user, const PalvoRuntimeUiItem *item, int32_t value);
    int (*activate)(void *user, const PalvoRuntimeUiItem *item);
    int (*is_enabled)(void *user, const PalvoRuntimeUiItem *item);
    void (*on_saved)(void *user);
    void (*on_open_changed)(void *user, int open);
    int (*get_text)(void *user, const PalvoRuntimeUiItem *item, char *buffer, size_t size);
    int (*set_text)(void *user, const PalvoRuntimeUiItem *item, const char *text);
    const char *console_key;
    const char *select_label;
    const char *back_label;
    uint32_t layout_flags;
    uint32_t nav_flags;
} PalvoRuntimeUiDesc;

typedef struct PalvoRuntimeUi PalvoRuntimeUi;

typedef struct PalvoRuntimeUiViewRow {
    const PalvoRuntimeUiItem *item;
    char label[96];
    char value[96];
    int enabled;
} PalvoRuntimeUiViewRow;

PalvoRuntimeUi *palvo_runtime_ui_create(const PalvoRuntimeUiDesc *desc);
void palvo_runtime_ui_destroy(PalvoRuntimeUi *ui);

int palvo_runtime_ui_is_open(const PalvoRuntimeUi *ui);
void palvo_runtime_ui_open(PalvoRuntimeUi *ui);
void palvo_runtime_ui_close(PalvoRuntimeUi *ui);
int palvo_runtime_ui_open_section(PalvoRuntimeUi *ui, const char *name);
void palvo_runtime_ui_enter_section(PalvoRuntimeUi *ui, uint64_t index);
void palvo_runtime_ui_leave_section(PalvoRuntimeUi *ui);
int palvo_runtime_ui_enter_folder(PalvoRuntimeUi *ui, uint64_t row);
int palvo_runtime_ui_leave_folder(PalvoRuntimeUi *ui);

int palvo_runtime_ui_handle_input(PalvoRuntimeUi *ui, int code, int pressed, int repeat);
int palvo_runtime_ui_handle_pointer(PalvoRuntimeUi *ui, int32_t width, int32_t height, int32_t x, int32_t y,
                                    int action);
void palvo_runtime_ui_adjust_current(PalvoRuntimeUi *ui, int direction, int accept, int repeat);

int palvo_runtime_ui_item_enabled(const PalvoRuntimeUi *ui, const PalvoRuntimeUiItem *item);
int palvo_runtime_ui_current_value(const PalvoRuntimeUi *ui, const PalvoRuntimeUiItem *item, int32_t *out);
void palvo_runtime_ui_current_text(const PalvoRuntimeUi *ui, const PalvoRuntimeUiItem *item, char *buffer,
                                   size_t size);
int palvo_runtime_ui_commit_text(PalvoRuntimeUi *ui, const PalvoRuntimeUiItem *item, const char *text);
int palvo_runtime_ui_wants_text_input(const PalvoRuntimeUi *ui);

void palvo_runtime_ui_set_status(PalvoRuntimeUi *ui, const char *text);
int palvo_runtime_ui_confirm(PalvoRuntimeUi *ui, const PalvoRuntimeUiItem *item, const char *prompt);
void palvo_runtime_ui_set_toast(PalvoRuntimeUi *ui, const char *title, const char *body);
int palvo_runtime_ui_toast_visible(const PalvoRuntimeUi *ui);
void palvo_runtime_ui_set_backdrop(PalvoRuntimeUi *ui, float dim, float opacity);

/* Items whose section path equals `section` exactly (null reads as empty). */
uint64_t palvo_runtime_ui_section_item_count(const PalvoRuntimeUi *ui, const char *section);
const PalvoRuntimeUiItem *palvo_runtime_ui_section_item(const PalvoRuntimeUi *ui, const char *section, uint64_t n);
/* Entries of the current page: items, and folders (null item, name in the buffer). */
uint64_t palvo_runtime_ui_page_entry_count(const PalvoRuntimeUi *ui);
const PalvoRuntimeUiItem *palvo_runtime_ui_page_entry(const PalvoRuntimeUi *ui, uint64_t index, char *name,
                                                      size_t size);
void palvo_runtime_ui_page_title(const PalvoRuntimeUi *ui, char *buffer, size_t size);

/* For renderers of the runtime's own: the rows shown now. */
uint64_t palvo_runtime_ui_view_row_count(const PalvoRuntimeUi *ui);
uint64_t palvo_runtime_ui_view_selected_row(const PalvoRuntimeUi *ui);
int palvo_runtime_ui_view_row(const PalvoRuntimeUi *ui, uint64_t index, PalvoRuntimeUiViewRow *out);

/* Draws the open menu and the toast into the frame, with the built-in font. */
void palvo_runtime_ui_render_argb8888(PalvoRuntimeUi *ui, uint32_t *pixels, int32_t width, int32_t height,
                                      int32_t stride);
/* Draws the open menu and the toast into the runtime's current ImGui frame. */
void palvo_runtime_ui_render_imgui(PalvoRuntimeUi *ui);

/* The standard settings catalogue: one feature bit per setting. */
#define PALVO_RUNTIME_UI_STD_FULLSCREEN (UINT64_C(1) << 0)
#define PALVO_RUNTIME_UI_STD_WINDOW_SCALE (UINT64_C(1) << 1)
#define PALVO_RUNTIME_UI_STD_VIEW_MODE (UINT64_C(1) << 2)
#define PALVO_RUNTIME_UI_STD_WIDESCREEN_HUD (UINT64_C(1) << 3)
#define PALVO_RUNTIME_UI_STD_INTEGER_SCALE (UINT64_C(1) << 4)
#define PALVO_RUNTIME_UI_STD_LINEAR_FILTER (UINT64_C(1) << 5)
#define PALVO_RUNTIME_UI_STD_TEXTURE_FILTER (UINT64_C(1) << 6)
#define PALVO_RUNTIME_UI_STD_RESOLUTION_SCALE (UINT64_C(1) << 7)
#define PALVO_RUNTIME_UI_STD_COLOR_CORRECTION (UINT64_C(1) << 8)
#define PALVO_RUNTIME_UI_STD_LCD_GHOSTING (UINT64_C(1) << 9)
#define PALVO_RUNTIME_UI_STD_AUDIO_ENABLED (UINT64_C(1) << 10)
#define PALVO_RUNTIME_UI_STD_VOLUME (UINT64_C(1) << 11)
#define PALVO_RUNTIME_UI_STD_RESUME (UINT64_C(1) << 12)
#define PALVO_RUNTIME_UI_STD_SAVE_STATE (UINT64_C(1) << 13)
#define PALVO_RUNTIME_UI_STD_LOAD_STATE (UINT64_C(1) << 14)
#define PALVO_RUNTIME_UI_STD_RESET (UINT64_C(1) << 15)
#define PALVO_RUNTIME_UI_STD_FMV_FILTER (UINT64_C(1) << 16)
#define PALVO_RUNTIME_UI_STD_RETURN_TO_LAUNCHER (UINT64_C(1) << 17)
#define PALVO_RUNTIME_UI_STD_QUIT (UINT64_C(1) << 18)
#define PALVO_RUNTIME_UI_STD_MENU_LOOK (UINT64_C(1) << 19)
#define PALVO_RUNTIME_UI_STD_PAUSE_IN_MENU (UINT64_C(1) << 20)
#define PALVO_RUNTIME_UI_STD_STATE_SLOT (UINT64_C(1) << 21)

/* view_modes bits besides Native. */
#define PALVO_RUNTIME_UI_VIEW_FIXED 2u
#define PALVO_RUNTIME_UI_VIEW_ADAPTIVE 4u

typedef struct PalvoRuntimeUiStandardConfig {
    PalvoRuntimeUiDesc desc; /* its items and item_count are ignored */
    uint64_t features;
    uint32_t view_modes;
    const char *native_label;
    const char *fixed_label;
    const char *adaptive_label;
    int32_t window_scale_max;
    int32_t resolution_scale_max;
    const PalvoRuntimeUiItem *extra_items; /* appended after the catalogue */
    uint64_t extra_item_count;
    int32_t state_slot_max;
} PalvoRuntimeUiStandardConfig;

PalvoRuntimeUi *palvo_runtime_ui_create_standard(const PalvoRuntimeUiStandardConfig *config);

/* Frame blend: each frame averaged with the one before. */
typedef struct PalvoFrameBlend PalvoFrameBlend;
PalvoFrameBlend *palvo_frame_blend_create(void);
void palvo_frame_blend_destroy(PalvoFrameBlend *blend);
void palvo_frame_blend_reset(PalvoFrameBlend *blend);
int palvo_frame_blend_apply(PalvoFrameBlend *blend, uint32_t *pixels, int32_t width, int32_t height, int32_t stride);
/* Blends with the kept history without replacing it (one frame presented several times). */
int palvo_frame_blend_apply_holding(PalvoFrameBlend *blend, uint32_t *pixels, int32_t width, int32_t height,
                                    int32_t stride);

/* Flash guard: limits sudden changes of the picture's mean colour. */
typedef struct PalvoFlashGuard PalvoFlashGuard;
typedef struct PalvoFlashGuardStats {
    uint64_t frames_seen;
    uint64_t frames_limited;
    uint64_t reversals;
    int32_t largest_change;
    int32_t hold_active;
} PalvoFlashGuardStats;

PalvoFlashGuard *palvo_flash_guard_create(void);
void palvo_flash_guard_destroy(PalvoFlashGuard *guard);
void palvo_flash_guard_set_limit(PalvoFlashGuard *guard, int32_t limit);
int32_t palvo_flash_guard_get_limit(const PalvoFlashGuard *guard);
void palvo_flash_guard_reset(PalvoFlashGuard *guard);
int palvo_flash_guard_apply(PalvoFlashGuard *guard, uint32_t *pixels, int32_t width, int32_t height, int32_t stride);
void palvo_flash_guard_get_stats(const PalvoFlashGuard *guard, PalvoFlashGuardStats *out);

#ifdef __cplusplus
}
#endif

#endif

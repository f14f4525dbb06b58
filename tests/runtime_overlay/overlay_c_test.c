/* A runtime written in C includes the overlay header as strict C11 and links
 * the library alone: a menu driven by input, drawn into a frame, and the
 * frame filters. */
#include <stdio.h>
#include <string.h>

#include "palvo_runtime_overlay.h"

/* Drives the overlay through its C interface from start to end and reports by exit code. The item
   table and the three callbacks form a small runtime whose state is volume and saves. Menu input
   reaches set_value and on_saved, and the view row then reads the new volume back through
   get_value. After that come one drawn frame, the frame blend and the flash guard. Failures are
   counted in one place, so a failed check does not stop the later ones. */
static int failures = 0;
/* The do/while (0) wrapper makes the macro a single statement, so it also works in an unbraced
   if/else. */
#define CHECK(cond)                                                  \
    do {                                                             \
        if (!(cond)) {                                               \
            fprintf(stderr, "%s:%d: %s\n", __FILE__, __LINE__, #cond); \
            ++failures;                                              \
        }                                                            \
    } while (0)

static int32_t volume = 50;
static int saves = 0;

static int get_value(void *user, const PalvoRuntimeUiItem *item, int32_t *out) {
    (void)user;
    if (strcmp(item->key, "audio.volume") != 0) return 0;
    *out = volume;
    return 1;
}

static int set_value(void *user, const PalvoRuntimeUiItem *item, int32_t value) {
    (void)user;
    (void)item;
    volume = value;
    return 1;
}

static void on_saved(void *user) {
    (void)user;
    ++saves;
}

int main(void) {
    PalvoRuntimeUiItem items[1];
    /* Zeroing leaves min at 0 and the pointers that are not set below null, so only the fields in
       use need a value. */
    memset(items, 0, sizeof items);
    items[0].key = "audio.volume";
    items[0].section = "Audio";
    items[0].label = "Volume";
    items[0].kind = PALVO_RUNTIME_UI_RANGE;
    items[0].max = 100;
    items[0].step = 5;

    PalvoRuntimeUiDesc desc;
    memset(&desc, 0, sizeof desc);
    desc.items = items;
    desc.item_count = 1;
    desc.get_value = get_value;
    desc.set_value = set_value;
    desc.on_saved = on_saved;
    desc.console_key = "nds";

    PalvoRuntimeUi *ui = palvo_runtime_ui_create(&desc);
    CHECK(ui != NULL);
    CHECK(palvo_runtime_ui_handle_input(ui, PALVO_RUNTIME_UI_INPUT_MENU, 1, 0) == 1);
    /* Accept enters the only section, and right then moves its only row up one step: 50 + 5 = 55,
       with exactly one save. */
    palvo_runtime_ui_handle_input(ui, PALVO_RUNTIME_UI_INPUT_ACCEPT, 1, 0);
    palvo_runtime_ui_handle_input(ui, PALVO_RUNTIME_UI_INPUT_RIGHT, 1, 0);
    CHECK(volume == 55 && saves == 1);

    PalvoRuntimeUiViewRow row;
    CHECK(palvo_runtime_ui_view_row(ui, 0, &row) == 1);
    CHECK(strcmp(row.label, "Volume") == 0 && strcmp(row.value, "55") == 0);

    /* Static storage keeps the 320 * 240 * 4 = 307200 bytes off the stack. */
    static uint32_t frame[320 * 240];
    for (size_t i = 0; i < sizeof frame / sizeof frame[0]; ++i) frame[i] = 0xFFFFFFFFu;
    palvo_runtime_ui_render_argb8888(ui, frame, 320, 240, 320 * 4);
    /* White under the default backdrop alpha of 130 gives 255 * (255 - 130) / 255 = 125, which is
       0x7D. */
    CHECK(frame[0] == 0xFF7D7D7Du); /* the backdrop */
    palvo_runtime_ui_destroy(ui);

    PalvoFrameBlend *blend = palvo_frame_blend_create();
    uint32_t a[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu}, b[4] = {0xFF000000u, 0, 0, 0};
    /* The first frame has no earlier one to mix with, so the result is 0. The stride of 8 is two
       pixels of four bytes. */
    CHECK(palvo_frame_blend_apply(blend, a, 2, 2, 8) == 0);
    /* White followed by black averages to 255 / 2 = 127, or 0x7F, in each colour channel. */
    CHECK(palvo_frame_blend_apply(blend, b, 2, 2, 8) == 1 && b[0] == 0xFF7F7F7Fu);
    palvo_frame_blend_destroy(blend);

    PalvoFlashGuard *guard = palvo_flash_guard_create();
    PalvoFlashGuardStats stats;
    palvo_flash_guard_apply(guard, a, 2, 2, 8);
    palvo_flash_guard_get_stats(guard, &stats);
    CHECK(stats.frames_seen == 1);
    palvo_flash_guard_destroy(guard);
    return failures ? 1 : 0;
}

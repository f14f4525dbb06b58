/*
 * Backs a runtime menu with a fixed table of keys and values. Init fills the table and hands the
 * menu the demo as user data; the callbacks cast that pointer back and look up the item's key, so
 * a change made in the menu lands in demo->values. The demo must therefore stay at its address
 * from init until free.
 */
#include "overlay_demo.h"

#include <string.h>

static const struct {
    const char *key;
    int32_t value;
} kStartValues[OVERLAY_DEMO_VALUES] = {
    {"display.fullscreen", 0},       {"display.window_scale", 2},      {"display.view_mode", 1},
    {"display.widescreen_hud", 1},   {"display.menu_dim", 60},         {"display.menu_opacity", 100},
    {"graphics.integer_scale", 1},   {"graphics.linear_filter", 0},    {"graphics.texture_filter", 0},
    {"graphics.fmv_filter", 1},      {"graphics.resolution_scale", 2}, {"graphics.color_correction", 1},
    {"graphics.lcd_ghosting", 0},    {"audio.enabled", 1},             {"audio.volume", 80},
    {"system.state_slot", 1},        {"system.pause_in_menu", 1},
};

/* Compares key text, not pointers. An item without a key, or with one outside the table, gives
   NULL, which get_value and set_value report as 0. */
static int32_t *slot(OverlayDemo *demo, const PalvoRuntimeUiItem *item) {
    for (int i = 0; i < OVERLAY_DEMO_VALUES; ++i)
        if (item->key && strcmp(demo->keys[i], item->key) == 0) return &demo->values[i];
    return NULL;
}

static int get_value(void *user, const PalvoRuntimeUiItem *item, int32_t *out) {
    int32_t *v = slot((OverlayDemo *)user, item);
    if (!v) return 0;
    *out = *v;
    return 1;
}

static int set_value(void *user, const PalvoRuntimeUiItem *item, int32_t value) {
    int32_t *v = slot((OverlayDemo *)user, item);
    if (!v) return 0;
    *v = value;
    return 1;
}

static int activate(void *user, const PalvoRuntimeUiItem *item) {
    OverlayDemo *demo = (OverlayDemo *)user;
    /* Only resume has an effect here; other actions still return 1. */
    if (item->key && strcmp(item->key, "system.resume") == 0) palvo_runtime_ui_close(demo->ui);
    return 1;
}

static void on_saved(void *user) { ((OverlayDemo *)user)->saves++; }

int overlay_demo_init(OverlayDemo *demo, uint32_t layout_flags) {
    memset(demo, 0, sizeof *demo);
    for (int i = 0; i < OVERLAY_DEMO_VALUES; ++i) {
        demo->keys[i] = kStartValues[i].key;
        demo->values[i] = kStartValues[i].value;
    }
    PalvoRuntimeUiStandardConfig config;
    /* Callbacks and labels not set below stay null. */
    memset(&config, 0, sizeof config);
    config.desc.subtitle = "Example runtime";
    config.desc.user_data = demo;
    config.desc.get_value = get_value;
    config.desc.set_value = set_value;
    config.desc.activate = activate;
    config.desc.on_saved = on_saved;
    config.desc.console_key = "nds";
    config.desc.layout_flags = layout_flags;
    /* Sets bits 0 to 21, up to PALVO_RUNTIME_UI_STD_STATE_SLOT; a feature added at bit 22 would
       need a larger shift. */
    config.features = (UINT64_C(1) << 22) - 1; /* the whole catalogue */
    config.view_modes = PALVO_RUNTIME_UI_VIEW_FIXED | PALVO_RUNTIME_UI_VIEW_ADAPTIVE;
    config.window_scale_max = 6;
    demo->ui = palvo_runtime_ui_create_standard(&config);
    return demo->ui != NULL;
}

void overlay_demo_show(OverlayDemo *demo) {
    /* Each input acts on the state the one before it left, so the order matters: the menu has to
       be open before a row can be reached and changed. */
    static const int kInputs[] = {PALVO_RUNTIME_UI_INPUT_MENU, PALVO_RUNTIME_UI_INPUT_ACCEPT,
                                  PALVO_RUNTIME_UI_INPUT_DOWN, PALVO_RUNTIME_UI_INPUT_RIGHT};
    for (size_t i = 0; i < sizeof kInputs / sizeof kInputs[0]; ++i)
        palvo_runtime_ui_handle_input(demo->ui, kInputs[i], 1, 0);
}

void overlay_demo_free(OverlayDemo *demo) {
    palvo_runtime_ui_destroy(demo->ui);
    demo->ui = NULL;
}

/* The settings of an example runtime as the standard overlay menu, with the
 * values kept in a small table by key. */
#ifndef OVERLAY_DEMO_H
#define OVERLAY_DEMO_H

#include <stdint.h>

#include "palvo_runtime_overlay.h"

#define OVERLAY_DEMO_VALUES 17

typedef struct OverlayDemo {
    PalvoRuntimeUi *ui;
    const char *keys[OVERLAY_DEMO_VALUES];
    int32_t values[OVERLAY_DEMO_VALUES];
    int saves;
} OverlayDemo;

/* Builds the menu (layout_flags as for the menu's descriptor); 0 on failure. */
int overlay_demo_init(OverlayDemo *demo, uint32_t layout_flags);
/* The scene of the example: the menu opened on Display with the window scale
 * raised one step, as a player would by input. */
void overlay_demo_show(OverlayDemo *demo);
void overlay_demo_free(OverlayDemo *demo);

#endif

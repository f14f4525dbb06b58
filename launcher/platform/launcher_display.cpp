/*
 * Both answers come from the environment alone, without opening a display; an empty variable
 * counts as unset, so a blank DISPLAY names no display.
 */
#include "platform/launcher_display.h"

#include <stdlib.h>
#include <string.h>

static int env_set(const char *name) {
    const char *v = getenv(name);
    return v && *v;
}

extern "C" int launcher_video_driver_requested(void) { return env_set("SDL_VIDEODRIVER"); }

extern "C" int launcher_display_available(void) {
    const char *driver = getenv("SDL_VIDEODRIVER");
    if (driver && (strcmp(driver, "offscreen") == 0 || strcmp(driver, "dummy") == 0)) return 0;
    return env_set("DISPLAY") || env_set("WAYLAND_DISPLAY");
}

#include "platform/launcher_message_box.h"

#include <SDL.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int env_set(const char *name) {
    const char *v = getenv(name);
    return v && *v;
}

static int display_available(void) {
    const char *driver = getenv("SDL_VIDEODRIVER");
    if (driver && (strcmp(driver, "offscreen") == 0 || strcmp(driver, "dummy") == 0)) return 0;
    return env_set("DISPLAY") || env_set("WAYLAND_DISPLAY");
}

extern "C" void launcher_message_box_error(const char *title, const char *text) {
    const char *t = title ? title : "";
    const char *m = text ? text : "";
    fprintf(stderr, "%s: %s\n", t, m);
    fflush(stderr);
    if (env_set("PALVO_MESSAGEBOX_STDERR_ONLY") || !display_available()) return;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, t, m, nullptr);
}

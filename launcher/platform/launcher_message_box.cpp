#include "platform/launcher_message_box.h"

#include <SDL.h>
#include <stdio.h>
#include <stdlib.h>

#include "platform/launcher_display.h"

extern "C" void launcher_message_box_error(const char *title, const char *text) {
    const char *t = title ? title : "";
    const char *m = text ? text : "";
    fprintf(stderr, "%s: %s\n", t, m);
    fflush(stderr);
    const char *quiet = getenv("PALVO_MESSAGEBOX_STDERR_ONLY");
    if ((quiet && *quiet) || !launcher_display_available()) return;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, t, m, nullptr);
}

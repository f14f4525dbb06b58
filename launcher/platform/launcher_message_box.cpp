/*
 * Prints a title and text to standard error, then may show them in an SDL message box; the two
 * entry points differ only in the kind they pass.
 */
#include "platform/launcher_message_box.h"

#include <SDL.h>
#include <stdio.h>
#include <stdlib.h>

#include "platform/launcher_display.h"

static void show(Uint32 kind, const char *title, const char *text) {
    const char *t = title ? title : "";
    const char *m = text ? text : "";
    fprintf(stderr, "%s: %s\n", t, m);
    // Flushed first, because the box blocks until it is dismissed.
    fflush(stderr);
    const char *quiet = getenv("PALVO_MESSAGEBOX_STDERR_ONLY");
    if ((quiet && *quiet) || !launcher_display_available()) return;
    SDL_ShowSimpleMessageBox(kind, t, m, nullptr);
}

extern "C" void launcher_message_box_error(const char *title, const char *text) {
    show(SDL_MESSAGEBOX_ERROR, title, text);
}

extern "C" void launcher_message_box_warning(const char *title, const char *text) {
    show(SDL_MESSAGEBOX_WARNING, title, text);
}

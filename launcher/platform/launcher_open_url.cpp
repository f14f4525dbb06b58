/*
 * Hands a non-empty address to SDL once xdg-open is found on PATH.
 */
#include "platform/launcher_open_url.h"

#include <SDL.h>

#include "platform/launcher_dialog_exec.h"

bool launcher_open_url(const char *url) {
    if (!url || !url[0] || !launcher_program_on_path("xdg-open")) return false;
    return SDL_OpenURL(url) == 0;
}

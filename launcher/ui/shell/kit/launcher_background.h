// The window background painted before any page.
#ifndef LAUNCHER_BACKGROUND_H
#define LAUNCHER_BACKGROUND_H

#include <imgui.h>

void draw_crt_background(ImVec2 position, ImVec2 size);

#endif

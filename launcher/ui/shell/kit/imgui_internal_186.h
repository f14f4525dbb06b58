// Dear ImGui's internal header, for the UI kit alone: the kit reaches into the
// library's windows, ids and navigation, which change between releases
// without notice, so it builds only against the release it was written for.
// Pages outside the kit use the kit's functions instead.
#ifndef LAUNCHER_IMGUI_INTERNAL_186_H
#define LAUNCHER_IMGUI_INTERNAL_186_H

#include <imgui.h>

static_assert(IMGUI_VERSION_NUM == 18600,
              "the UI kit is written against the internals of Dear ImGui 1.86 (IMGUI_VERSION_NUM 18600); "
              "build with Dear ImGui 1.86");

#include <imgui_internal.h>

#endif

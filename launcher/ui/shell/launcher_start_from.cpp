// The least of START FROM: its heading.
#include "ui/shell/launcher_start_from.h"

#include <imgui.h>

#include "core/launcher_i18n.h"
#include "ui/settings/eyebrow_tracked.h"

void draw_start_from(LauncherModel *, const LauncherTheme *) {
    eyebrow_tracked(launcher_i18n_text("START FROM"));
    ImGui::EndChild();
}

// The least of the ROM PATCH row: its heading and the patch status.
#include <imgui.h>

#include "core/launcher_i18n.h"
#include "model/launcher_model.h"
#include "ui/mods/mod_pages.h"
#include "ui/settings/eyebrow_tracked.h"

void draw_rom_patch(LauncherModel *m, const LauncherTheme *) {
    eyebrow_tracked(launcher_i18n_text("ROM PATCH"));
    if (m && m->rom_patch_status[0]) ImGui::TextWrapped("%s", m->rom_patch_status);
}

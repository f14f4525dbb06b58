// The least of the host-shortcut editor: its heading.
#include "ui/settings/assist_binding_editor.h"

#include "core/launcher_i18n.h"
#include "ui/settings/eyebrow_tracked.h"

void draw_assist_binding_editor(LauncherModel *, const LauncherTheme *, const char *) {
    eyebrow_tracked(launcher_i18n_text("SHORTCUTS"));
}

// The table of host-shortcut bindings on the assist page.
#ifndef PALVO_ASSIST_BINDING_EDITOR_H
#define PALVO_ASSIST_BINDING_EDITOR_H

struct LauncherModel;
struct LauncherTheme;

void draw_assist_binding_editor(LauncherModel *model, const LauncherTheme *theme, const char *id);

#endif

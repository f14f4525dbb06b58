// The editor of the host shortcuts' keyboard and controller bindings, on the
// assist page and in the controller view; id names its table.
#ifndef PALVO_ASSIST_BINDING_EDITOR_H
#define PALVO_ASSIST_BINDING_EDITOR_H

struct LauncherModel;
struct LauncherTheme;

void draw_assist_binding_editor(LauncherModel *model, const LauncherTheme *theme, const char *id);

#endif

// The first-run setup modal with its job progress.
#ifndef PALVO_SETUP_WIZARD_H
#define PALVO_SETUP_WIZARD_H

struct LauncherModel;
struct LauncherTheme;

void draw_setup_wizard_modal(LauncherModel *model, const LauncherTheme *theme);

#endif

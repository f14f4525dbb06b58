// The first-run setup wizard: the modal "First-run setup" that stands over
// the launcher until the game has what it needs (the system file, the game
// image or every disc, a generated build, the build tools), and the progress
// modal in its place while a model job runs.
#ifndef PALVO_SETUP_WIZARD_H
#define PALVO_SETUP_WIZARD_H

struct LauncherModel;
struct LauncherTheme;

// Once per frame: by the root window after its footer, and by the frame loop
// instead of the main UI while a job runs. Takes the job's progress and
// result first.
void draw_setup_wizard_modal(LauncherModel *model, const LauncherTheme *theme);

// Completions of the wizard's own requests; a null (cancelled) path does
// nothing. The zip path is kept for the toolchain job and clears the error;
// a raw dump starts the disc preparation.
void setup_toolchain_zip_chosen(LauncherModel *model, const char *path);
void setup_raw_dump_chosen(LauncherModel *model, const char *path);

#endif

// Pieces of the frame loop shared between its files.
#ifndef LAUNCHER_BACKEND_INTERNAL_H
#define LAUNCHER_BACKEND_INTERNAL_H

#include <stdint.h>

struct LauncherModel;
struct LauncherPlatform;
struct LauncherTheme;
struct LauncherModPreparation;
union SDL_Event;

void shell_call_host_frame(LauncherModel *model, LauncherPlatform *platform, int32_t phase);
bool shell_has_host_frame(void);

// Acts once the commit job reports done: joins it, reports the outcome and
// answers whether the loop ends.
bool shell_commit_completion_check(LauncherModPreparation *prep, LauncherModel *model, LauncherPlatform *platform,
                                   bool close);
// The "Preparing game##launch_commit" window drawn while the commit runs.
void shell_draw_preparation_window(LauncherModPreparation *prep, const LauncherPlatform *platform,
                                   const LauncherTheme *theme);
// Starts a background preparation when the provider's content revision
// changed.
void shell_background_revision_check(LauncherModPreparation *prep, LauncherModel *model);
// Starts the commit worker after this frame's render when its start is
// pending.
void shell_start_pending_commit(LauncherModPreparation *prep, const LauncherPlatform *platform);

#endif

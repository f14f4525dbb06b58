// The "Setup progress" modal that stands over the launcher while a model job
// runs: its title, a status of at most two lines, a progress bar (a
// repeating fill while the job reports no fraction) and the job's error.
#ifndef PALVO_SETUP_PROGRESS_H
#define PALVO_SETUP_PROGRESS_H

#include <stddef.h>

#include <functional>

struct LauncherModel;
struct LauncherTheme;

void draw_setup_progress_modal(LauncherModel *model, const LauncherTheme *theme);
// The modal's contents; only while its popup is open.
void draw_setup_progress_body(LauncherModel *model, const LauncherTheme *theme);

// A status that warns the player: it starts with "WARNING" or contains
// "Do not close" or "DO NOT".
bool setup_status_is_warning(const char *status);

// Writes into out the status as it fits the block: unchanged when fits()
// accepts it, else the longest start that ends between two UTF-8 characters
// and still fits with "…" after it. out is cut at a whole character too.
void setup_status_fit(const char *status, const std::function<bool(const char *)> &fits, char *out, size_t size);

// The bar's fill: the job's fraction, or the animation phase while the job
// reports none (a negative fraction).
float setup_progress_fill(float fraction, float phase);

#endif

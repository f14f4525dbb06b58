// While a job runs the setup modal takes the job's progress and result and
// shows the progress modal over the whole window.
#include "ui/settings/setup_wizard.h"

#include "model/launcher_model.h"
#include "model/model_jobs.h"
#include "ui/settings/setup_progress.h"

void draw_setup_wizard_modal(LauncherModel *m, const LauncherTheme *theme) {
    if (!m || !m->job_busy) return;
    launcher_model_poll_prepare_disc(m);
    if (m->job_busy) draw_setup_progress_modal(m, theme);
}

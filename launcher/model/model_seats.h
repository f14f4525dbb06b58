// Player seats: the console-wide multitap and stylus options and the labels
// the settings rows show.
#ifndef PALVO_MODEL_SEATS_H
#define PALVO_MODEL_SEATS_H

struct LauncherModel;

void launcher_model_toggle_multitap(LauncherModel *model);
void launcher_model_toggle_multitap_analog(LauncherModel *model);
void launcher_model_toggle_virtual_stylus(LauncherModel *model);

// Labels: a static buffer valid until the next call of the same function.
const char *launcher_model_freq_label(const LauncherModel *model);

#endif

// Editors of mod options: each draws one option of a feature and hands a
// changed value to the provider; the audio buffer slider is shared with the
// AUDIO panel.
#ifndef PALVO_MOD_OPTION_EDITORS_H
#define PALVO_MOD_OPTION_EDITORS_H

#include "ui/mods/palvo_mod_provider.h"

struct LauncherModel;

// The option's label, then the width of the control that follows.
void mod_option_control(const char *label);
void draw_mod_feature_option(LauncherModel *model, const PalvoLauncherCModFeature *feature,
                             const PalvoLauncherCModOption *option);
// Milliseconds 20..180 in steps of 5, with a reset to 70; true when the
// value changed this frame.
bool draw_audio_buffer_slider(const char *id, int *value);

#endif

// The editors of mod options, one per kind: on/off, choice, number (field,
// slider or the audio buffer slider), text (with the file browser a host
// registered for it) and key or mouse binding. Each editor returns true
// when `out` (128 bytes) holds a new value to store; draw_mod_feature_option
// picks the editor for a feature's option and hands a change to the
// provider. Every option's texts are drawn as they stand.
#ifndef PALVO_MOD_OPTION_EDITORS_H
#define PALVO_MOD_OPTION_EDITORS_H

#include "core/api/palvo_mod_provider.h"

struct LauncherModel;

// Draws one option of a feature; a change goes to the provider's feature
// set option (a refusal to the status line). A read-only option is drawn
// disabled and never written.
void draw_mod_feature_option(LauncherModel *model, const PalvoLauncherCModFeature *feature,
                             const PalvoLauncherCModOption *option);

// The option's label, then the width of the control that follows.
void mod_option_control(const char *label);

// A number option: an input field with +/- of the step, or a slider; the
// value is stored when the edit ends, clamped and on the step grid. With
// audio_buffer set, an option of 20..180 in steps of 5 gets the audio buffer
// slider instead.
bool draw_mod_integer_option(const PalvoLauncherCModOption *option, char *out, bool audio_buffer);

// A text option; with a browse spec registered for it, "Browse" and
// "Clear" follow the field. feature_id null or empty means a package option.
bool draw_mod_text_option(LauncherModel *model, const char *package_id, const char *feature_id,
                          const PalvoLauncherCModOption *option, char *out);

// Opens the file picker registered for a text option and stores the chosen
// path through the provider; an edit that ended in the same frame
// (pending, may be null) is stored first. The picker starts at the option's
// path (pending, else current; either may be null). False when no spec is
// registered.
bool tox_mod_text_browse(const PalvoLauncherCModProvider *provider, const char *package_id, const char *feature_id,
                         const char *option_key, const char *title, LauncherModel *model, const char *pending,
                         const char *current);

// A binding option: three slots of "key:N", "mouse:N", "wheel:up|down" or
// "none", each captured from the next input after it was pressed.
bool draw_mod_binding_option(LauncherModel *model, const PalvoLauncherCModOption *option, char *out);

// The audio buffer slider over 20..180 ms in steps of 5, with "Reset to
// Defaults" (70); true when *value_ms changed this frame.
bool draw_audio_buffer_slider(const char *id, int *value_ms);

#endif

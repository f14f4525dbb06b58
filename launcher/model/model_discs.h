// Disc sets: the host's disc rows, the path chosen for each disc, the selected
// disc and the check of the selected disc. Every operation tolerates a null
// model and an index outside the set.
#ifndef PALVO_MODEL_DISCS_H
#define PALVO_MODEL_DISCS_H

#include <stddef.h>

struct LauncherModel;

int launcher_model_disc_count(const LauncherModel *model);
// -1 without discs, else the selection clamped into the set.
int launcher_model_disc_selected(const LauncherModel *model);
// The row's number when positive, else index + 1; 0 outside the set.
int launcher_model_disc_number(const LauncherModel *model, int index);
// The row's label, else "Disc <number>"; "" outside the set.
const char *launcher_model_disc_label(LauncherModel *model, int index);
// The chosen path, else the suggested one; "" outside the set.
const char *launcher_model_disc_path(const LauncherModel *model, int index);
// The file name of the suggested path; "" when there is none.
const char *launcher_model_disc_suggested_name(const LauncherModel *model, int index);
bool launcher_model_disc_ready(const LauncherModel *model, int index);
int launcher_model_discs_ready_count(const LauncherModel *model);
bool launcher_model_disc_serial_ok(const LauncherModel *model);
bool launcher_model_disc_serial_refused(const LauncherModel *model);
// Writes the note to show under the disc check into out and returns out (a
// constant "" when out is null or size is 0); *serial_note tells whether it
// is the wrong-serial note.
const char *launcher_model_disc_note(const LauncherModel *model, char *out, size_t size, bool *serial_note);
// True on the two consecutive calls that first see a new serial note.
bool launcher_model_disc_note_reveal(LauncherModel *model);

void launcher_model_select_disc(LauncherModel *model, int index);
// Chooses a start-from entry and the disc it needs; returns index.
int launcher_model_select_start(LauncherModel *model, int index);
void launcher_model_set_disc_path(LauncherModel *model, int index, const char *path);
// Fills missing discs from the file name of a present one; returns how many.
int launcher_model_autofill_sibling_discs(LauncherModel *model);

// Matching keys of a path: the path without its last extension, and the file
// name without it. Both return the length, 0 with "" for an empty result or
// (key) a path longer than 511 bytes.
size_t lm_path_key(const char *path, char *out, size_t size);
size_t lm_path_stem(const char *path, char *out, size_t size);

#endif

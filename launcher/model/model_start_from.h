// The model's "start from" choices: the entries of the scan and the player's
// pick (-1 power on).
#ifndef PALVO_MODEL_START_FROM_H
#define PALVO_MODEL_START_FROM_H

#include "model/model_records.h"

struct LauncherModel;

// launcher_model_start_from_available is in model_offers.h,
// launcher_model_select_start in model_discs.h.

// Stores min(count, 48) entries (none for null or a negative count) and the
// summary (zeroed when null); the choice goes back to power on.
void launcher_model_set_start_entries(LauncherModel *model, const LauncherStartEntry *entries, int count,
                                      const LauncherStartSummary *summary);
int launcher_model_start_count(const LauncherModel *model);
const LauncherStartEntry *launcher_model_start_entry(const LauncherModel *model, int index);
int launcher_model_start_selected(const LauncherModel *model);
// Recording a replay and starting from a choice exclude each other: while
// recording is on the choice is power on.
void launcher_model_start_sync(LauncherModel *model);
// LAUNCHER_START_POWER_ON when nothing is chosen, LAUNCHER_START_SLOT (the
// slot in out_slot) or LAUNCHER_START_REPLAY (out_path points at the entry's
// path).
int launcher_model_start_handover(const LauncherModel *model, int *out_slot, const char **out_path);

// Scans and stores the entries in the model when it offers the feature.
// saves_dir null: game_dir/saves (game_dir null counts as "").
void psx_start_from_load(LauncherModel *model, const char *game_dir, const char *saves_dir);

// The values psx_start_from_apply would set; an empty value removes the
// variable.
struct PsxStartFromVars {
    const char *slot_name;  // "PSX_LOAD_SLOT"
    char slot_value[520];
    const char *replay_name;  // "PSX_REPLAY_FILE"
    char replay_value[520];
};
// The choice reaches the runtime through PSX_LOAD_SLOT or PSX_REPLAY_FILE
// in this process's environment: sets or removes the two variables for the
// model's choice (clear: remove what this process set).
void psx_start_from_apply(LauncherModel *model, int clear);
void psx_start_from_vars(LauncherModel *model, int clear, PsxStartFromVars *out);

#endif

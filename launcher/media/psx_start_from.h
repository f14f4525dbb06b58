// Where a PlayStation game starts: power on, a save-state slot or a replay.
// The saves folder is scanned once a run for the newest 24 save states (one
// subfolder per BIOS) and the newest 24 replays, each checked against the
// game's build fingerprint (the codegen hash); the choice reaches the
// runtime through PSX_LOAD_SLOT or PSX_REPLAY_FILE in this process's
// environment. Nothing here shows a message or writes a file.
#ifndef PALVO_PSX_START_FROM_H
#define PALVO_PSX_START_FROM_H

#include <stdint.h>

#include "model/model_records.h"

struct LauncherModel;

// The values psx_start_from_apply would set; an empty value removes the
// variable.
struct PsxStartFromVars {
    const char *slot_name;  // "PSX_LOAD_SLOT"
    char slot_value[520];
    const char *replay_name;  // "PSX_REPLAY_FILE"
    char replay_value[520];
};

// Scans and stores the entries in the model when it offers the feature.
// saves_dir null: game_dir/saves (game_dir null counts as "").
void psx_start_from_load(LauncherModel *model, const char *game_dir, const char *saves_dir);
// The scan: at most capacity entries written (states first, then replays);
// summary may be null.
int psx_start_scan(const char *saves_dir, const char *game_dir, LauncherStartEntry *out, int capacity,
                   LauncherStartSummary *summary);
// The game folder's codegen hash from its overlay toolchain header; 1 found.
int psx_start_codegen_hash(const char *game_dir, uint32_t *out);
// Sets or removes the two variables for the model's choice (clear: remove
// what this process set).
void psx_start_from_apply(LauncherModel *model, int clear);
void psx_start_from_vars(LauncherModel *model, int clear, PsxStartFromVars *out);

#endif

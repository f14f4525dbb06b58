// Where a PlayStation game can start: power on, a save-state slot or a
// replay. The saves folder is scanned once a run for the newest 24 save
// states (one subfolder per BIOS) and the newest 24 replays, each checked
// against the game's build fingerprint (the codegen hash). Nothing here
// shows a message or writes a file; the model keeps the entries and hands
// the choice over (model/model_start_from.h).
#ifndef PALVO_PSX_START_FROM_H
#define PALVO_PSX_START_FROM_H

#include <stdint.h>

// What a "start from" choice starts from; also what the model hands over.
enum LauncherStartKind { LAUNCHER_START_POWER_ON = 0, LAUNCHER_START_SLOT = 1, LAUNCHER_START_REPLAY = 2 };

// Which build made a save state or a replay, by the codegen hash.
enum LauncherStartBuild { LAUNCHER_BUILD_NOT_CHECKED = 0, LAUNCHER_BUILD_THIS = 1, LAUNCHER_BUILD_OTHER = 2 };

// One "start from" choice: a save-state slot or a replay file.
struct LauncherStartEntry {
    int32_t kind; // LAUNCHER_START_SLOT or LAUNCHER_START_REPLAY
    int32_t slot;
    int32_t disc;
    int32_t build; // LauncherStartBuild
    int32_t from_power_on;
    uint32_t frames;
    int64_t mtime;
    char label[96];
    char path[512];
    char thumb_path[512];
    uint32_t thumb_offset;
    int32_t thumb_width;
    int32_t thumb_height;
};

struct LauncherStartSummary {
    int32_t hash_found;
    int32_t hidden_other;
    int32_t older_states;
    int32_t older_replays;
};

enum { kLauncherStartEntryMax = 48 };

// The scan: at most capacity entries written (states first, then replays);
// summary may be null.
int psx_start_scan(const char *saves_dir, const char *game_dir, LauncherStartEntry *out, int capacity,
                   LauncherStartSummary *summary);
// The game folder's codegen hash from its overlay toolchain header; 1 found.
int psx_start_codegen_hash(const char *game_dir, uint32_t *out);

#endif

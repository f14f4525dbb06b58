// Save media the player chooses before the game starts: the two PlayStation
// memory-card slots, the Transfer Pak cartridges of the Nintendo 64 ports
// and the game's battery save. Slots other than 0 and 1 and ports outside
// the shown pak ports are ignored. UI thread only.
#ifndef PALVO_MODEL_SAVE_MEDIA_H
#define PALVO_MODEL_SAVE_MEDIA_H

#include <stdint.h>

struct LauncherModel;

// Memory cards.
// Used-block mask of the slot's card: bit i set when block i + 1 holds data.
int launcher_model_memcard_blocks_used(const LauncherModel *model, int slot);
// Stores the card path (null: empty) and lets the host's hook describe it.
void launcher_model_set_memcard_path(LauncherModel *model, int slot, const char *path);
// Creates a blank card file at path (never over an existing file) and makes
// it the slot's card; changes nothing when the file cannot be created.
void launcher_model_new_memcard(LauncherModel *model, int slot, const char *path);
// n lowered to the host's card slot limit when that is positive and smaller.
int launcher_model_memcard_slot_count(const LauncherModel *model, int n);
void launcher_model_toggle_memcard(LauncherModel *model, int slot);

// Transfer Pak cartridges: a ROM switches the port's Transfer Pak on; each
// change asks the host to describe the cartridge again.
void launcher_model_set_tpak_rom(LauncherModel *model, int port, const char *path);
void launcher_model_set_tpak_save(LauncherModel *model, int port, const char *path);
void launcher_model_clear_tpak(LauncherModel *model, int port);

// Battery save.
// The game's save file for the selected game image; null without one.
const char *launcher_model_native_save_path(const LauncherModel *model);
// Size of the file in bytes; -1 when it is missing or cannot be read.
int launcher_native_save_size(const char *path);
// Replaces the save with a copy of the chosen file, keeping the old save as
// "<save>.bak"; the save is either the old or the new one at every moment.
void launcher_model_import_sram(LauncherModel *model, const char *chosen);
// Backs the save up to "<save>.bak" and deletes it once the backup is whole.
void launcher_model_clear_sram(LauncherModel *model);

#endif

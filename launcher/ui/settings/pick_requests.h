// Ready-made requests for the files the game cannot run without: the game
// image, one disc of a set and the system file (BIOS). Each runs through
// ui_pick and stores a chosen path in the model; a cancel changes nothing.
//
//   request_rom_picker(model, "Select ROM", patterns, count, "Nintendo DS ROM (.nds .srl)", false);
//   request_disc_slot_picker(model, 1, title, kDiscPatterns, kDiscPatternCount, kDiscFilter, true);
//   request_bios_picker(model, "Select BIOS file", false);
//
// Pass embedded = true from a page that draws the built-in browser itself
// (the setup wizard: draw_builtin_rom_picker_contents while g_picker.open
// and g_picker.embedded).
#ifndef PALVO_PICK_REQUESTS_H
#define PALVO_PICK_REQUESTS_H

#include "ui/settings/ui_pick.h"

struct LauncherModel;

extern const char *const kDiscPatterns[];
extern const int kDiscPatternCount;
extern const char kDiscFilter[];

// A game-image request without a callback: it starts at the selected game
// image, else at the file PALVO_DISC_HINT names, with that file in the
// browser's File field. Null patterns are skipped; an empty title becomes
// "Select game file".
PickRequest rom_pick_request(LauncherModel *model, const char *title, const char *const *patterns, int count,
                             const char *filter, bool embedded);
// Chooses the game image (launcher_model_set_rom).
void request_rom_picker(LauncherModel *model, const char *title, const char *const *patterns, int count,
                        const char *filter, bool embedded);
// Chooses the image of disc `slot` of the set (launcher_model_set_disc_path).
void request_disc_slot_picker(LauncherModel *model, int slot, const char *title, const char *const *patterns,
                              int count, const char *filter, bool embedded);
// Chooses the system file with the host's patterns, else *.bin and *.rom
// (launcher_model_request_bios_path); a null or empty title becomes
// "Select BIOS file".
void request_bios_picker(LauncherModel *model, const char *title, bool embedded);

// The game-image callback: selects a chosen path, ignores a cancel.
PickDone rom_chosen_callback(LauncherModel *model);

#endif

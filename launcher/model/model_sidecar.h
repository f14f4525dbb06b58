// Sidecar files ("rom.cfg", "disc.cfg", "bios.cfg") that tell the game runtime
// where its files are, and the game path cache that finds the chosen image
// again at the next start. They are written in the working folder and in the
// executable's folder.
#ifndef PALVO_MODEL_SIDECAR_H
#define PALVO_MODEL_SIDECAR_H

#include <stddef.h>

struct LauncherModel;
struct PalvoLauncherCGameDescriptor;

// Writes or deletes the three sidecars and tells the host's persist callback.
// A null model deletes the sidecars.
void lm_persist_setup_sidecars(LauncherModel *model);
// Writes "<text>\n" into folder/name, or deletes the file when text is null or
// empty. A null or empty folder means the working folder. 1 on success.
int lm_write_sidecar_in_dir(const char *folder, const char *name, const char *text);
// 1 with the first line of the cache file (in the working folder, then in the
// executable's folder) when it names a file that opens; out holds 1024 bytes.
int lm_try_cached_rom_name(const char *cache_name, char *out);
// 1 when both paths are non-empty and their file names agree ignoring case.
int lm_same_cache_name(const char *a, const char *b);
// The cache file's path for a folder: the name unchanged when it has a folder
// part or a drive, or when no folder is given; else folder/name.
int lm_cache_candidate_path(const char *folder, const char *name, char *out, size_t size);

// The same operations with the executable's folder given (null: none), so
// tests can stand in a folder of their own.
void lm_persist_setup_sidecars_in(LauncherModel *model, const char *exe_dir);
void lm_persist_cart_rom_in(LauncherModel *model, const char *exe_dir);
int lm_try_cached_rom_name_in(const char *cache_name, const char *exe_dir, char *out);
void lm_start_rom_choice_in(const LauncherModel *model, const char *game_path, const char *exe_dir, char *out,
                            size_t size);

// The image a window for this descriptor starts with, known before the model
// is made: the default path when it opens, else the one remembered (so the
// window can prepare what showing its name takes).
void launcher_model_start_rom_guess(const PalvoLauncherCGameDescriptor *descriptor, const char *game_path, char *out,
                                    size_t size);

#endif

// The player's ROM patch (IPS, IPS32 or BPS) and the host's MSU-1 patch: the
// patch choice, the patched-ROM cache made just before launch, and the MSU-1
// image written beside the source.
#ifndef PALVO_MODEL_ROM_PATCH_H
#define PALVO_MODEL_ROM_PATCH_H

#include <stddef.h>
#include <stdint.h>

struct LauncherModel;

// Files above this are not read whole; it is also the patch output's cap.
extern const size_t kLauncherPatchFileMax;

void launcher_model_set_rom_patch(LauncherModel *model, const char *path);
void launcher_model_clear_rom_patch(LauncherModel *model);
void launcher_model_toggle_rom_patch(LauncherModel *model);

// The cache file's path for a source image, its SHA-1 and the patch's SHA-1
// (40 hex characters each); 0 when it would not fit in size bytes.
int launcher_rom_patch_cache_name(const char *cache_dir, const char *source_path, const char *source_sha1,
                                  const char *patch_sha1, char *out, size_t size);
// The MSU-1 image's path for a source image: "dir/name.msu1.ext"; 0 when it
// would not fit.
int launcher_msu1_image_name(const char *source_path, char *out, size_t size);

void launcher_model_apply_msu1_patch(LauncherModel *model);
void launcher_model_skip_msu1_patch(LauncherModel *model);

// Reads a whole regular file of at most kLauncherPatchFileMax bytes into a
// heap buffer (free()); an empty file gives a one-byte buffer and size 0.
bool lm_read_whole_file(const char *path, uint8_t **out, size_t *out_size);

#endif

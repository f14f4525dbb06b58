// Game image identification: selecting an image, its digests, the verdict
// against what the host expects, and the texts that explain it.
#ifndef PALVO_MODEL_ROM_H
#define PALVO_MODEL_ROM_H

#include <stddef.h>
#include <stdint.h>

struct LauncherModel;

// Verdict codes of rom_verdict.
enum LauncherRomVerdict {
    LAUNCHER_ROM_NONE = 0,         // nothing identified
    LAUNCHER_ROM_VERIFIED = 1,
    LAUNCHER_ROM_NOT_VERIFIED = 2, // nothing to compare with
    LAUNCHER_ROM_WRONG_DUMP = 3,   // a known dump, not the one this build needs
    LAUNCHER_ROM_UNKNOWN = 4,      // matches no known dump
    LAUNCHER_ROM_ARCHIVE = 5,
    LAUNCHER_ROM_UNREADABLE = 6
};

// launcher_model_set_rom is declared with the model.

void launcher_model_rom_headline(const LauncherModel *model, char *out, size_t size);
// Writes the multi-line report; returns its length (0 without a buffer).
int launcher_model_rom_report(const LauncherModel *model, char *out, size_t size);
// 1 when a CRC-32, SHA-256 or SHA-1 is pinned or a known dump is supported.
int launcher_model_rom_has_fingerprint(const LauncherModel *model);
const char *launcher_model_rom_path(const LauncherModel *model);
// The patched-ROM cache path when one is prepared, else the image path.
const char *launcher_model_effective_rom_path(const LauncherModel *model);
int launcher_model_rom_verified(const LauncherModel *model);
// From now on the image is remembered (the game path cache) as soon as its
// verdict comes, so a window can tell the player at once when that fails;
// an image whose verdict is in already is remembered now.
void launcher_model_remember_image_at_once(LauncherModel *model);
// 1 while the selected image is being checked on the job worker (or waits
// for an earlier check to end): its verdict is not known yet. The check is
// routine work the player did not start as a setup step; the dashboard stays
// usable meanwhile. The progress is the model's job_progress.
int launcher_model_rom_checking(const LauncherModel *model);

// Appends formatted text at the end of text when a byte is free; returns
// the formatter's result, or the current length when full.
int lm_appendf(char *text, size_t capacity, const char *format, ...) __attribute__((format(printf, 3, 4)));

#endif

// The ROM patch choice and the MSU-1 patch.
#include "model/model_rom_patch.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "media/ips_patch.h"
#include "model/model_internal.h"
#include "platform/files/launcher_files.h"
#include "platform/launcher_file_size.h"

// Keeps the player's patch choice in the model's settings and writes an MSU-1 patched copy beside
// the selected ROM. The choice functions only edit settings, the status text and the remembered
// cache entry; they read no file. The MSU-1 step does its work at once: it reads both files whole,
// applies the IPS patch in memory, writes the result under a derived name and selects that image
// in place of the source. Both name builders return 0 and leave an empty string when the result
// does not fit.
const size_t kLauncherPatchFileMax = PALVO_PATCH_OUTPUT_CAP;

namespace {

bool rom_patch_offered(const LauncherModel *m) { return m && m->offers_rom_patch; }

// The path and digest are emptied together, so neither outlives the patch choice it was made for.
void forget_cache(LauncherModel *m) {
    m->rom_patch_cache_path[0] = '\0';
    m->rom_patch_cache_sha1[0] = '\0';
}

// The part of a path's last component from its last '.', or null.
const char *extension_of(const char *path) {
    // Searching only the last component keeps a dot in a folder name, as in "roms.v2/game", from
    // being taken for an extension.
    const char *dot = strrchr(lm_file_part(path), '.');
    return dot;
}

} // namespace

// The outputs are written only on success; after a failure the caller has nothing to free.
bool lm_read_whole_file(const char *path, uint8_t **out, size_t *out_size) {
    if (!out || !out_size) return false;
    FILE *f = launcher_file_open_read(path);
    if (!f) return false;
    const int64_t size = launcher_file_size(f);
    // A failed size query (negative) and an oversized file are both refused before the cast and
    // the allocation below.
    if (size < 0 || static_cast<uint64_t>(size) > kLauncherPatchFileMax) {
        fclose(f);
        return false;
    }
    const size_t n = static_cast<size_t>(size);
    // malloc(0) may return null, which would look like a failed allocation, so an empty file gets
    // one byte.
    uint8_t *data = static_cast<uint8_t *>(malloc(n > 0 ? n : 1));
    // The extra fgetc must hit the end: a file that grew after it was measured is refused instead
    // of being cut short.
    const bool ok = data && fread(data, 1, n, f) == n && fgetc(f) == EOF;
    fclose(f);
    if (!ok) {
        free(data);
        return false;
    }
    *out = data;
    *out_size = n;
    return true;
}

void launcher_model_set_rom_patch(LauncherModel *m, const char *path) {
    if (!rom_patch_offered(m)) return;
    if (!path) path = "";
    // Returning before any change leaves the previous patch selected instead of storing a
    // truncated path.
    if (!lm_path_fits(m, path, sizeof m->settings.rom_patch_path)) return;
    safe_copy(m->settings.rom_patch_path, sizeof m->settings.rom_patch_path, path);
    m->settings.rom_patch_enabled = path[0] ? 1 : 0;
    forget_cache(m);
    m->rom_patch_status[0] = '\0';
}

// Works even when the host offers no ROM patch, so a choice left in the settings can still be
// removed.
void launcher_model_clear_rom_patch(LauncherModel *m) {
    if (!m) return;
    PalvoLauncherCSettings &s = m->settings;
    s.rom_patch_enabled = 0;
    s.rom_patch_path[0] = '\0';
    s.rom_patch_source[0] = '\0';
    s.rom_patch_output_sha1[0] = '\0';
    s.rom_patch_output_crc32[0] = '\0';
    forget_cache(m);
    m->rom_patch_status[0] = '\0';
}

void launcher_model_toggle_rom_patch(LauncherModel *m) {
    if (!rom_patch_offered(m)) return;
    // Without a path the switch is forced off, so the patch is not left enabled with nothing to
    // apply.
    if (!m->settings.rom_patch_path[0]) {
        safe_copy(m->rom_patch_status, sizeof m->rom_patch_status, "Select a patch file first.");
        m->settings.rom_patch_enabled = 0;
        return;
    }
    forget_cache(m);
    m->settings.rom_patch_enabled = m->settings.rom_patch_enabled ? 0 : 1;
}

int launcher_rom_patch_cache_name(const char *dir, const char *source, const char *source_sha1,
                                  const char *patch_sha1, char *out, size_t size) {
    if (!dir || !source || !source_sha1 || !patch_sha1 || !out || size == 0) return 0;
    const char *ext = extension_of(source);
    // The limit of 12 counts the dot; a longer or missing extension becomes ".rom".
    if (!ext || strlen(ext) > 12) ext = ".rom";
    const size_t len = strlen(dir);
    const bool has_sep = len > 0 && (dir[len - 1] == '/' || dir[len - 1] == '\\');
    const int n = snprintf(out, size, "%s%s%s-%s%s", dir, has_sep ? "" : "/", source_sha1, patch_sha1, ext);
    // snprintf returns the length it needed without the terminator, so n equal to size already
    // means a lost character.
    if (n < 0 || static_cast<size_t>(n) >= size) {
        out[0] = '\0';
        return 0;
    }
    return 1;
}

int launcher_msu1_image_name(const char *source, char *out, size_t size) {
    if (!source || !out || size == 0) return 0;
    const char *name = lm_file_part(source);
    const char *dot = strrchr(name, '.');
    const char *stem_end = dot ? dot : name + strlen(name);
    // For "roms/game.sfc" the pieces are "roms/" (5 characters), "game" (4), ".msu1" and ".sfc",
    // giving "roms/game.msu1.sfc". Without a dot, "roms/game" gives "roms/game.msu1".
    const int n = snprintf(out, size, "%.*s%.*s.msu1%s", static_cast<int>(name - source), source,
                           static_cast<int>(stem_end - name), name, dot ? dot : "");
    if (n < 0 || static_cast<size_t>(n) >= size) {
        out[0] = '\0';
        return 0;
    }
    return 1;
}

void launcher_model_apply_msu1_patch(LauncherModel *m) {
    if (!m || !m->msu1_patch_offer || !m->rom_set || !m->rom_path[0] || !m->msu1_patch_path ||
        !m->msu1_patch_path[0]) {
        return;
    }
    char target[600];
    if (!launcher_msu1_image_name(m->rom_path, target, sizeof target)) {
        fprintf(stderr, "launcher: cannot write %s.msu1\n", m->rom_path);
        return;
    }
    uint8_t *rom = nullptr, *patch = nullptr;
    size_t rom_size = 0, patch_size = 0;
    if (!lm_read_whole_file(m->rom_path, &rom, &rom_size)) return;
    if (!lm_read_whole_file(m->msu1_patch_path, &patch, &patch_size)) {
        free(rom);
        return;
    }
    uint8_t *output = nullptr;
    size_t output_size = 0;
    const int applied = ips_apply(rom, rom_size, patch, patch_size, &output, &output_size);
    free(rom);
    free(patch);
    if (!applied) {
        fprintf(stderr, "launcher: IPS patch failed (%s)\n", m->msu1_patch_path);
        return;
    }
    // Through a temporary sibling: a write that fails or is killed leaves no
    // half-written image that could be selected later.
    const int written = launcher_file_replace(target, output, output_size);
    free(output);
    if (!written) {
        fprintf(stderr, "launcher: cannot write %s\n", target);
        return;
    }
    fprintf(stderr, "launcher: wrote MSU-1 patched ROM: %s\n", target);
    // Marked before the new image is selected, so the offer already counts as answered while the
    // selection runs.
    m->msu1_patch_declined = 1;
    launcher_model_set_rom(m, target);
}

void launcher_model_skip_msu1_patch(LauncherModel *m) {
    if (!m || !m->msu1_patch_offer) return;
    m->msu1_patch_offer = 0;
    m->msu1_patch_declined = 1;
}

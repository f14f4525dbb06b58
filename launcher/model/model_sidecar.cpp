// Game path cache. Placeholder until the sidecar files land: it reads a
// remembered path from the working folder and writes nothing.
#include <stdio.h>
#include <string.h>

#include "model/model_internal.h"

namespace {

bool file_opens(const char *path) {
    FILE *f = path && path[0] ? fopen(path, "rb") : nullptr;
    if (!f) return false;
    fclose(f);
    return true;
}

bool try_cached_rom_name(const char *name, char *out, size_t size) {
    FILE *f = fopen(name, "r");
    if (!f) return false;
    char line[1024];
    bool found = false;
    if (fgets(line, sizeof line, f)) {
        size_t n = strlen(line);
        while (n > 0 && (line[n - 1] == '\n' || line[n - 1] == '\r')) line[--n] = '\0';
        if (n > 0 && n < size && file_opens(line)) {
            safe_copy(out, size, line);
            found = true;
        }
    }
    fclose(f);
    return found;
}

const char *file_part(const char *path) {
    const char *slash = strrchr(path, '/');
    const char *backslash = strrchr(path, '\\');
    const char *sep = slash > backslash ? slash : backslash;
    return sep ? sep + 1 : path;
}

} // namespace

void lm_start_rom_choice(const LauncherModel *m, const char *game_path, char *out, size_t size) {
    safe_copy(out, size, game_path);
    if (file_opens(game_path)) return;
    const char *cache = m->rom_cache_name && m->rom_cache_name[0] ? m->rom_cache_name : "rom.cfg";
    if (try_cached_rom_name(cache, out, size)) return;
    if (!lps_streq_ci(file_part(cache), "rom.cfg") && try_cached_rom_name("rom.cfg", out, size)) return;
    if (!lps_streq_ci(file_part(cache), "disc.cfg") && try_cached_rom_name("disc.cfg", out, size)) return;
    safe_copy(out, size, game_path);
}

void lm_persist_cart_rom(LauncherModel *) {}

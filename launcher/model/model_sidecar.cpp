/*
 * Keeps the chosen image, disc and firmware paths in small text files and reads a remembered path
 * back at the next start. Going out, the model's paths become three texts written to the working
 * folder, the executable's folder and the folder of relaunch_path, and then the host's callback
 * gets the choice. Coming in, the first line of a cache file is taken, and it counts only if the
 * path opens as a file. The functions ending in _in take the executable's folder as an argument;
 * their plain counterparts look it up first.
 */
#include "model/model_sidecar.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "core/launcher_save_notice.h"
#include "model/model_internal.h"
#include "platform/launcher_files.h"

namespace {

// The order is shared with the texts arrays below: index 0 is the game, 1 the disc list, 2 the
// firmware.
const char *const kSidecarNames[3] = {"rom.cfg", "disc.cfg", "bios.cfg"};
const size_t kSidecarPathMax = 1099;
const size_t kDiscTextMax = 4160;

// Opens for reading as a file (a folder does not count).
bool file_opens(const char *path) {
    FILE *f = launcher_file_open_read(path);
    if (!f) return false;
    fclose(f);
    return true;
}

// Both separators count, whichever comes last, so "C:\games/a.bin" gives "a.bin"; a path without
// one is returned whole.
const char *file_part(const char *path) {
    const char *slash = strrchr(path, '/');
    const char *backslash = strrchr(path, '\\');
    const char *sep = slash > backslash ? slash : backslash;
    return sep ? sep + 1 : path;
}

bool exe_dir(char *out, size_t size) { return launcher_self_exe_dir(out, size) != 0; }

// The model's own path for a disc wins over the one from the disc set. The result is never null,
// and it can point into the model or the set, so it must not outlive them.
const char *disc_path(const LauncherModel *m, int i) {
    if (m->disc_paths[i][0]) return m->disc_paths[i];
    if (m->disc_set && m->disc_set[i].path) return m->disc_set[i].path;
    return "";
}

int discs_ready(const LauncherModel *m) {
    int n = 0;
    for (int i = 0; i < m->disc_count && i < 8; ++i)
        if (file_opens(disc_path(m, i))) ++n;
    return n;
}

// A single-disc game gets its image path. Several discs give one path per line, up to eight, but
// the text falls back to the image path when it would reach kDiscTextMax or when none of the discs
// opens.
std::string disc_text(const LauncherModel *m, const std::string &game) {
    if (m->disc_count < 2) return game;
    std::string joined;
    for (int i = 0; i < m->disc_count && i < 8; ++i) {
        if (i) joined += '\n';
        joined += disc_path(m, i);
    }
    if (joined.size() >= kDiscTextMax || discs_ready(m) == 0) return game;
    return joined;
}

void write_sidecars(const char *folder, const std::string texts[3]) {
    for (int i = 0; i < 3; ++i) lm_write_sidecar_in_dir(folder, kSidecarNames[i], texts[i].c_str());
}

bool has_fingerprint(const LauncherModel *m) {
    if (m->rom_crc32_pinned || m->rom_sha256_count > 0 || m->rom_sha1_count > 0) return true;
    for (int i = 0; m->known_dumps && i < m->known_dump_count; ++i)
        if (m->known_dumps[i].supported) return true;
    return false;
}

void write_cache(const char *folder, const char *name, const char *text) {
    char path[1024];
    if (!lm_cache_candidate_path(folder, name, path, sizeof path)) return;
    // The file holds one line: a path with a line break would come back as
    // another path, and the one remembered before would be lost too.
    if (strpbrk(text, "\r\n")) {
        launcher_save_refused(path, "the image's path holds a line break");
        return;
    }
    std::string line = std::string(text) + "\n";
    std::string held;
    if (launcher_file_read_all(path, &held, line.size() + 1) == LAUNCHER_READ_OK && held == line) return;
    if (!launcher_file_replace(path, line.data(), line.size())) launcher_save_failed(path, errno);
}

// The first line of path when it names a file that opens; out holds 1024
// bytes.
bool read_remembered(const char *path, char *out) {
    FILE *f = launcher_file_open_read(path);
    if (!f) return false;
    // Room for the longest path the cache holds (1023 bytes) with a carriage
    // return and the line feed.
    char line[1023 + 3];
    bool found = false;
    if (launcher_file_read_line(f, line, sizeof line) == LAUNCHER_LINE_OK) {
        size_t n = strlen(line);
        while (n > 0 && (line[n - 1] == '\n' || line[n - 1] == '\r')) line[--n] = '\0';
        if (n > 0 && n < 1024 && file_opens(line)) {
            memcpy(out, line, n + 1);
            found = true;
        }
    }
    fclose(f);
    return found;
}

} // namespace

int lm_write_sidecar_in_dir(const char *folder, const char *name, const char *text) {
    if (!name || !*name) return 0;
    std::string path;
    if (folder && *folder) {
        path = folder;
        char last = path.back();
        if (last != '/' && last != '\\') path += '/';
    }
    path += name;
    if (path.size() > kSidecarPathMax) return 0;
    if (!text || !*text) return launcher_file_remove(path.c_str());
    std::string line = std::string(text) + "\n";
    return launcher_file_replace(path.c_str(), line.data(), line.size());
}

int lm_same_cache_name(const char *a, const char *b) {
    if (!a || !*a || !b || !*b) return 0;
    return lps_streq_ci(file_part(a), file_part(b));
}

int lm_cache_candidate_path(const char *folder, const char *name, char *out, size_t size) {
    if (!out || size == 0) return 0;
    out[0] = '\0';
    if (!name || !*name) return 0;
    bool as_is = strchr(name, '/') || strchr(name, '\\') || (strlen(name) > 2 && name[1] == ':') || !folder ||
                 !*folder;
    int n = as_is ? snprintf(out, size, "%s", name) : snprintf(out, size, "%s/%s", folder, name);
    // snprintf returns the length it needed, so a value of size or more means the path was cut; it
    // is emptied rather than used to open some other file.
    if (n < 0 || static_cast<size_t>(n) >= size) {
        out[0] = '\0';
        return 0;
    }
    return 1;
}

// Tries the name as given first, which for a bare name means the working folder, then the
// executable's folder. A non-null out is left empty whenever 0 is returned.
int lm_try_cached_rom_name_in(const char *cache_name, const char *exe_folder, char *out) {
    if (!out) return 0;
    out[0] = '\0';
    if (!cache_name || !*cache_name) return 0;
    if (strlen(cache_name) < 1024 && read_remembered(cache_name, out)) return 1;
    char candidate[1024];
    if (lm_cache_candidate_path(exe_folder, cache_name, candidate, sizeof candidate) &&
        read_remembered(candidate, out))
        return 1;
    out[0] = '\0';
    return 0;
}

int lm_try_cached_rom_name(const char *cache_name, char *out) {
    char dir[1024];
    return lm_try_cached_rom_name_in(cache_name, exe_dir(dir, sizeof dir) ? dir : nullptr, out);
}

namespace {

// out starts as game_path and keeps it when nothing better is found, even if that path does not
// open. A default that opens wins over the caches; after it come the game's own cache, rom.cfg and
// disc.cfg, and the first one naming a file that opens decides.
void start_rom_choice(const char *cache_name, const char *game_path, const char *exe_folder, char *out, size_t size) {
    safe_copy(out, size, game_path ? game_path : "");
    if (game_path && *game_path && file_opens(game_path)) return;
    const char *cache = cache_name && *cache_name ? cache_name : "rom.cfg";
    char found[1024];
    // The fallbacks are skipped when the cache already has that file name. For a disc.cfg with
    // several lines, the first disc is the one tried.
    bool ok = lm_try_cached_rom_name_in(cache, exe_folder, found) ||
              (!lps_streq_ci(file_part(cache), "rom.cfg") && lm_try_cached_rom_name_in("rom.cfg", exe_folder, found)) ||
              (!lps_streq_ci(file_part(cache), "disc.cfg") && lm_try_cached_rom_name_in("disc.cfg", exe_folder, found));
    // A remembered path that does not fit the model's field is not used cut.
    if (ok && strlen(found) < size) safe_copy(out, size, found);
}

}  // namespace

void lm_start_rom_choice_in(const LauncherModel *m, const char *game_path, const char *exe_folder, char *out,
                            size_t size) {
    start_rom_choice(m->rom_cache_name, game_path, exe_folder, out, size);
}

void launcher_model_start_rom_guess(const PalvoLauncherCGameDescriptor *d, const char *game_path, char *out,
                                    size_t size) {
    if (!out || size == 0) return;
    // A locked path is taken as it is, without a check that it opens and without a look at the
    // caches.
    if (d && d->lock_rom_path) {
        safe_copy(out, size, game_path ? game_path : "");
        return;
    }
    char dir[1024];
    start_rom_choice(d ? d->rom_cache_name : nullptr, game_path, exe_dir(dir, sizeof dir) ? dir : nullptr, out, size);
}

void lm_start_rom_choice(const LauncherModel *m, const char *game_path, char *out, size_t size) {
    char dir[1024];
    lm_start_rom_choice_in(m, game_path, exe_dir(dir, sizeof dir) ? dir : nullptr, out, size);
}

void lm_persist_setup_sidecars_in(LauncherModel *m, const char *exe_folder) {
    if (!m) {
        const std::string none[3];
        write_sidecars(nullptr, none);
        if (exe_folder) write_sidecars(exe_folder, none);
        return;
    }
    std::string game = m->rom_path;
    // Firmware that is not required counts as none: its text is empty, so bios.cfg is removed
    // rather than written.
    std::string firmware = (m->bios_required && m->settings.bios_path[0]) ? m->settings.bios_path : "";
    const std::string texts[3] = {game, disc_text(m, game), firmware};
    // This switch stops the files but not the callbacks further down.
    if (!m->no_sidecar_files) {
        write_sidecars(nullptr, texts);
        if (exe_folder) write_sidecars(exe_folder, texts);
        const char *slash = strrchr(m->relaunch_path, '/');
        const char *backslash = strrchr(m->relaunch_path, '\\');
        const char *sep = slash > backslash ? slash : backslash;
        if (sep && static_cast<size_t>(sep - m->relaunch_path) < 1024) {
            std::string relaunch_dir(m->relaunch_path, static_cast<size_t>(sep - m->relaunch_path));
            // For "/game" the separator is at index 0 and the folder comes out empty, which the
            // writer would take as the working folder.
            if (relaunch_dir.empty()) relaunch_dir = "/";
            write_sidecars(relaunch_dir.c_str(), texts);
        }
    }
    // A multi-disc game without persist_disc_set still reports its image through persist_media.
    // The game and firmware strings are locals, so a host has to copy what it keeps.
    if (m->disc_count >= 2 && m->persist_disc_set) {
        const char *paths[8];
        int count = m->disc_count < 8 ? m->disc_count : 8;
        for (int i = 0; i < count; ++i) paths[i] = disc_path(m, i);
        m->persist_disc_set(m->persist_user, paths, count, firmware.c_str());
    } else if (m->persist_media) {
        m->persist_media(m->persist_user, game.c_str(), firmware.c_str());
    }
}

void lm_persist_setup_sidecars(LauncherModel *m) {
    char dir[1024];
    lm_persist_setup_sidecars_in(m, exe_dir(dir, sizeof dir) ? dir : nullptr);
}

void lm_persist_cart_rom_in(LauncherModel *m, const char *exe_folder) {
    if (!m || m->no_sidecar_files || m->setup_enabled || m->disc_count > 1) return;
    if (m->profile && m->profile->disc_based) return;
    if (!m->rom_path[0] || !file_opens(m->rom_path)) return;
    // When fingerprints are known, only an image with rom_verdict 1 is remembered. Without them,
    // opening is enough.
    if (has_fingerprint(m) && !(m->rom_set && m->rom_verdict == 1)) return;
    // The cache needs a full path, because a relative one could mean another file when the next
    // start has a different working folder.
    char full[1024];
    if (!launcher_absolute_path(m->rom_path, full, sizeof full)) return;
    const char *cache = m->rom_cache_name && *m->rom_cache_name ? m->rom_cache_name : "rom.cfg";
    write_cache(nullptr, cache, full);
    if (exe_folder) write_cache(exe_folder, cache, full);
}

void lm_persist_cart_rom(LauncherModel *m) {
    char dir[1024];
    lm_persist_cart_rom_in(m, exe_dir(dir, sizeof dir) ? dir : nullptr);
}

// The patched-ROM cache: the chosen patch applied to the verified image just
// before launch, into a file named after the image's and the patch's SHA-1.
#include "model/model_launch_media.h"

#include <stdlib.h>
#include <string.h>

#include <string>

#include "core/utf8_cut.h"
#include "media/ips_patch.h"
#include "media/palvoui_checksum.h"
#include "model/launcher_model.h"
#include "model/model_internal.h"
#include "model/model_rom.h"
#include "model/model_rom_patch.h"
#include "platform/files/launcher_files.h"

namespace {

int fail(LauncherModel *m, const char *message) {
    safe_copy(m->rom_patch_status, sizeof m->rom_patch_status, message);
    return 0;
}

std::string sha1_hex(const uint8_t *data, size_t size) {
    uint8_t digest[20];
    char hex[41];
    palvoui_sha1_compute(data, size, digest);
    palvoui_sha1_hex(digest, hex);
    return hex;
}

// An existing cache file with exactly these bytes is kept as it is.
bool cache_holds(const char *path, const uint8_t *data, size_t size) {
    std::string existing;
    if (launcher_file_read_all(path, &existing, size) != LAUNCHER_READ_OK) return false;
    return existing.size() == size && memcmp(existing.data(), data, size) == 0;
}

struct Buffers {
    uint8_t *rom = nullptr, *patch = nullptr, *output = nullptr;
    ~Buffers() {
        free(rom);
        free(patch);
        free(output);
    }
};

} // namespace

int launcher_model_prepare_rom_patch(LauncherModel *m) {
    if (!m) return 1;
    PalvoLauncherCSettings &s = m->settings;
    m->rom_patch_cache_path[0] = '\0';
    m->rom_patch_cache_sha1[0] = '\0';
    if (!m->offers_rom_patch || !s.rom_patch_enabled) {
        utf8_copy(s.rom_patch_source, sizeof s.rom_patch_source, m->rom_path);
        s.rom_patch_output_sha1[0] = '\0';
        s.rom_patch_output_crc32[0] = '\0';
        return 1;
    }
    if (!launcher_model_rom_verified(m) || !m->rom_sha1_hex[0])
        return fail(m, "The source ROM must verify before applying a patch.");
    if (!s.rom_patch_path[0] || !m->rom_patch_cache_dir || !m->rom_patch_cache_dir[0])
        return fail(m, "Patch file or cache directory is unavailable.");

    Buffers b;
    size_t rom_size = 0, patch_size = 0, output_size = 0;
    if (!lm_read_whole_file(m->rom_path, &b.rom, &rom_size) ||
        !lm_read_whole_file(s.rom_patch_path, &b.patch, &patch_size)) {
        return fail(m, "Could not read the source ROM or patch file.");
    }
    // The output may grow no further than the patch formats' cap.
    const int applied = rom_patch_apply(b.rom, rom_size, b.patch, patch_size, &b.output, &output_size);
    free(b.rom);
    b.rom = nullptr;
    if (!applied) return fail(m, "Patch rejected: wrong source, invalid data, or checksum failure.");

    const std::string patch_sha1 = sha1_hex(b.patch, patch_size);
    const std::string output_sha1 = sha1_hex(b.output, output_size);
    if (m->rom_patch_sha1 && m->rom_patch_sha1[0] && output_sha1 != m->rom_patch_sha1)
        return fail(m, "This executable was built for a different patch release.");
    lm_format(s.rom_patch_output_crc32, sizeof s.rom_patch_output_crc32, "%08x",
              palvoui_crc32_compute(b.output, output_size));

    char cache[512];
    if (!launcher_rom_patch_cache_name(m->rom_patch_cache_dir, m->rom_path, m->rom_sha1_hex, patch_sha1.c_str(),
                                       cache, sizeof cache)) {
        return fail(m, "The patched-ROM cache path is too long.");
    }
    // A cache file that already holds these bytes is used as it is; anything
    // else is replaced through a temporary sibling and a rename, so a launch
    // never sees a half-written cache.
    if (!cache_holds(cache, b.output, output_size) && !launcher_file_replace(cache, b.output, output_size))
        return fail(m, "Could not write the patched-ROM cache.");

    safe_copy(m->rom_patch_cache_path, sizeof m->rom_patch_cache_path, cache);
    safe_copy(m->rom_patch_cache_sha1, sizeof m->rom_patch_cache_sha1, output_sha1.c_str());
    safe_copy(s.rom_patch_output_sha1, sizeof s.rom_patch_output_sha1, output_sha1.c_str());
    safe_copy(s.rom_patch_source, sizeof s.rom_patch_source, m->rom_path);
    safe_copy(m->rom_patch_status, sizeof m->rom_patch_status, "Patch prepared and checksum-verified.");
    return 1;
}

// Prepares a launch with a ROM patch the way the launcher does just before
// it starts the game: the chosen patch applied to the verified image into
// the patched-ROM cache (read, apply, digests, write). The image counts as
// verified here, so its identification is not part of the time. Prints the
// status and the patched image's SHA-1, then removes the cache file so the
// next run starts afresh. Run by compare.sh.
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <memory>

#include "model/launcher_model.h"
#include "model/model_launch_media.h"
#include "model/model_rom.h"
#include "model/model_rom_patch.h"

int main(int argc, char **argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: patch_bench <image> <patch> <cache folder>\n");
        return 2;
    }
    PalvoLauncherCGameDescriptor d;
    PalvoLauncherCSettings s;
    memset(&d, 0, sizeof d);
    memset(&s, 0, sizeof s);
    d.console_name = "NINTENDO DS";
    d.title = "bench";
    d.offers_rom_patch = 1;
    d.rom_patch_cache_dir = argv[3];
    auto m = std::make_unique<LauncherModel>();
    launcher_model_init(m.get(), &s, &d, "");
    // The image as identification leaves a verified one; its SHA-1 only
    // names the cache file.
    m->rom_set = 1;
    snprintf(m->rom_path, sizeof m->rom_path, "%s", argv[1]);
    m->rom_verdict = LAUNCHER_ROM_VERIFIED;
    snprintf(m->rom_sha1_hex, sizeof m->rom_sha1_hex, "%040d", 0);
    launcher_model_set_rom_patch(m.get(), argv[2]);
    const int ok = launcher_model_prepare_rom_patch(m.get());
    printf("%s  %s\n", ok ? m->rom_patch_cache_sha1 : "-", m->rom_patch_status);
    if (ok) unlink(m->rom_patch_cache_path);
    return ok ? 0 : 1;
}

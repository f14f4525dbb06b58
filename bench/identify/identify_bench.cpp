// Identifies one game image the way the launcher does when the player picks
// it (header checks, the three digests with the file read, the verdict) and
// prints the digests. PALVO_HASH_PORTABLE=1 switches the hash instructions
// off, PALVO_HASH_PORTABLE=plain leaves plain C only. Run by compare.sh.
#include <stdio.h>
#include <string.h>

#include <memory>

#include "model/launcher_model.h"
#include "model/model_jobs.h"
#include "model/model_rom.h"

int main(int argc, char **argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: identify_bench <image>\n");
        return 2;
    }
    PalvoLauncherCGameDescriptor d;
    PalvoLauncherCSettings s;
    memset(&d, 0, sizeof d);
    memset(&s, 0, sizeof s);
    d.console_name = "NINTENDO DS";
    d.title = "bench";
    auto m = std::make_unique<LauncherModel>();
    launcher_model_init(m.get(), &s, &d, "");
    launcher_model_set_rom(m.get(), argv[1]);
    launcher_model_finish_identify(m.get());  // a large image is hashed on the job worker
    char headline[64];
    launcher_model_rom_headline(m.get(), headline, sizeof headline);
    printf("%s  %s  %s  %s  (%s)\n", argv[1], m->rom_crc32_hex, m->rom_sha1_hex, m->rom_sha256_hex, headline);
    return m->rom_verdict == LAUNCHER_ROM_UNREADABLE ? 1 : 0;
}

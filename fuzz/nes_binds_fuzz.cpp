// NES keybinds.ini through the store itself: loading a file never fails, and
// setting every key, camera key and Zapper switch to what was loaded (each a
// one-key update of the file) loads back as the same bindings.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "bindings/tox_nes_binds.h"
#include "bindings/tox_nes_binds_file.h"

namespace {

struct Snapshot {
    int keys[kNesPlayers][kNesButtons];
    int camera[kNesCameraActions];
    int mouse, crosshair;
};

Snapshot take(const char *path) {
    Snapshot s;
    for (int p = 0; p < kNesPlayers; ++p)
        for (int b = 0; b < kNesButtons; ++b) s.keys[p][b] = tox_nes_binds_get(path, p, b);
    for (int a = 0; a < kNesCameraActions; ++a) s.camera[a] = tox_nes_camera_bind_get(path, a);
    tox_nes_zapper_get(path, &s.mouse, &s.crosshair);
    return s;
}

bool same(const Snapshot &a, const Snapshot &b) {
    for (int p = 0; p < kNesPlayers; ++p)
        for (int i = 0; i < kNesButtons; ++i)
            if (a.keys[p][i] != b.keys[p][i]) return false;
    for (int i = 0; i < kNesCameraActions; ++i)
        if (a.camera[i] != b.camera[i]) return false;
    return a.mouse == b.mouse && a.crosshair == b.crosshair;
}

// Memory-backed when the machine offers it: every update is a whole-file
// replace, flushed to disk.
std::string scratch_path() {
    const char *dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    return std::string(dir) + "/nes_binds_fuzz." + std::to_string(getpid()) + ".ini";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const std::string path = scratch_path();
    FILE *f = fopen(path.c_str(), "wb");
    if (!f) return 0;
    fwrite(data, 1, size, f);
    fclose(f);

    tox_nes_binds_init(path.c_str());
    Snapshot first = take(path.c_str());
    for (int p = 0; p < kNesPlayers; ++p)
        for (int b = 0; b < kNesButtons; ++b) tox_nes_binds_set(path.c_str(), p, b, first.keys[p][b]);
    for (int a = 0; a < kNesCameraActions; ++a) tox_nes_camera_bind_set(path.c_str(), a, first.camera[a]);
    tox_nes_zapper_set(path.c_str(), first.mouse, first.crosshair);
    tox_nes_binds_init(path.c_str());
    if (!same(first, take(path.c_str()))) abort();
    unlink(path.c_str());
    return 0;
}

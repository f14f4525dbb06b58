/*
 * Keeps N64 bindings per file in memory and writes the whole file after each change. Public calls
 * map the path through effective() before reaching the store, so a null path, an empty one and
 * "input.cfg" share one entry. A setter validates, changes the loaded object and then calls
 * write_all.
 */
#include "bindings/tox_n64_binds.h"

#include <string>

#include "bindings/binds_file.h"
#include "bindings/binds_store_files.h"
#include "bindings/tox_n64_binds_file.h"

namespace {

BindsStoreFiles<N64Binds> s_files;

const char *effective(const char *path) { return path && *path ? path : "input.cfg"; }

bool in_range(int device, int input, int slot) {
    return device >= 0 && device < kN64Devices && input >= 0 && input < kN64Inputs && slot >= 0 && slot < kN64Slots;
}

// The defaults must be in place before the parse, which leaves inputs the file does not name as
// they are.
void load(N64Binds &n64, const char *path) {
    n64_binds_defaults(&n64);
    std::string text;
    if (binds_file_read(path, &text) == BINDS_READ_OK) n64_binds_parse(text, &n64);
}

N64Binds &loaded(const char *path) { return binds_store_loaded(s_files, path, load); }

void write_all(const char *path, const N64Binds &n64) {
    // The old text is read only for its status: a failed read stops the write. Its content is
    // dropped, so lines the renderer does not produce are not kept.
    std::string old;
    if (binds_file_read(path, &old) == BINDS_READ_FAILED) return;
    binds_file_write(path, n64_binds_render(n64));
}

} // namespace

void tox_n64_binds_init(const char *path) { binds_store_read(s_files, effective(path), load); }

void tox_n64_binds_get(const char *path, int device, int input, int slot, int *kind, int *value) {
    if (kind) *kind = 0;
    if (value) *value = -1;
    if (!in_range(device, input, slot)) return;
    const N64Bind &bind = loaded(effective(path)).b[device][input][slot];
    if (kind) *kind = bind.kind;
    if (value) *value = bind.value;
}

void tox_n64_binds_set(const char *path, int device, int input, int slot, int kind, int value) {
    if (!in_range(device, input, slot) || !n64_bind_valid(kind, value)) return;
    path = effective(path);
    N64Binds &n64 = loaded(path);
    // Kind none is stored with value -1 whatever the caller passed, so every cleared slot looks
    // the same.
    n64.b[device][input][slot] = kind == kN64None ? N64Bind{kN64None, -1} : N64Bind{kind, value};
    write_all(path, n64);
}

void tox_n64_binds_default(int device, int input, int slot, int *kind, int *value) {
    // Out-of-range arguments leave the outputs untouched here, whereas tox_n64_binds_get sets them
    // to 0 and -1.
    if (!in_range(device, input, slot)) return;
    N64Bind bind = n64_binds_default_of(device, input, slot);
    if (kind) *kind = bind.kind;
    if (value) *value = bind.value;
}

void tox_n64_binds_reset_device(const char *path, int device) {
    if (device < 0 || device >= kN64Devices) return;
    path = effective(path);
    N64Binds &n64 = loaded(path);
    for (int i = 0; i < kN64Inputs; ++i)
        for (int s = 0; s < kN64Slots; ++s) n64.b[device][i][s] = n64_binds_default_of(device, i, s);
    write_all(path, n64);
}

#include "bindings/tox_n64_binds.h"

#include <string>

#include "bindings/tox_n64_binds_file.h"
#include "bindings/binds_file.h"

namespace {

N64Binds s_binds;
int s_init;

const char *effective(const char *path) { return path && *path ? path : "input.cfg"; }

bool in_range(int device, int input, int slot) {
    return device >= 0 && device < kN64Devices && input >= 0 && input < kN64Inputs && slot >= 0 && slot < kN64Slots;
}

void ensure_loaded(const char *path) {
    if (!s_init) tox_n64_binds_init(path);
}

void write_all(const char *path) {
    std::string old;
    if (binds_file_read(effective(path), &old) == BINDS_READ_FAILED) return;
    binds_file_write(effective(path), n64_binds_render(s_binds));
}

} // namespace

void tox_n64_binds_init(const char *path) {
    n64_binds_defaults(&s_binds);
    std::string text;
    if (binds_file_read(effective(path), &text) == BINDS_READ_OK) n64_binds_parse(text, &s_binds);
    s_init = 1;
}

void tox_n64_binds_get(const char *path, int device, int input, int slot, int *kind, int *value) {
    if (kind) *kind = 0;
    if (value) *value = -1;
    if (!in_range(device, input, slot)) return;
    ensure_loaded(path);
    if (kind) *kind = s_binds.b[device][input][slot].kind;
    if (value) *value = s_binds.b[device][input][slot].value;
}

void tox_n64_binds_set(const char *path, int device, int input, int slot, int kind, int value) {
    if (!in_range(device, input, slot) || !n64_bind_valid(kind, value)) return;
    ensure_loaded(path);
    s_binds.b[device][input][slot] = kind == kN64None ? N64Bind{kN64None, -1} : N64Bind{kind, value};
    write_all(path);
}

void tox_n64_binds_default(int device, int input, int slot, int *kind, int *value) {
    if (!in_range(device, input, slot)) return;
    N64Bind bind = n64_binds_default_of(device, input, slot);
    if (kind) *kind = bind.kind;
    if (value) *value = bind.value;
}

void tox_n64_binds_reset_device(const char *path, int device) {
    if (device < 0 || device >= kN64Devices) return;
    ensure_loaded(path);
    for (int i = 0; i < kN64Inputs; ++i)
        for (int s = 0; s < kN64Slots; ++s) s_binds.b[device][i][s] = n64_binds_default_of(device, i, s);
    write_all(path);
}

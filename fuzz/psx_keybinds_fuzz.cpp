// The PlayStation keybinds.ini and its profiles: any input reads without
// harm, and what is written from it reads back as the same keys.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "bindings/tox_psx_binds_file.h"

// Turns the input into key tables, formats them and loads that text again, which must return 0 and
// give equal tables and equal text. Each player's primary and alt rows then make the same trip on
// their own, as a profile.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string text(reinterpret_cast<const char *>(data), size);
    int defaults[TOX_PSX_PLAYERS][TOX_PSX_INPUTS];
    for (auto &row : defaults) memcpy(row, kPsxDefaults, sizeof row);
    PsxKbTables first, second;
    psx_kb_load(&text, defaults, false, &first);
    const std::string written = psx_kb_format(first);
    if (psx_kb_load(&written, defaults, false, &second)) abort();
    if (memcmp(&first, &second, sizeof first) != 0) abort();
    if (psx_kb_format(second) != written) abort();

    for (int p = 0; p < TOX_PSX_PLAYERS; ++p) {
        PsxKbTables profile;
        psx_kb_load(nullptr, defaults, true, &profile);
        unsigned mask = 0;
        if (psx_kb_parse_ini(psx_kb_format_profile(first.primary[p], first.alt[p]), &profile, &mask) == 0) abort();
        // Whichever player the profile was made from, its keys must land in row 0, so exactly bit
        // 0 is expected here and row 0 is compared below.
        if (mask != 1u) abort();
        if (memcmp(profile.primary[0], first.primary[p], sizeof profile.primary[0]) != 0) abort();
        if (memcmp(profile.alt[0], first.alt[p], sizeof profile.alt[0]) != 0) abort();
    }
    return 0;
}

// Genesis settings.ini: reading never fails, and writing every player's
// lines into the same text reads back as the same bindings.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "bindings/tox_genesis_binds_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    std::string text(reinterpret_cast<const char *>(data), size);
    GenesisBinds first;
    genesis_binds_defaults(&first);
    genesis_binds_parse(text, &first);
    for (int player = 0; player < kGenPlayers; ++player) text = gen_write_player(text, first, player);
    GenesisBinds again;
    genesis_binds_defaults(&again);
    genesis_binds_parse(text, &again);
    if (memcmp(&first, &again, sizeof first) != 0) abort();
    return 0;
}

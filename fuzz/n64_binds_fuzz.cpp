// N64 input.cfg: reading never fails, and the file written from what was
// read reads back as the same bindings.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "bindings/tox_n64_binds_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    N64Binds first;
    n64_binds_defaults(&first);
    n64_binds_parse(std::string(reinterpret_cast<const char *>(data), size), &first);
    N64Binds again;
    n64_binds_defaults(&again);
    n64_binds_parse(n64_binds_render(first), &again);
    if (memcmp(&first, &again, sizeof first) != 0) abort();
    return 0;
}

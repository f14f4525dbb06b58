// The lower-case SHA-1 text of bytes, as host files and known-dump rows
// write it.
#ifndef PALVO_TEST_SHA1_TEXT_H
#define PALVO_TEST_SHA1_TEXT_H

#include <stdint.h>

#include <string>

#include "media/palvoui_checksum.h"

inline std::string sha1_text(const std::string &bytes) {
    uint8_t digest[20];
    palvoui_sha1_compute(bytes.data(), bytes.size(), digest);
    char hex[41];
    palvoui_sha1_hex(digest, hex);
    return hex;
}

#endif

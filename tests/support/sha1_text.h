// The lower-case SHA-1 text of bytes, as host files and known-dump rows
// write it.
#ifndef PALVO_TEST_SHA1_TEXT_H
#define PALVO_TEST_SHA1_TEXT_H

#include <stdint.h>
#include <stdio.h>

#include <string>

#include "media/palvoui_checksum.h"
#include "media/palvoui_digests.h"

inline std::string sha1_text(const std::string &bytes) {
    uint8_t digest[20];
    palvoui_sha1_compute(bytes.data(), bytes.size(), digest);
    char hex[41];
    palvoui_sha1_hex(digest, hex);
    return hex;
}

// The SHA-1 text of a whole file, streamed (an image of real size).
inline std::string sha1_of_file(const std::string &path) {
    FILE *f = fopen(path.c_str(), "rb");
    if (!f) return "";
    fseek(f, 0, SEEK_END);
    const long size = ftell(f);
    fseek(f, 0, SEEK_SET);
    PalvoDigests d;
    const bool ok = palvoui_digests_of_file(f, uint64_t(size), &d) != 0;
    fclose(f);
    if (!ok) return "";
    char hex[41];
    palvoui_sha1_hex(d.sha1, hex);
    return hex;
}

#endif

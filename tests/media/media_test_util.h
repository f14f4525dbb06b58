// Helpers shared by the media tests: temporary files, reference digests from
// the system's tools and zlib, and a switch between the hash code paths.
#ifndef MEDIA_TEST_UTIL_H
#define MEDIA_TEST_UTIL_H

#include <cstdint>
#include <string>
#include <vector>

#include "test_files.h"

namespace media_test {

using testfs::TempDir;

void write_file(const std::string &path, const std::vector<uint8_t> &bytes);
// Deterministic bytes that do not repeat in short periods.
std::vector<uint8_t> pattern_bytes(size_t n, uint32_t seed);

// The first word of `<tool> <path>`: what sha1sum and sha256sum print.
std::string tool_digest(const char *tool, const std::string &path);
uint32_t zlib_crc32(const uint8_t *p, size_t n, uint32_t crc = 0);

std::string hex(const uint8_t *p, size_t n);
std::string sha1_hex(const std::vector<uint8_t> &bytes);

// Selects a hash code path (PALVO_HASH_PATH_*) for one test's lifetime.
class HashPath {
public:
    explicit HashPath(int path);
    ~HashPath();
};

// The three paths with names for parameterised tests.
extern const int kHashPaths[3];
const char *hash_path_name(int path);

}  // namespace media_test

#endif

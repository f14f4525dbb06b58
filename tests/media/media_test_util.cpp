/*
 * Shared helpers that make test data, compute reference digests and choose the hash code path. The
 * references come from zlib and from command-line tools, so the project's own hashes are not
 * checked against themselves. sha1_hex is the exception: it uses the project's SHA-1.
 */
#include "media_test_util.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>

#include "media/palvoui_checksum.h"

namespace media_test {

void write_file(const std::string &path, const std::vector<uint8_t> &bytes) {
    testfs::write_file(path, std::string(bytes.begin(), bytes.end()));
}

std::vector<uint8_t> pattern_bytes(size_t n, uint32_t seed) {
    std::vector<uint8_t> v(n);
    // The state must not become 0, or every byte would be 0. A 32-bit seed leaves the upper half
    // of the constant as it is, which rules that out.
    uint64_t x = 0x9E3779B97F4A7C15ull ^ seed;
    for (size_t i = 0; i < n; i++) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        v[i] = (uint8_t)(x >> 24);
    }
    return v;
}

std::string tool_digest(const char *tool, const std::string &path) {
    std::string cmd = std::string(tool) + " '" + path + "'";
    FILE *p = popen(cmd.c_str(), "r");
    if (!p) return "";
    char buf[256] = {0};
    std::string out;
    if (fgets(buf, sizeof buf, p)) out = buf;
    pclose(p);
    // The digest ends at the first space. Without any output the result is empty and matches no
    // digest.
    return out.substr(0, out.find(' '));
}

uint32_t zlib_crc32(const uint8_t *p, size_t n, uint32_t crc) {
    while (n > 0) {
        // zlib takes a uInt length, so larger buffers go in steps of 1 GiB.
        uInt step = n > (1u << 30) ? (1u << 30) : (uInt)n;
        crc = (uint32_t)crc32(crc, p, step);
        p += step;
        n -= step;
    }
    return crc;
}

std::string hex(const uint8_t *p, size_t n) {
    static const char digits[] = "0123456789abcdef";
    std::string s;
    for (size_t i = 0; i < n; i++) {
        s += digits[p[i] >> 4];
        s += digits[p[i] & 15];
    }
    return s;
}

std::string sha1_hex(const std::vector<uint8_t> &bytes) {
    uint8_t d[20];
    palvoui_sha1_compute(bytes.data(), bytes.size(), d);
    return hex(d, 20);
}

HashPath::HashPath(int path) { palvoui_hash_select(path); }
// Returns to automatic selection, not to the previous path, so these objects should not be nested.
HashPath::~HashPath() { palvoui_hash_select(PALVO_HASH_PATH_AUTO); }

const int kHashPaths[3] = {PALVO_HASH_PATH_AUTO, PALVO_HASH_PATH_PORTABLE, PALVO_HASH_PATH_PLAIN};

const char *hash_path_name(int path) {
    return path == PALVO_HASH_PATH_PLAIN ? "Plain" : path == PALVO_HASH_PATH_PORTABLE ? "Portable" : "Accelerated";
}

}  // namespace media_test

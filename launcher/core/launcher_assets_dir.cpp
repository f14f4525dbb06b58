/*
 * Resolves a base folder to its assets folder and keeps the last answer, so repeated calls with
 * the same base skip the directory check.
 */
#include "core/launcher_assets_dir.h"

#include <string.h>

#include <string>

#include "platform/files/launcher_files.h"

namespace {
// One-entry cache: the last base and its result.
bool s_have;
std::string s_key, s_val;
const size_t kMax = 4095;
} // namespace

extern "C" size_t launcher_assets_dir_resolve(const char *base, char *out, size_t size) {
    if (!out || size == 0) return 0;
    out[0] = '\0';
    if (!base || !*base) return 0;
    if (!(s_have && s_key == base)) {
        size_t len = strlen(base);
        if (len > kMax) return 0;
        std::string dir(base, len);
        while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
        std::string candidate = dir + "/assets";
        if (candidate.size() <= kMax && launcher_path_is_directory(candidate.c_str())) dir = candidate;
        s_key = base;
        s_val = dir;
        s_have = true;
    }
    // The terminator needs room too: a 10-character folder fits size 11, while size 10 returns 0
    // with out empty.
    if (s_val.size() >= size) return 0;
    memcpy(out, s_val.c_str(), s_val.size() + 1);
    return s_val.size();
}

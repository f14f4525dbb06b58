// moderation.ini: any input reads without harm, every entry is written on a
// line of its own, and what is written reads back as the same list.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "netplay/moderation_file.h"

namespace {

bool same(const ModerationEntry &a, const ModerationEntry &b) {
    return strcmp(a.id, b.id) == 0 && strcmp(a.label, b.label) == 0 && a.level == b.level;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    std::vector<ModerationEntry> first(kModerationMaxEntries), second(kModerationMaxEntries);
    const int n = moderation_parse(reinterpret_cast<const char *>(data), size, first.data(), kModerationMaxEntries);
    if (n < 0 || n > kModerationMaxEntries) abort();
    const std::string written = moderation_format(first.data(), n);
    // The header's lines, an empty line and a heading per section, one line per entry.
    const char *header_end = kModerationHeader + strlen(kModerationHeader);
    const size_t header_lines = static_cast<size_t>(std::count(kModerationHeader, header_end, '\n'));
    bool ignored = false, blocked = false;
    for (int i = 0; i < n; ++i) {
        if (!moderation_id_ok(first[i].id) || (first[i].level != 1 && first[i].level != 2)) abort();
        ignored = ignored || first[i].level == 1;
        blocked = blocked || first[i].level == 2;
    }
    const size_t lines = header_lines + 2u * (ignored + blocked) + static_cast<size_t>(n);
    if (static_cast<size_t>(std::count(written.begin(), written.end(), '\n')) != lines) abort();
    if (written.find('\r') != std::string::npos) abort();
    // Read back in section order: the ignored entries first, each section in list order.
    const int m = moderation_parse(written.data(), written.size(), second.data(), kModerationMaxEntries);
    if (m != n) abort();
    int k = 0;
    for (int level = 1; level <= 2; ++level) {
        for (int i = 0; i < n; ++i) {
            if (first[i].level == level && !same(first[i], second[k++])) abort();
        }
    }
    if (moderation_format(second.data(), m) != written) abort();
    return 0;
}

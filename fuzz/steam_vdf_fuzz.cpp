// The shortcuts.vdf reader over arbitrary bytes: a file that reads gains an
// entry that reads back, with every entry before it kept byte for byte, and
// a file that does not read is left to the caller untouched.
#include <stdlib.h>
#include <string.h>

#include <string>

#include "desktop/launcher_steam_vdf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    SteamShortcuts before;
    if (!launcher_steam_vdf_read(data, size, &before)) return 0;
    if (before.next_index < 0 || before.next_index > 100000) abort();
    SteamShortcutFields fields;
    fields.app_name = "Quorvel DS";
    fields.exe = "/opt/Quorvel DS/qvds_launcher";
    fields.start_dir = "/opt/Quorvel DS";
    fields.icon = fields.exe;
    fields.launch_options = "'/games/q.nds'";
    const int matched = launcher_steam_vdf_matches(before, fields);
    ShortcutBuf out;
    if (!launcher_steam_vdf_append(data, size, before.next_index, fields, &out)) abort();
    if (out.len <= size || memcmp(out.data, data, size - 2) != 0) abort();
    SteamShortcuts after;
    if (!launcher_steam_vdf_read(out.data, out.len, &after)) abort();
    if (after.entries.size() != before.entries.size() + 1) abort();
    if (launcher_steam_vdf_matches(after, fields) != matched + 1) abort();
    // The new entry's key is one no earlier entry has, and so is the next one.
    const std::string key = std::to_string(before.next_index);
    for (size_t i = 0; i < before.entries.size(); ++i)
        if (before.entries[i].key == key) abort();
    if (after.entries.back().key != key) abort();
    const std::string next = std::to_string(after.next_index);
    for (const SteamShortcut &e : after.entries)
        if (e.key == next) abort();
    buf_free(&out);
    return 0;
}

// Steam's shortcuts.vdf, its binary key-value file of non-Steam games: read
// into a list of entries and extended by one entry, leaving every byte of
// the entries already there as it was. Pure functions over bytes.
//
// A node is a type byte, a key (text and a zero) and a value: 00 a map whose
// nodes follow until a byte 08, 01 a text and its zero, 02 a 32-bit
// little-endian integer (03 float, 04 pointer and 06 colour are 4 bytes too;
// 07 and 0A are 8). The file is 00 "shortcuts" 00, one map per shortcut keyed
// "0", "1", ..., then 08 closing "shortcuts" and 08 closing the file.
#ifndef LAUNCHER_STEAM_VDF_H
#define LAUNCHER_STEAM_VDF_H

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

// The growable byte buffer the writer builds a file in.
struct ShortcutBuf {
    uint8_t *data = nullptr;
    size_t len = 0;
    size_t cap = 0;
};
// Appends bytes; 1, or 0 when memory runs out (the buffer stays as it was).
int buf_bytes(ShortcutBuf *buf, const void *bytes, size_t count);
// Appends a text and its terminating zero.
int buf_str(ShortcutBuf *buf, const char *text);
void buf_free(ShortcutBuf *buf);

// One shortcut of the file: its key and the texts a match looks at (keys
// compared without regard to case, as Steam has written them both ways).
struct SteamShortcut {
    std::string key;
    std::string app_name, exe, launch_options;
};

struct SteamShortcuts {
    std::vector<SteamShortcut> entries;
    int next_index = 0;  // one past the largest numeric key up to 99,999 (0 for none), or the first free key when that one is taken
};

// 1 when the bytes are a whole shortcuts file, with its entries; 0 when they
// are not (nothing may then be written over them).
int launcher_steam_vdf_read(const uint8_t *data, size_t size, SteamShortcuts *out);

// The fields of one new entry.
struct SteamShortcutFields {
    std::string app_name;
    std::string exe;         // the program's path, unquoted
    std::string start_dir;   // its folder, unquoted
    std::string icon;
    std::string launch_options;
};

// The id Steam knows a non-Steam shortcut by.
uint32_t launcher_steam_shortcut_id(size_t exe_length, int index);

// How many entries match name, the quoted program and the options all at
// once.
int launcher_steam_vdf_matches(const SteamShortcuts &shortcuts, const SteamShortcutFields &fields);

// Builds the file with the entry appended: to old (a file that reads, with
// index its next index) or, when old is null, as a new file holding it
// alone. 1 on success; 0 when memory runs out.
int launcher_steam_vdf_append(const uint8_t *old, size_t old_size, int index, const SteamShortcutFields &fields,
                              ShortcutBuf *out);

#endif

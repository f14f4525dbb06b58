// What the NES, Genesis, Game Boy and N64 binding stores use of the input-code
// tables and of the file layer, gathered here so the stores share one view of
// which codes are valid and how their files are read and replaced.
#ifndef PALVO_STORE_SUPPORT_H
#define PALVO_STORE_SUPPORT_H

#include <string>

namespace store_support {

// Largest binding file a store takes in; a larger one is left alone.
constexpr size_t kFileLimit = 4u << 20;
constexpr int kScancodeCount = 512;
constexpr int kMouseFirst = 513, kMouseLast = 517;

// The scancode's name in the binding files, or null when it has none.
const char *key_name(int code);
// The scancode of a name (letter case ignored), 0 when none has it.
int key_from_name(const std::string &name);
// A scancode with a name (0, unbound, is not one).
bool key_named(int code);
// A scancode 1..511, named or not (some real keys have no name).
bool key_code(int code);
// A keyboard binding code: a scancode or a mouse button 513..517.
bool key_or_mouse(int code);

int pad_button_count();
int pad_axis_count();

enum class Read { Ok, Missing, Failed };
// Reads the whole file; Failed for a file that exists but cannot be read or
// is larger than kFileLimit, which a store must then never overwrite.
Read read_file(const char *path, std::string *out);
// Replaces the file's contents with bytes without ever leaving a cut file.
// 1 when written.
int write_file(const char *path, const std::string &bytes);

} // namespace store_support

#endif

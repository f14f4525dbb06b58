// One-key INI writer shared by the settings file and the binding files.
#ifndef PALVO_LAUNCHER_INI_H
#define PALVO_LAUNCHER_INI_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

// Sets "key = value" in [section] of the file at path: every line of the key
// in a section of that name gets the entry line; when none of them stands
// under a plain "[section]" line, a commented-out "# key =" line there
// becomes the entry, else the entry is added at the end of the first such
// section, else the section is added at the end of the file (created when
// missing). A null value counts as "". Every other line is kept; line ends
// become a single LF. Returns 1 when the file was written. 0 changes nothing:
// a section, key or value holding CR or LF, a section or key that would not
// read back as given (empty, white space at an end, "]" in the section or
// more than 63 bytes, "=" in the key or "#", ";" or "[" first), an entry line
// too long, a file that exists but cannot be read, or a failed write.
int launcher_ini_kv_write(const char *path, const char *section, const char *key, const char *value);

// Reads the value of key in [section] as the settings loader reads it (both
// matched ignoring ASCII case; the last such line counts), trimmed of white
// space. 1 when found and it fit in out; 0 otherwise (out is then empty).
int launcher_ini_kv_read(const char *path, const char *section, const char *key, char *out, size_t size);

#ifdef __cplusplus
}
#endif

#endif

// One-key INI writer shared by the settings file and the binding files.
#ifndef PALVO_LAUNCHER_INI_H
#define PALVO_LAUNCHER_INI_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

// Sets "key = value" in [section] of the file at path, replacing the key's
// line (or a commented-out "# key =" line), else adding it at the end of the
// section, and creating the section or the file when missing. A null value
// counts as "". Every other line is kept; line ends become a single LF.
// Returns 1 when the file was written. 0 changes nothing: a section, key or
// value holding CR or LF, an entry line too long, a file that exists but cannot
// be read, or a failed write.
int launcher_ini_kv_write(const char *path, const char *section, const char *key, const char *value);

// Reads the value of key in [section] (both matched ignoring ASCII case, as
// the writer matches them; the first such line counts), trimmed of blanks.
// 1 when found and it fit in out; 0 otherwise (out is then empty).
int launcher_ini_kv_read(const char *path, const char *section, const char *key, char *out, size_t size);

#ifdef __cplusplus
}
#endif

#endif

// Per-pad gamepad mapping files ("input.ini"): a general layout, remembered pads and their own layouts.
// Usage: tox_pad_binds_set(&kPsxPadSpec, "input.ini", guid, 6, 1, 0, 0); tox_pad_binds_label(&kPsxPadSpec, ...);
#ifndef PALVO_TOX_PAD_BINDS_H
#define PALVO_TOX_PAD_BINDS_H

#ifdef __cplusplus
extern "C" {
#endif

enum { TOX_PAD_MAX_KEYS = 24, TOX_PAD_MAX_KNOWN = 16, TOX_PAD_MAX_STORES = 4 };

// How one console's pad layout is named, defaulted and written.
typedef struct ToxPadSpec {
    const char *const *keys;           // the console's buttons as named in the file, lower case
    const char *const *defaults;       // a source per key; may be ""
    int count;                         // at most the first TOX_PAD_MAX_KEYS are used
    int cardinal_count;                // consecutive direction keys that are healed
    int default_deadzone;              // percent
    int key_width;                     // key column width; 0 or less: longest key, at least 11
    const char *seed;                  // top of a new file, or null
    const char *const *upgrade_probes; // null-terminated line prefixes, or null
    int first_cardinal;                // index of the first direction key
} ToxPadSpec;

extern const ToxPadSpec kPsxPadSpec;
extern const ToxPadSpec kSnesPadSpec;
extern const ToxPadSpec kN64PadSpec;
extern const ToxPadSpec kToxGbaPadSpec;

// Every operation reads the file on first use (a null path means "input.ini")
// and every change rewrites it, keeping the lines of other sections. A GUID
// that is null, empty or could not be written back as the same key (blanks,
// control characters, "=", "]", a leading "#", ";" or "[") is ignored.
// Text outputs are cut to fit and always terminated.
void tox_pad_binds_init(const ToxPadSpec *spec, const char *path);
void tox_pad_binds_label(const ToxPadSpec *spec, const char *path, const char *guid, int key, char *dst,
                         int dst_len);
// kind 1: gamepad button code; kind 2: axis code, direction < 0 for its
// negative side; any other kind unbinds.
int tox_pad_binds_set(const ToxPadSpec *spec, const char *path, const char *guid, int key, int kind, int code,
                      int direction);
int tox_pad_binds_reset(const ToxPadSpec *spec, const char *path, const char *guid);
int tox_pad_binds_remember(const ToxPadSpec *spec, const char *path, const char *guid, const char *device_name,
                           int deadzone);
int tox_pad_binds_save_profile(const ToxPadSpec *spec, const char *path, const char *guid, const char *name,
                               int name_custom, int deadzone);
int tox_pad_binds_rename(const ToxPadSpec *spec, const char *path, const char *guid, const char *name);
int tox_pad_binds_delete(const ToxPadSpec *spec, const char *path, const char *guid);
int tox_pad_binds_known_count(const ToxPadSpec *spec, const char *path);
int tox_pad_binds_known_at(const ToxPadSpec *spec, const char *path, int i, char *guid_out, int guid_len,
                           char *name_out, int name_len);
void tox_pad_binds_name(const ToxPadSpec *spec, const char *path, const char *guid, char *dst, int dst_len);
int tox_pad_binds_name_is_custom(const ToxPadSpec *spec, const char *path, const char *guid);
int tox_pad_binds_deadzone(const ToxPadSpec *spec, const char *path, const char *guid);

// dst = the folder of binds_path (up to its last "/" or "\\") followed by
// file_name; just file_name when binds_path has no folder. Empty when
// file_name is empty or the result does not fit.
void tox_pad_binds_sibling_path(const char *binds_path, const char *file_name, char *dst, int dst_len);

#ifdef __cplusplus
}
#endif

#endif

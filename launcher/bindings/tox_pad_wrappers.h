// The pad mapping store bound to the PlayStation, SNES and N64 layouts.
// Usage: tox_psx_pad_binds_label("input.ini", guid, 6, out, sizeof out); tox_n64_pad_binds_path(cfg, dst, n);
#ifndef PALVO_TOX_PAD_WRAPPERS_H
#define PALVO_TOX_PAD_WRAPPERS_H

#ifdef __cplusplus
extern "C" {
#endif

#define TOX_PAD_WRAPPER_SET(prefix, label_name)                                                                        \
    void prefix##_init(const char *path);                                                                             \
    void prefix##_##label_name(const char *path, const char *guid, int key, char *dst, int dst_len);                   \
    int prefix##_set(const char *path, const char *guid, int key, int kind, int code, int direction);                 \
    int prefix##_reset(const char *path, const char *guid);                                                           \
    int prefix##_remember(const char *path, const char *guid, const char *device_name, int deadzone);                 \
    int prefix##_save_profile(const char *path, const char *guid, const char *name, int name_custom, int deadzone);   \
    int prefix##_rename(const char *path, const char *guid, const char *name);                                        \
    int prefix##_delete(const char *path, const char *guid);                                                          \
    int prefix##_known_count(const char *path);                                                                       \
    int prefix##_known_at(const char *path, int i, char *guid_out, int guid_len, char *name_out, int name_len);       \
    void prefix##_name(const char *path, const char *guid, char *dst, int dst_len);                                   \
    int prefix##_name_is_custom(const char *path, const char *guid);                                                  \
    int prefix##_deadzone(const char *path, const char *guid);

TOX_PAD_WRAPPER_SET(tox_psx_pad_binds, label)
TOX_PAD_WRAPPER_SET(tox_snes_pad_binds, label)
TOX_PAD_WRAPPER_SET(tox_n64_pad_binds, source)

// The SDL source for a token of an older SNES pad configuration ("l1",
// "dpadup", ...), or null.
const char *tox_snes_pad_binds_legacy_token(const char *token);
// The store key of a button in the SNES UI order (Up, Down, Left, Right, A,
// B, X, Y, L, R, Start, Select); -1 outside 0..11.
int tox_snes_pad_binds_index_from_ui(int ui_index);

// The "input.ini" beside the N64 binding file.
void tox_n64_pad_binds_path(const char *binds_path, char *dst, int dst_len);

#ifdef __cplusplus
}
#endif

#endif

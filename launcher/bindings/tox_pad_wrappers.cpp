/*
 * Offers the shared pad store to C callers as three families of functions, for the PlayStation,
 * SNES and N64 layouts. Each of these only adds its layout's ToxPadSpec and passes arguments and
 * result through unchanged, so argument checks and file access belong to the tox_pad_binds
 * functions, and no state is kept here. The remaining functions translate for callers: old SNES
 * tokens to SDL sources, SNES UI positions to store keys, and the N64 binding file's path to that
 * of its pad file.
 */
#include "bindings/tox_pad_wrappers.h"

#include <string.h>

#include <string>

#include "bindings/binds_file.h"
#include "bindings/tox_pad_binds.h"

// Writes out one layout's functions. The prefix and label_name are pasted into the names, so
// tox_n64_pad_binds with source gives tox_n64_pad_binds_source, while spec must name an object
// because its address is taken. TOX_PAD_WRAPPER_SET in the header declares the same functions, so
// a changed signature has to be changed in both.
#define TOX_PAD_WRAPPER_DEFS(prefix, label_name, spec)                                                                \
    void prefix##_init(const char *path) { tox_pad_binds_init(&spec, path); }                                         \
    void prefix##_##label_name(const char *path, const char *guid, int key, char *dst, int dst_len) {                 \
        tox_pad_binds_label(&spec, path, guid, key, dst, dst_len);                                                    \
    }                                                                                                                 \
    int prefix##_set(const char *path, const char *guid, int key, int kind, int code, int direction) {                \
        return tox_pad_binds_set(&spec, path, guid, key, kind, code, direction);                                      \
    }                                                                                                                 \
    int prefix##_reset(const char *path, const char *guid) { return tox_pad_binds_reset(&spec, path, guid); }         \
    int prefix##_remember(const char *path, const char *guid, const char *device_name, int deadzone) {                \
        return tox_pad_binds_remember(&spec, path, guid, device_name, deadzone);                                      \
    }                                                                                                                 \
    int prefix##_save_profile(const char *path, const char *guid, const char *name, int name_custom, int deadzone) {  \
        return tox_pad_binds_save_profile(&spec, path, guid, name, name_custom, deadzone);                            \
    }                                                                                                                 \
    int prefix##_rename(const char *path, const char *guid, const char *name) {                                       \
        return tox_pad_binds_rename(&spec, path, guid, name);                                                         \
    }                                                                                                                 \
    int prefix##_delete(const char *path, const char *guid) { return tox_pad_binds_delete(&spec, path, guid); }       \
    int prefix##_known_count(const char *path) { return tox_pad_binds_known_count(&spec, path); }                     \
    int prefix##_known_at(const char *path, int i, char *guid_out, int guid_len, char *name_out, int name_len) {      \
        return tox_pad_binds_known_at(&spec, path, i, guid_out, guid_len, name_out, name_len);                        \
    }                                                                                                                 \
    void prefix##_name(const char *path, const char *guid, char *dst, int dst_len) {                                  \
        tox_pad_binds_name(&spec, path, guid, dst, dst_len);                                                          \
    }                                                                                                                 \
    int prefix##_name_is_custom(const char *path, const char *guid) {                                                 \
        return tox_pad_binds_name_is_custom(&spec, path, guid);                                                       \
    }                                                                                                                 \
    int prefix##_deadzone(const char *path, const char *guid) { return tox_pad_binds_deadzone(&spec, path, guid); }

extern "C" {
// Expanded inside extern "C" so the names match the header's C declarations. The N64 set says
// source where the others say label, and both words are part of an exported name.
TOX_PAD_WRAPPER_DEFS(tox_psx_pad_binds, label, kPsxPadSpec)
TOX_PAD_WRAPPER_DEFS(tox_snes_pad_binds, label, kSnesPadSpec)
TOX_PAD_WRAPPER_DEFS(tox_n64_pad_binds, source, kN64PadSpec)
}

namespace {

// One accepted spelling and the SDL source it stands for, written as in the pad defaults.
struct LegacyToken {
    const char *token;
    const char *source;
};

// Tokens must be in lower case, because the lookup compares them with lowered text. Several may
// share a source: l1 and lb both give leftshoulder.
const LegacyToken kLegacyToken[] = {
    {"dpadup", "dpup"},          {"dpaddown", "dpdown"},      {"dpadleft", "dpleft"}, {"dpadright", "dpright"},
    {"a", "a"},                  {"b", "b"},                  {"x", "x"},             {"y", "y"},
    {"back", "back"},            {"start", "start"},          {"guide", "guide"},     {"l1", "leftshoulder"},
    {"lb", "leftshoulder"},      {"r1", "rightshoulder"},     {"rb", "rightshoulder"}, {"l2", "lefttrigger"},
    {"r2", "righttrigger"},      {"l3", "leftstick"},         {"r3", "rightstick"},
};

// Indexed by UI position and holding the index in kSnesPadKeyName, where select and start come
// before the letters. UI 4 (A) gives 6, UI 10 (Start) gives 5 and UI 11 (Select) gives 4. A
// reordering of that array must be followed here.
const int kUiToStore[12] = {0, 1, 2, 3, 6, 7, 8, 9, 10, 11, 5, 4};
// The longest token in the table, dpadright, has 9 characters, so this limit shuts out no entry.
const size_t kLegacyTokenMax = 23;

} // namespace

// The result points to a string literal in the table, so it stays valid and the caller must not
// free it.
extern "C" const char *tox_snes_pad_binds_legacy_token(const char *token) {
    // The null test has to come before strlen, and the length test keeps overlong text from being
    // copied and lowered.
    if (!token || !*token || strlen(token) > kLegacyTokenMax) return nullptr;
    // Makes the match ignore case: "LB" becomes "lb" and gives leftshoulder.
    std::string lowered = binds_lower(token);
    for (const LegacyToken &t : kLegacyToken)
        if (lowered == t.token) return t.source;
    // A token without an entry, such as "l4", ends here.
    return nullptr;
}

// Both bounds are tested before the table is indexed, and -1 cannot be mistaken for a key because
// keys start at 0.
extern "C" int tox_snes_pad_binds_index_from_ui(int ui_index) {
    return ui_index >= 0 && ui_index < 12 ? kUiToStore[ui_index] : -1;
}

// N64 pad mappings live apart from the keyboard binds, so cfg/input.cfg leads to cfg/input.ini.
// dst_len is the room in dst.
extern "C" void tox_n64_pad_binds_path(const char *binds_path, char *dst, int dst_len) {
    tox_pad_binds_sibling_path(binds_path, "input.ini", dst, dst_len);
}

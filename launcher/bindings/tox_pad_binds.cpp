/*
 * Serves the C interface for pad mappings from a static table holding one parsed file per spec.
 * Lookups and edits reach their store through ensure_init, which loads the file when needed,
 * creates it when missing and writes back repaired directions. An edit changes the store first and
 * then rewrites the file through write_ini, so a result of 0 after a failed write still leaves the
 * change in memory. The table is shared without a lock, so calls have to come one at a time.
 */
#include "bindings/tox_pad_binds.h"

#include <stdio.h>
#include <string.h>

#include <string>

#include "bindings/binds_file.h"
#include "bindings/input_code_names.h"
#include "bindings/tox_pad_store.h"
#include "core/utf8_cut.h"

namespace {

const char kDefaultFile[] = "input.ini";
const char kGenericPadName[] = "Gamepad";

// A null spec marks a free entry. Entries are never given back, so the table serves at most
// TOX_PAD_MAX_STORES different specs per run.
ToxPadStore s_stores[TOX_PAD_MAX_STORES];

int clamp_percent(int v) { return v < 0 ? 0 : v > 100 ? 100 : v; }

void out_text(char *dst, int dst_len, const char *text) {
    // Tested before the cast, which would turn a negative length into a huge size.
    if (!dst || dst_len <= 0) return;
    utf8_copy(dst, static_cast<size_t>(dst_len), text);
}

// Specs are matched by address, not by content. The caller must rule out a null spec, because null
// would match a free entry. All entries are searched before a free one is claimed, so a spec never
// gets two.
ToxPadStore *store_for(const ToxPadSpec *spec) {
    for (ToxPadStore &s : s_stores)
        if (s.spec == spec) return &s;
    for (ToxPadStore &s : s_stores) {
        if (s.spec) continue;
        s = ToxPadStore{};
        s.spec = spec;
        return &s;
    }
    fprintf(stderr, "[pad_binds] no free store for spec %p \xE2\x80\x94 raise TOX_PAD_MAX_STORES\n",
            static_cast<const void *>(spec));
    return nullptr;
}

// Rewrites the file from the store, keeping the lines of other sections. A
// file that exists but cannot be read keeps its lines by not being written.
bool write_ini(const ToxPadStore *s) {
    // Read again at each write, so lines of other sections edited since the load are carried over.
    std::string old;
    const BindsReadResult read = binds_file_read(s->path, &old);
    if (read == BINDS_READ_FAILED) return false;
    // An older layout is replaced only once its copy is kept.
    if (read == BINDS_READ_OK && !tox_pad_has_probe(s->spec, old) && !binds_file_backup(s->path, old)) return false;
    return binds_file_write(s->path, tox_pad_format(*s, old)) == 1;
}

ToxPadStore *ensure_init(const ToxPadSpec *spec, const char *path) {
    if (!spec) return nullptr;
    ToxPadStore *s = store_for(spec);
    if (!s) return nullptr;
    const bool given = path && *path;
    // A store holds one file at a time: another path replaces its contents. Only a given path
    // equal to the stored one is answered from memory; a null or empty path reads the default file
    // again.
    if (s->loaded && given && s->path[0] && strcmp(s->path, path) == 0) return s;
    const char *use = given ? path : kDefaultFile;
    if (strlen(use) > TOX_PAD_PATH_MAX) {
        // A cut path would name another file.
        fprintf(stderr, "[pad_binds] path too long: %.64s...\n", use);
        return nullptr;
    }
    // The length test above is what bounds this copy. The path is stored before the read because
    // write_ini takes it from the store.
    strcpy(s->path, use);

    std::string text;
    BindsReadResult read = binds_file_read(s->path, &text);
    // Without readable text the store gets the spec's defaults, so callers still have a usable
    // layout.
    tox_pad_load_text(s, read == BINDS_READ_OK ? &text : nullptr);
    bool healed = tox_pad_heal_all(s);
    if (read == BINDS_READ_FAILED) {
        fprintf(stderr, "[pad_binds] cannot read %s\n", s->path);
    } else if (read == BINDS_READ_MISSING || healed) {
        write_ini(s);
    } else if (!tox_pad_has_probe(spec, text)) {
        // An older layout is brought up to date; the write keeps its old form.
        write_ini(s);
    }
    // Set even when the read or the write failed, so the next call with this path does not try
    // again; tox_pad_binds_init does.
    s->loaded = 1;
    return s;
}

// tox_pad_key_count is 0 for a null spec, so no key is valid then and callers may use spec after
// this test.
bool valid_key(const ToxPadSpec *spec, int key) { return key >= 0 && key < tox_pad_key_count(spec); }

// The store and the slot of a GUID, remembering the pad when new.
ToxPadKnown *take_slot(const ToxPadSpec *spec, const char *path, const char *guid, ToxPadStore **store) {
    // Tested first, so a bad GUID neither loads nor creates a file.
    if (!tox_pad_guid_ok(guid)) return nullptr;
    *store = ensure_init(spec, path);
    // Also null when every slot is taken. A new pad exists only in memory until the caller writes.
    return *store ? tox_pad_alloc(*store, guid) : nullptr;
}

// For the getters: unlike take_slot it never adds a pad.
ToxPadKnown *find_known(const ToxPadSpec *spec, const char *path, const char *guid) {
    ToxPadStore *s = ensure_init(spec, path);
    return s && guid && *guid ? tox_pad_find(s, guid) : nullptr;
}

void set_entry(char *entry, const std::string &source) { utf8_copy(entry, TOX_PAD_SOURCE_MAX + 1, source.c_str()); }

} // namespace

extern "C" void tox_pad_binds_init(const ToxPadSpec *spec, const char *path) {
    if (!spec) return;
    if (ToxPadStore *s = store_for(spec)) {
        // Forces a fresh read even for the same path, which picks up outside edits and drops
        // changes that were never written.
        s->loaded = 0;
        ensure_init(spec, path);
    }
}

extern "C" void tox_pad_binds_label(const ToxPadSpec *spec, const char *path, const char *guid, int key, char *dst,
                                    int dst_len) {
    ToxPadStore *s = ensure_init(spec, path);
    const char *shown = "(unbound)";
    if (s && valid_key(spec, key)) {
        // Without a GUID, or with an unknown one, the search starts at the general layout. An
        // empty entry falls through to the next level, so "(unbound)" appears only when the pad,
        // the general layout and the spec's defaults all have nothing.
        ToxPadKnown *k = guid && *guid ? tox_pad_find(s, guid) : nullptr;
        const char *spec_default = spec->defaults && spec->defaults[key] ? spec->defaults[key] : "";
        if (k && k->mapping[key][0]) shown = k->mapping[key];
        else if (s->mapping[key][0]) shown = s->mapping[key];
        else if (spec_default[0]) shown = spec_default;
    }
    out_text(dst, dst_len, shown);
}

extern "C" int tox_pad_binds_set(const ToxPadSpec *spec, const char *path, const char *guid, int key, int kind,
                                 int code, int direction) {
    // Tested before take_slot, so a bad key does not leave a new pad behind.
    if (!valid_key(spec, key)) return 0;
    ToxPadStore *s = nullptr;
    ToxPadKnown *k = take_slot(spec, path, guid, &s);
    if (!k) return 0;
    // Stays empty, which unbinds the key, for an unknown kind or a button without a name.
    std::string source;
    if (kind == INPUT_PAD_BUTTON) {
        const char *name = input_pad_button_name(code);
        source = name ? name : "";
    } else if (kind == INPUT_PAD_AXIS) {
        const char *name = input_pad_axis_name(code);
        // Direction -1 gives "-"; 0 and above give "+". An axis named "leftx" thus becomes
        // "leftx-" or "leftx+".
        source = std::string(name ? name : "axis") + (direction < 0 ? "-" : "+");
    }
    set_entry(k->mapping[key], source);
    return write_ini(s) ? 1 : 0;
}

extern "C" int tox_pad_binds_reset(const ToxPadSpec *spec, const char *path, const char *guid) {
    ToxPadStore *s = nullptr;
    ToxPadKnown *k = take_slot(spec, path, guid, &s);
    if (!k) return 0;
    // Goes back to the spec's defaults, not to the general layout a new pad starts from. Name and
    // deadzone stay.
    for (int i = 0; i < tox_pad_key_count(spec); ++i)
        set_entry(k->mapping[i], spec->defaults && spec->defaults[i] ? spec->defaults[i] : "");
    return write_ini(s) ? 1 : 0;
}

extern "C" int tox_pad_binds_remember(const ToxPadSpec *spec, const char *path, const char *guid,
                                      const char *device_name, int deadzone) {
    ToxPadStore *s = nullptr;
    ToxPadKnown *k = take_slot(spec, path, guid, &s);
    if (!k) return 0;
    // "Gamepad" is SDL's stand-in when a pad has no name of its own.
    std::string name = tox_pad_clean_name(device_name);
    // A name chosen by the user is kept unless it is empty.
    if (!name.empty() && name != kGenericPadName && (!k->name_custom || !k->name[0]))
        utf8_copy(k->name, sizeof k->name, name.c_str());
    // A negative value leaves the stored deadzone alone; 150 is stored as 100.
    if (deadzone >= 0) k->deadzone = clamp_percent(deadzone);
    return write_ini(s) ? 1 : 0;
}

extern "C" int tox_pad_binds_save_profile(const ToxPadSpec *spec, const char *path, const char *guid,
                                          const char *name, int name_custom, int deadzone) {
    ToxPadStore *s = nullptr;
    ToxPadKnown *k = take_slot(spec, path, guid, &s);
    if (!k) return 0;
    std::string clean = tox_pad_clean_name(name);
    if (!clean.empty()) utf8_copy(k->name, sizeof k->name, clean.c_str());
    k->name_custom = name_custom ? 1 : 0;
    // Here a negative value means the spec's default, unlike in tox_pad_binds_remember.
    k->deadzone = clamp_percent(deadzone < 0 ? spec->default_deadzone : deadzone);
    return write_ini(s) ? 1 : 0;
}

extern "C" int tox_pad_binds_rename(const ToxPadSpec *spec, const char *path, const char *guid, const char *name) {
    std::string clean = tox_pad_clean_name(name);
    // Refused before take_slot, so a blank name does not add a pad.
    if (clean.empty()) return 0;
    ToxPadStore *s = nullptr;
    ToxPadKnown *k = take_slot(spec, path, guid, &s);
    if (!k) return 0;
    utf8_copy(k->name, sizeof k->name, clean.c_str());
    // Keeps tox_pad_binds_remember from putting the device name back.
    k->name_custom = 1;
    return write_ini(s) ? 1 : 0;
}

extern "C" int tox_pad_binds_delete(const ToxPadSpec *spec, const char *path, const char *guid) {
    ToxPadStore *s = ensure_init(spec, path);
    // Only looked up, since take_slot would add an unknown pad just to delete it.
    ToxPadKnown *k = s && guid && *guid ? tox_pad_find(s, guid) : nullptr;
    if (!k) return 0;
    *k = ToxPadKnown{};
    return write_ini(s) ? 1 : 0;
}

extern "C" int tox_pad_binds_known_count(const ToxPadSpec *spec, const char *path) {
    ToxPadStore *s = ensure_init(spec, path);
    int n = 0;
    if (s)
        for (const ToxPadKnown &k : s->known) n += k.used ? 1 : 0;
    return n;
}

extern "C" int tox_pad_binds_known_at(const ToxPadSpec *spec, const char *path, int i, char *guid_out,
                                      int guid_len, char *name_out, int name_len) {
    ToxPadStore *s = ensure_init(spec, path);
    if (!s || i < 0) return 0;
    for (const ToxPadKnown &k : s->known) {
        // The order of the tests matters: free slots must not use up i. With slots 0 and 2 in use
        // and i = 1, slot 0 lowers i to 0, slot 1 is passed over and slot 2 is returned.
        if (!k.used || i-- > 0) continue;
        out_text(guid_out, guid_len, k.guid);
        std::string shown;
        // Pads without a useful name are told apart by the last eight characters of their GUID.
        if (k.name[0] && strcmp(k.name, kGenericPadName) != 0) shown = k.name;
        else if (strlen(k.guid) >= 8) shown = std::string("Controller \xE2\x80\xA6") + (k.guid + strlen(k.guid) - 8);
        else shown = "Controller";
        out_text(name_out, name_len, shown.c_str());
        return 1;
    }
    return 0;
}

extern "C" void tox_pad_binds_name(const ToxPadSpec *spec, const char *path, const char *guid, char *dst,
                                   int dst_len) {
    ToxPadKnown *k = find_known(spec, path, guid);
    // The stored name as it is, without the "Controller" substitute of tox_pad_binds_known_at.
    out_text(dst, dst_len, k ? k->name : "");
}

extern "C" int tox_pad_binds_name_is_custom(const ToxPadSpec *spec, const char *path, const char *guid) {
    ToxPadKnown *k = find_known(spec, path, guid);
    return k ? k->name_custom : 0;
}

extern "C" int tox_pad_binds_deadzone(const ToxPadSpec *spec, const char *path, const char *guid) {
    ToxPadKnown *k = find_known(spec, path, guid);
    if (k) return clamp_percent(k->deadzone);
    // An unknown pad gets the spec's default.
    return spec ? spec->default_deadzone : 0;
}

extern "C" void tox_pad_binds_sibling_path(const char *binds_path, const char *file_name, char *dst, int dst_len) {
    if (!dst || dst_len <= 0) return;
    dst[0] = '\0';
    if (!file_name || !*file_name) return;
    std::string out = file_name;
    if (binds_path) {
        const char *sep = nullptr;
        for (const char *p = binds_path; *p; ++p)
            if (*p == '/' || *p == '\\') sep = p;
        // The separator is kept: "saves/psx/input.ini" with "keys.ini" gives "saves/psx/keys.ini".
        if (sep) out = std::string(binds_path, static_cast<size_t>(sep - binds_path + 1)) + file_name;
    }
    // A cut path would name another file.
    if (out.size() >= static_cast<size_t>(dst_len)) return;
    memcpy(dst, out.c_str(), out.size() + 1);
}

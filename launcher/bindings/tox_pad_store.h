// The pad mapping store's records and its file as text, without the process-wide table.
// Usage: tox_pad_load_text(&store, &text); tox_pad_heal_all(&store); text = tox_pad_format(store, old);
#ifndef PALVO_TOX_PAD_STORE_H
#define PALVO_TOX_PAD_STORE_H

#include <string>

#include "bindings/tox_pad_binds.h"

enum { TOX_PAD_GUID_MAX = 39, TOX_PAD_NAME_MAX = 63, TOX_PAD_SOURCE_MAX = 47, TOX_PAD_PATH_MAX = 1023 };

struct ToxPadKnown {
    char guid[TOX_PAD_GUID_MAX + 1];
    char name[TOX_PAD_NAME_MAX + 1];
    int name_custom;
    int deadzone;
    char mapping[TOX_PAD_MAX_KEYS][TOX_PAD_SOURCE_MAX + 1];
    int used;
};

struct ToxPadStore {
    const ToxPadSpec *spec;
    char mapping[TOX_PAD_MAX_KEYS][TOX_PAD_SOURCE_MAX + 1];
    ToxPadKnown known[TOX_PAD_MAX_KNOWN];
    int loaded;
    char path[TOX_PAD_PATH_MAX + 1];
};

int tox_pad_key_count(const ToxPadSpec *spec);
// A GUID the file can carry as a section name and a key: see tox_pad_binds.h.
bool tox_pad_guid_ok(const char *guid);
// A device or user name as stored: no control characters, no surrounding
// blanks, at most TOX_PAD_NAME_MAX bytes cut between UTF-8 characters.
std::string tox_pad_clean_name(const char *name);

// The used slot with exactly this GUID, else null.
ToxPadKnown *tox_pad_find(ToxPadStore *store, const char *guid);
// That slot, or a new one starting from the general layout where it is set
// and the defaults elsewhere; null for an unusable GUID or when all are used.
ToxPadKnown *tox_pad_alloc(ToxPadStore *store, const char *guid);

// Resets the store to the layout's defaults with no pads, then reads the text
// (null: no file).
void tox_pad_load_text(ToxPadStore *store, const std::string *text);
// Puts back each direction bound to the source of another direction that
// still has it, in the general layout and every pad's. true when any changed.
bool tox_pad_heal_all(ToxPadStore *store);
// true when the layout has no probes or a line of the text begins with one.
bool tox_pad_has_probe(const ToxPadSpec *spec, const std::string &text);
// The new file: the lines of old_text outside the store's sections (or the
// seed when none), then [gamepads], [mapping] and each pad's section.
std::string tox_pad_format(const ToxPadStore &store, const std::string &old_text);

#endif

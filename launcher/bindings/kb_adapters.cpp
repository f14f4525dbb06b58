// Each console's keyboard store as the profile engine sees it.
#include "bindings/kb_adapters.h"

#include <stdio.h>
#include <string.h>

#include "bindings/binds_console_generic.h"
#include "bindings/binds_internal.h"
#include "bindings/palvoui_keybinds.h"
#include "bindings/tox_gb_binds.h"
#include "bindings/tox_genesis_binds.h"
#include "bindings/tox_n64_binds.h"
#include "bindings/tox_n64_binds_file.h"
#include "bindings/tox_nes_binds.h"
#include "bindings/tox_psx_binds.h"
#include "model/launcher_model.h"

namespace {


// NES, Genesis: one key per button, players by index.
int kbn_get(const ToxKbpAdapter *, const char *binds, int player, int button, int) {
    return tox_nes_binds_get(binds, player, button);
}
int kbn_def(const ToxKbpAdapter *, int player, int button, int) { return tox_nes_binds_default(player, button); }
void kbn_apply(const ToxKbpAdapter *a, const char *binds, int player, const int *values) {
    // With one slot per button, values holds one code per button and b indexes it directly.
    for (int b = 0; b < a->buttons; ++b) tox_nes_binds_set(binds, player, b, values[b]);
}

int kbg_get(const ToxKbpAdapter *, const char *binds, int player, int button, int) {
    return tox_genesis_binds_get_key(binds, player, button);
}
int kbg_def(const ToxKbpAdapter *, int player, int button, int) { return tox_genesis_binds_default_key(player, button); }
void kbg_apply(const ToxKbpAdapter *a, const char *binds, int player, const int *values) {
    // Values are laid out as for the NES, one code for each of the adapter's buttons.
    for (int b = 0; b < a->buttons; ++b) tox_genesis_binds_set_key(binds, player, b, values[b]);
}

// Game Boy: one player, two keys per action. Every key is cleared first so
// the store's own rule settles a key given twice.
int kbb_get(const ToxKbpAdapter *, const char *binds, int, int button, int slot) {
    return tox_gb_binds_get_slot(binds, button, slot);
}
int kbb_def(const ToxKbpAdapter *, int, int button, int slot) { return tox_gb_binds_default(button, slot); }
void kbb_apply(const ToxKbpAdapter *a, const char *binds, int, const int *values) {
    for (int b = 0; b < a->buttons; ++b)
        for (int s = 0; s < a->slots; ++s) tox_gb_binds_set_slot(binds, b, s, 0);
    // values runs button by button with the slots side by side: button 4, slot 1 is at 4 * 2 + 1 =
    // 9. Codes of 0 or less are skipped, as the first pass has already cleared those slots.
    for (int b = 0; b < a->buttons; ++b)
        for (int s = 0; s < a->slots; ++s)
            if (values[b * a->slots + s] > 0) tox_gb_binds_set_slot(binds, b, s, values[b * a->slots + s]);
}

// Nintendo 64: the keyboard entries every player shares.
int n64_key(int kind, int value) { return kind == kN64Key && value >= 0 ? value : 0; }
int kb6_get(const ToxKbpAdapter *, const char *binds, int, int button, int slot) {
    // Starting from 0 and -1 makes an entry the store doesn't fill in read as no key.
    int kind = 0, value = -1;
    tox_n64_binds_get(binds, kN64Keyboard, button, slot, &kind, &value);
    return n64_key(kind, value);
}
int kb6_def(const ToxKbpAdapter *, int, int button, int slot) {
    int kind = 0, value = -1;
    tox_n64_binds_default(kN64Keyboard, button, slot, &kind, &value);
    return n64_key(kind, value);
}
void kb6_apply(const ToxKbpAdapter *a, const char *binds, int, const int *values) {
    for (int b = 0; b < a->buttons; ++b) {
        for (int s = 0; s < a->slots; ++s) {
            const int v = values[b * a->slots + s];
            // The reverse of n64_key: a code above 0 is stored as a key, anything else as kN64None
            // with -1, so an empty slot reads back as 0.
            tox_n64_binds_set(binds, kN64Keyboard, b, s, v > 0 ? kN64Key : kN64None, v > 0 ? v : -1);
        }
    }
}

// The generic store, through the console's row of UI buttons.
int kbk_get(const ToxKbpAdapter *a, const char *, int player, int button, int) {
    // This store counts players from 1, and index_map turns the adapter's button position into the
    // store's own button number.
    return palvoui_keybinds_get_button(player + 1, a->index_map[button]);
}
int kbk_def(const ToxKbpAdapter *a, int player, int button, int) {
    return palvoui_keybinds_default_button(player + 1, a->index_map[button]);
}
void kbk_apply(const ToxKbpAdapter *a, const char *, int player, const int *values) {
    for (int b = 0; b < a->buttons; ++b) palvoui_keybinds_set_button(player + 1, a->index_map[b], values[b]);
    // Saved once after all buttons are set, not once per button. The binds path plays no part in
    // this store's calls.
    palvoui_keybinds_save();
}

// PlayStation: the store's own profile files.
int psx_get(const ToxKbpAdapter *, const char *binds, int player, int button, int slot) {
    return tox_psx_binds_get_slot(binds, player, button, slot);
}
int psx_default(const ToxKbpAdapter *, int player, int button, int slot) {
    return tox_psx_binds_default_key(player, button, slot);
}
void psx_apply(const ToxKbpAdapter *a, const char *binds, int player, const int *values) {
    for (int b = 0; b < a->buttons; ++b) {
        // The second slot is emptied first, so the old second key is gone by the time the first is
        // set. Swapping keys 4 and 22 goes from 4, 22 to 4, 0, then 22, 0 and at last 22, 4.
        tox_psx_binds_set_slot(binds, player, b, 1, 0);
        tox_psx_binds_set_slot(binds, player, b, 0, values[b * 2]);
        tox_psx_binds_set_slot(binds, player, b, 1, values[b * 2 + 1]);
    }
}
void psx_reset(const ToxKbpAdapter *, const char *binds, int player) { tox_psx_binds_reset(binds, player); }
int psx_save_file(const ToxKbpAdapter *, const char *binds, int player, const char *path) {
    return tox_psx_binds_save_profile(binds, player, path);
}
int psx_load_file(const ToxKbpAdapter *, const char *binds, int player, const char *path) {
    return tox_psx_binds_load_profile(binds, player, path);
}
int psx_matches_file(const ToxKbpAdapter *, const char *binds, int player, const char *path) {
    return tox_psx_binds_matches_profile(binds, player, path);
}
int psx_is_default(const ToxKbpAdapter *, const char *binds, int player) { return tox_psx_binds_is_default(binds, player); }

const char *const kb_nes_ids[] = {"up", "down", "left", "right", "a", "b", "start", "select"};
const char *const kb_gen_ids[] = {"up", "down", "left", "right", "a", "b", "c", "start", "x", "y", "z", "mode"};
const char *const kb_gb_ids[] = {"up", "down", "left", "right", "a", "b", "start", "select"};
// The order is the button index the store is called with, and the length has to equal the 24
// buttons given in both adapters that use it.
const char *const kPsxKbpIds[] = {"up",     "down",    "left",    "right",    "triangle", "circle",
                                  "cross",  "square",  "l1",      "l2",       "r1",       "r2",
                                  "l3",     "r3",      "start",   "select",   "ls_up",    "ls_down",
                                  "ls_left", "ls_right", "rs_up", "rs_down", "rs_left",  "rs_right"};

// Supplies the three operations each store has and null for the five that follow: reset, save,
// load, match and default test. The adapters are filled by position, so this order must follow the
// members of ToxKbpAdapter.
#define KBP_OPS(get, def, apply) get, def, apply, nullptr, nullptr, nullptr, nullptr, nullptr
#define KBP_PSX_OPS psx_get, psx_default, psx_apply, psx_reset, psx_save_file, psx_load_file, psx_matches_file, psx_is_default

// The three numbers in each adapter are players, buttons and slots, here 4, 8 and 1. The button
// count must not exceed the id list, and get, default and apply have to agree on the slot count.
const ToxKbpAdapter kKbNes = {"nes", nullptr, nullptr, nullptr, 4, 8, 1, kb_nes_ids, KBP_OPS(kbn_get, kbn_def, kbn_apply)};
const ToxKbpAdapter kKbGenesis = {"genesis", nullptr, nullptr, nullptr, 2, 12, 1, kb_gen_ids,
                                  KBP_OPS(kbg_get, kbg_def, kbg_apply)};
const ToxKbpAdapter kKbGb = {"gb", nullptr, nullptr, nullptr, 1, 8, 2, kb_gb_ids, KBP_OPS(kbb_get, kbb_def, kbb_apply)};
const ToxKbpAdapter kKbGbc = {"gbc", nullptr, nullptr, nullptr, 1, 8, 2, kb_gb_ids, KBP_OPS(kbb_get, kbb_def, kbb_apply)};
// Unlike the other adapters, this one names an environment variable and a folder for keyboard
// profiles. The ps2 adapter shares its operations and ids but leaves both null.
const ToxKbpAdapter kPsxAdapter = {"psx", "PSXPALVO_KEYBOARD_PROFILES_DIR", "psxpalvo/keyboard-profiles", nullptr, 5, 24,
                                   2, kPsxKbpIds, KBP_PSX_OPS};
const ToxKbpAdapter kPs2Adapter = {"ps2", nullptr, nullptr, nullptr, 5, 24, 2, kPsxKbpIds, KBP_PSX_OPS};

// Key ids made from the profile's button labels, kept per profile.
struct LabelIds {
    const LauncherSystemProfile *profile;
    char ids[TOX_KBP_MAX_BUTTONS][24];
    // Points into ids of the same object, so a copied LabelIds would still refer to the original's
    // text.
    const char *table[TOX_KBP_MAX_BUTTONS];
};

// Builds the ids once and answers from the cache while the same profile is asked for. The
// profile's address is the key, so its labels are taken as fixed.
const char *const *kb_label_ids(LabelIds &cache, const LauncherSystemProfile *p) {
    if (cache.profile == p) return cache.table;
    cache.profile = p;
    for (int i = 0; i < TOX_KBP_MAX_BUTTONS; ++i) {
        const char *label = i < p->pad_button_count ? p->pad_buttons[i].label : nullptr;
        char *id = cache.ids[i];
        if (label && *label) {
            size_t n = 0;
            // Stops one short of the buffer to leave room for the terminator, which cuts a label
            // to 23 characters.
            for (; label[n] && n < sizeof cache.ids[i] - 1; ++n) {
                const char c = label[n];
                const bool keep = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
                // Upper case is lowered, a to z and digits stay, and everything else becomes an
                // underscore: "C-Up" gives "c_up".
                id[n] = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : (keep ? c : '_');
            }
            id[n] = '\0';
        } else {
            // Covers blank labels and positions past the profile's buttons, so every table entry
            // is a usable string, such as "button7".
            snprintf(id, sizeof cache.ids[i], "button%d", i);
        }
        cache.table[i] = id;
    }
    return cache.table;
}

LabelIds s_n64_ids, s_generic_ids;
// Each call that returns one of these fills it again, so an adapter pointer from an earlier call
// shows the latest profile's data.
ToxKbpAdapter s_n64, s_generic;

const ToxKbpAdapter *n64_adapter(const LauncherSystemProfile *p) {
    s_n64 = ToxKbpAdapter{"n64", nullptr, nullptr, nullptr, 4, 18, 2, kb_label_ids(s_n64_ids, p),
                          KBP_OPS(kb6_get, kb6_def, kb6_apply)};
    return &s_n64;
}

const ToxKbpAdapter *generic_adapter(const LauncherModel *m) {
    const GenericButtonRow row = generic_button_row(m);
    // Takes the smaller count, so a button index stays inside both the store's row and the
    // profile's labels: a row of 12 with 10 labels gives 10. With none left there is no adapter.
    const int buttons = row.count < m->profile->pad_button_count ? row.count : m->profile->pad_button_count;
    if (buttons < 1) return nullptr;
    s_generic = ToxKbpAdapter{m->profile->id, nullptr, nullptr, row.store_button, 8, buttons, 1,
                              kb_label_ids(s_generic_ids, m->profile), KBP_OPS(kbk_get, kbk_def, kbk_apply)};
    return &s_generic;
}

} // namespace

// Accepts a null key, and picks by name without needing a model.
const ToxKbpAdapter *tox_psx_kb_adapter(const char *console_key) {
    if (console_key && strcmp(console_key, "psx") == 0) return &kPsxAdapter;
    if (console_key && strcmp(console_key, "ps2") == 0) return &kPs2Adapter;
    return nullptr;
}

// Chooses the adapter and the file its store works on. keybinds.ini is set first and stays for
// NES, PlayStation and the generic store; the other branches replace it. On the early null return
// *binds is not written, so a caller must test the result before using the path.
const ToxKbpAdapter *kb_adapter(const LauncherModel *m, const char **binds) {
    const char *key = binds_console_key(m);
    if (!key || m->host_input) return nullptr;
    *binds = binds_keyboard_file("keybinds.ini");
    if (const ToxKbpAdapter *psx = tox_psx_kb_adapter(key)) return psx;
    if (strcmp(key, "nes") == 0) return &kKbNes;
    if (strcmp(key, "genesis") == 0) {
        *binds = binds_keyboard_file("settings.ini");
        return &kKbGenesis;
    }
    if (strcmp(key, "gb") == 0 || strcmp(key, "gbc") == 0) {
        *binds = binds_keyboard_file("runtime_prefs.ini");
        // The third character tells the two apart: it is the terminator in "gb" and 'c' in "gbc".
        return key[2] ? &kKbGbc : &kKbGb;
    }
    if (strcmp(key, "n64") == 0) {
        *binds = binds_keyboard_file("input.cfg");
        return n64_adapter(m->profile);
    }
    return generic_adapter(m);
}

/*
 * Turns one player's keys into a small sectioned text and back, for adapters that do not read or
 * write profile files themselves. Writing puts the keys under a single player section, using names
 * from kbp_key_name. Reading starts from the adapter's defaults, lays the file's lines over them
 * section by section through parse_value and kbp_scancode_of, and then copies out one section's
 * keys. Nothing is kept between calls. The adapter must have passed kbp_usable, because the fixed
 * tables here rely on its limits.
 */
#include "bindings/kb_profiles_file.h"

#include <stdio.h>
#include <string.h>

#include "bindings/binds_file.h"
#include "bindings/input_code_names.h"

namespace {

// Decides both directions: for other adapters a mouse code is written as "None" and a mouse name
// is read as no key.
bool mouse_names(const ToxKbpAdapter *a) { return strcmp(a->id, "snes") == 0; }

// Tried only after the regular key names fail, and compared with lowercased text, so entries must
// be lower case.
const struct {
    const char *name;
    int code;
} kAliases[] = {{"enter", 40},  {"return", 40}, {"tab", 43},        {"space", 44},   {"lshift", 225},
                {"rshift", 229}, {"lctrl", 224}, {"rctrl", 228},     {"lalt", 226},   {"ralt", 230},
                {"backslash", 49}, {"escape", 41}, {"esc", 41},     {"backspace", 42}};

// A part of a value that stands for a key or for no key.
bool names_a_key_or_none(const ToxKbpAdapter *a, const std::string &part) {
    return part.empty() || binds_lower(part) == "none" || kbp_scancode_of(a, part) != 0;
}

// A value gives one or two keys. Key names may hold a comma ("," and
// "Keypad ,"), so a value that is a whole name is that key, and otherwise
// the first comma with a key, or none, on either side separates the two.
void parse_value(const ToxKbpAdapter *a, const std::string &value, int *slot0, int *slot1) {
    *slot1 = 0;
    if (int code = kbp_scancode_of(a, value)) {
        *slot0 = code;
        return;
    }
    // For ",, A" the first comma leaves ", A" on its right, which is no key, so the second comma
    // splits it into "," and "A". If no comma fits, the first one stays the split and an unknown
    // part becomes 0.
    size_t split = value.find(',');
    for (size_t at = split; at != std::string::npos; at = value.find(',', at + 1)) {
        if (names_a_key_or_none(a, binds_trim(value.substr(0, at))) &&
            names_a_key_or_none(a, binds_trim(value.substr(at + 1)))) {
            split = at;
            break;
        }
    }
    *slot0 = kbp_scancode_of(a, binds_trim(value.substr(0, split)));
    if (split != std::string::npos) *slot1 = kbp_scancode_of(a, binds_trim(value.substr(split + 1)));
}

// "playerN" with N from 1 to 8 at the head of a section name: N, else 0.
int section_player(const std::string &section) {
    if (section.compare(0, 6, "player") != 0 || section.size() < 7) return 0;
    const char digit = section[6];
    // A second digit disqualifies the section: "player12" gives 0 rather than player 1.
    const bool one_digit = section.size() == 7 || section[7] < '0' || section[7] > '9';
    return digit >= '1' && digit <= '8' && one_digit ? digit - '0' : 0;
}

int key_index(const ToxKbpAdapter *a, const std::string &key) {
    const std::string lowered = binds_lower(key);
    for (int b = 0; b < a->buttons; ++b)
        if (a->key_ids[b] && binds_lower(a->key_ids[b]) == lowered) return b;
    return -1;
}

} // namespace

bool kbp_usable(const ToxKbpAdapter *a) {
    return a && a->id && a->get && a->def && a->apply && a->key_ids && a->buttons >= 1 &&
           a->buttons <= TOX_KBP_MAX_BUTTONS && (a->slots == 1 || a->slots == 2);
}

const char *kbp_key_name(const ToxKbpAdapter *a, int code) {
    static const char *const kMouse[] = {"Mouse1", "Mouse2", "Mouse3", "Mouse4", "Mouse5"};
    if (code >= 513 && code <= 517 && mouse_names(a)) return kMouse[code - 513];
    const char *name = code >= 1 && code <= 511 ? input_scancode_name(code) : nullptr;
    return name ? name : "None";
}

// Returns 0 for an unknown name just as for "None"; callers cannot tell the two apart.
int kbp_scancode_of(const ToxKbpAdapter *a, const std::string &name) {
    if (name.empty()) return 0;
    if (int code = input_scancode_from_name(name.c_str())) return code;
    const std::string lowered = binds_lower(name.substr(0, 39));
    if (mouse_names(a) && lowered.size() == 6 && lowered.compare(0, 5, "mouse") == 0 && lowered[5] >= '1' &&
        lowered[5] <= '5')
        return 512 + (lowered[5] - '0');
    for (const auto &alias : kAliases)
        if (lowered == alias.name) return alias.code;
    return 0;
}

std::string kbp_generic_format(const ToxKbpAdapter *a, const int *keys) {
    char line[512];
    snprintf(line, sizeof line,
             "# %s keyboard profile: one player's keys. The file name is the\n"
             "# profile's name. Values are SDL key names, which name a key by its\n"
             "# place on the keyboard; \"None\" leaves an input unbound%s.\n\n",
             a->id, a->slots == 2 ? "; a second name after a comma is the alternate key" : "");
    std::string text = line;
    text += "[player1]\n";
    for (int b = 0; b < a->buttons; ++b) {
        const int first = keys[b * a->slots];
        const int second = a->slots == 2 ? keys[b * a->slots + 1] : 0;
        const char *id = a->key_ids[b] ? a->key_ids[b] : "";
        // An unbound alternate is left out, which parse_value reads back as 0. An unbound first
        // key with a bound alternate is written as "None, X", so the alternate keeps its slot.
        if (second <= 0) {
            snprintf(line, sizeof line, "%-9s = %s\n", id, kbp_key_name(a, first));
        } else {
            snprintf(line, sizeof line, "%-9s = %s, %s\n", id, kbp_key_name(a, first), kbp_key_name(a, second));
        }
        text += line;
    }
    return text;
}

bool kbp_generic_parse(const ToxKbpAdapter *a, int player, const std::string &text, int *keys) {
    enum { kRows = 8 };
    const int per_player = a->buttons * a->slots;
    int table[kRows][TOX_KBP_MAX_BUTTONS * TOX_KBP_MAX_SLOTS];
    int key_lines[kRows] = {};
    bool seen[kRows] = {};
    for (int p = 0; p < kRows; ++p) {
        // Buttons a file does not mention keep these defaults. Rows beyond the adapter's players
        // borrow player 0's, so def is not asked about players that do not exist.
        const int from = p < a->players ? p : 0;
        for (int b = 0; b < a->buttons; ++b)
            for (int s = 0; s < a->slots; ++s) table[p][b * a->slots + s] = a->def(a, from, b, s);
    }
    int current = -1;
    for (const std::string &line : binds_file_entries(text)) {
        if (line[0] == '[') {
            const size_t close = line.find(']');
            const int number = close == std::string::npos ? 0 : section_player(line.substr(1, close - 1));
            // A section that is no player's gives -1, and its lines are skipped until the next
            // player section.
            current = number - 1;
            if (current >= 0) seen[current] = true;
            continue;
        }
        const size_t eq = line.find('=');
        if (current < 0 || eq == std::string::npos) continue;
        const int b = key_index(a, binds_trim(line.substr(0, eq)));
        if (b < 0) continue;
        int first = 0, second = 0;
        parse_value(a, binds_trim(line.substr(eq + 1)), &first, &second);
        // A recognised button with an unknown key name becomes unbound instead of keeping its
        // default; if a button is repeated, the last line wins.
        table[current][b * a->slots] = first;
        if (a->slots == 2) table[current][b * a->slots + 1] = second;
        ++key_lines[current];
    }
    // A file written by kbp_generic_format has only the first section, so loading it for player
    // index 2 finds seen[2] false and takes row 0.
    const int chosen = player >= 0 && player < kRows && seen[player] ? player : (seen[0] ? 0 : -1);
    // A section present but without a recognised button fails, even when player 1's section has
    // keys. The caller's array is written only after this test.
    if (chosen < 0 || key_lines[chosen] == 0) return false;
    memcpy(keys, table[chosen], sizeof(int) * size_t(per_player));
    return true;
}

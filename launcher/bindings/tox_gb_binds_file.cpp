/*
 * Reads Game Boy bindings from the lines of a preferences text, settles keys held twice and merges
 * bindings back into such a text. Loading only overlays what the text names, so defaults have to
 * be in place before it and duplicates resolved after it. Lines that belong to other settings pass
 * through the writer unchanged.
 */
#include "bindings/tox_gb_binds_file.h"

#include <vector>

#include "bindings/bind_lines.h"
#include "bindings/store_codes.h"

// The order is the action number and must match the rows of kGbDefaults; the names are also part
// of the file's line names, so changing one orphans saved bindings.
const char *const kGbActionName[kGbActions] = {"up", "down", "left", "right", "a", "b", "start", "select"};
const int kGbDefaults[kGbActions][kGbSlots] = {{82, 26}, {81, 22}, {80, 4}, {79, 7},
                                               {29, 13}, {27, 14}, {40, 0}, {42, 229}};

namespace {

std::string line_name(int action, int slot) {
    return std::string("keyboard.") + kGbActionName[action] + "." + std::to_string(slot);
}

// Whether position a keeps a key that position b holds too: a key moved off
// its default beats a default, then slot 0 beats slot 1, then the lower action.
bool keeps_over(int a_action, int a_slot, int b_action, int b_slot, int key) {
    // Example: the file gives "a" slot 0 the key 27, which is also the default of "b" slot 0. For
    // "a" the key is moved, for "b" it is not, so "a" keeps it and "b" loses it.
    bool a_moved = key != kGbDefaults[a_action][a_slot];
    bool b_moved = key != kGbDefaults[b_action][b_slot];
    if (a_moved != b_moved) return a_moved;
    if (a_slot != b_slot) return a_slot < b_slot;
    return a_action < b_action;
}

} // namespace

void gb_binds_defaults(GbBinds *b) {
    for (int a = 0; a < kGbActions; ++a)
        for (int s = 0; s < kGbSlots; ++s) b->keys[a][s] = kGbDefaults[a][s];
}

bool gb_key_valid(int code) { return code == 0 || store_codes::key_code(code); }

void gb_load_prefs(const std::string &text, GbBinds *b) {
    std::string names[kGbActions][kGbSlots];
    for (int a = 0; a < kGbActions; ++a)
        for (int s = 0; s < kGbSlots; ++s) names[a][s] = line_name(a, s);
    // Lines are taken in order, so when a name occurs twice the later valid line decides.
    for (const std::string &line : bind_lines::split(text)) {
        size_t p = bind_lines::skip_blanks(line, 0);
        if (p == line.size() || line[p] == '#' || line[p] == ';') continue;
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string name = bind_lines::trim_blanks(line.substr(0, eq));
        std::string value = bind_lines::trim_blanks(line.substr(eq + 1));
        for (int a = 0; a < kGbActions; ++a)
            for (int s = 0; s < kGbSlots; ++s) {
                if (name != names[a][s]) continue;
                if (value.compare(0, 4, "key:") == 0) {
                    long code = bind_lines::leading_int(value.substr(4));
                    // A number outside 1..511 unbinds the slot: "key:600" gives 0. A value that is
                    // neither "key:" nor "none" leaves the code as it was.
                    b->keys[a][s] = store_codes::key_code(code) ? static_cast<int>(code) : 0;
                } else if (value == "none") {
                    b->keys[a][s] = 0;
                }
            }
    }
}

void gb_resolve_duplicates(GbBinds *b) {
    for (int a = 0; a < kGbActions; ++a)
        for (int s = 0; s < kGbSlots; ++s) {
            int key = b->keys[a][s];
            if (!key) continue;
            // Starts with the position at hand and moves to any holder that beats it. The
            // comparison ranks two different positions one way only, so exactly one holder is left
            // however many share the key.
            int keep_a = a, keep_s = s;
            for (int oa = 0; oa < kGbActions; ++oa)
                for (int os = 0; os < kGbSlots; ++os)
                    if (b->keys[oa][os] == key && keeps_over(oa, os, keep_a, keep_s, key)) {
                        keep_a = oa;
                        keep_s = os;
                    }
            for (int oa = 0; oa < kGbActions; ++oa)
                for (int os = 0; os < kGbSlots; ++os)
                    if (b->keys[oa][os] == key && (oa != keep_a || os != keep_s)) b->keys[oa][os] = 0;
        }
}

std::string gb_write_prefs(const std::string &text, const GbBinds &b) {
    std::vector<std::string> lines = bind_lines::split(text);
    for (int a = 0; a < kGbActions; ++a)
        for (int s = 0; s < kGbSlots; ++s) {
            std::string name = line_name(a, s);
            int key = b.keys[a][s];
            // Select's second default is written as "keyboard.select.1=key:229". An empty slot
            // gets "none" instead of no line, because a missing line would bring its default back
            // at the next load.
            std::string fresh = key ? name + "=key:" + std::to_string(key) : name + "=none";
            bool placed = false;
            // Every copy is replaced: the reader lets a later copy win.
            for (std::string &line : lines)
                if (bind_lines::names_key(line, name)) {
                    line = fresh;
                    placed = true;
                }
            // Names the text lacks are added at the end, in action and slot order, so an empty
            // text yields all sixteen lines.
            if (!placed) lines.push_back(fresh);
        }
    return bind_lines::join(lines);
}

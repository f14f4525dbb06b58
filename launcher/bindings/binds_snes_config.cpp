/*
 * Keeps each player's twelve-token pad line and each pad's profile section in one settings file.
 * Both readers walk the lines config_lines returns, hold a flag for being inside the wanted
 * section, and compare section and key names in lower case; both writers end in
 * launcher_ini_kv_write. No file content is kept between calls, so a read after a write works from
 * the file as it then stands. The token and label functions work on their arguments alone.
 */
#include "bindings/binds_snes_config.h"

#include <stdio.h>
#include <string.h>

#include <vector>

#include "bindings/binds_file.h"
#include "bindings/binds_internal.h"
#include "bindings/tox_pad_store.h"
#include "core/launcher_ini.h"
#include "core/utf8_cut.h"

// UI index 10, Start, gives position 5, whose default token is "Start"; index 11, Select, gives
// position 4, "Back". UI A, index 4, gives position 6, whose default is the pad's "B".
const int kSnesUiToGamepadConfig[kSnesTokens] = {0, 1, 2, 3, 6, 7, 8, 9, 10, 11, 5, 4};

namespace {

const char *const kSnesGamepadDefaultControls[kSnesTokens] = {"DpadUp", "DpadDown", "DpadLeft", "DpadRight",
                                                              "Back",   "Start",    "B",        "A",
                                                              "Y",      "X",        "Lb",       "Rb"};

// The position is the button code, in the same order as the first fifteen names of
// kPadButtonNames, so a token moved here would rename every captured button after it.
const char *const kButtonTokens[] = {"A",  "B",  "X",  "Y",      "Back",     "Guide",    "Start",    "L3",
                                     "R3", "Lb", "Rb", "DpadUp", "DpadDown", "DpadLeft", "DpadRight"};

std::string player_key(int player_index) {
    // Index 0 has no number: 0 gives "Controls", 1 gives "ControlsP2".
    return player_index == 0 ? "Controls" : "ControlsP" + std::to_string(player_index + 1);
}

// The two sets are separate, and an empty set trims nothing on its side. As they may differ, the
// last character kept from the back can lie before the first kept from the front; that also gives
// "".
std::string strip(const std::string &s, const char *front, const char *back) {
    const size_t b = s.find_first_not_of(front);
    if (b == std::string::npos) return "";
    const size_t e = s.find_last_not_of(back);
    return e == std::string::npos || e < b ? "" : s.substr(b, e - b + 1);
}

// The settings file's lines with leading blanks and trailing blanks and
// carriage returns gone; empty lines and those starting with a comment
// character left out. Lines are whole: a layout line may be long.
std::vector<std::string> config_lines(const char *comments) {
    std::vector<std::string> lines;
    std::string text;
    // A file that can't be read counts as one without lines, so callers fall back to their
    // defaults.
    if (binds_file_read(binds_config_file(), &text) != BINDS_READ_OK) return lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t lf = text.find('\n', start);
        if (lf == std::string::npos) lf = text.size();
        const std::string line = strip(text.substr(start, lf - start), " \t", " \t\r");
        if (!line.empty() && !strchr(comments, line[0])) lines.push_back(line);
        start = lf + 1;
    }
    return lines;
}

std::string section_name(const std::string &header) {
    const size_t close = header.find(']');
    return header.substr(1, close == std::string::npos ? std::string::npos : close - 1);
}

std::string lowered(const std::string &s) { return binds_lower(s); }

} // namespace

// Starts from the defaults and lets the first matching line overwrite them by position; later
// lines with the same key are not looked at. "DpadUp,,X" sets position 0, empties position 1, sets
// position 2 and leaves 3 to 11 at their defaults.
SnesTokens snes_gamepad_read_config_order(int player_index) {
    SnesTokens t;
    for (int i = 0; i < kSnesTokens; ++i) t.token[i] = kSnesGamepadDefaultControls[i];
    const std::string want = lowered(player_key(player_index));
    bool inside = false;
    for (const std::string &line : config_lines("#")) {
        if (line[0] == '[') {
            inside = lowered(section_name(line)) == "gamepadmap";
            continue;
        }
        const size_t eq = line.find('=');
        if (!inside || eq == std::string::npos || lowered(strip(line.substr(0, eq), "", " \t")) != want) continue;
        std::string value = line.substr(eq + 1);
        value = value.substr(0, value.find('#'));
        size_t from = 0;
        // The <= lets a value ending in a comma give one last empty token; after the final token,
        // from is size + 1 and the loop ends.
        for (int i = 0; i < kSnesTokens && from <= value.size(); ++i) {
            size_t comma = value.find(',', from);
            if (comma == std::string::npos) comma = value.size();
            t.token[i] = strip(value.substr(from, comma - from), " \t", " \t\r\n\v\f").substr(0, kSnesTokenMax);
            from = comma + 1;
        }
        break;
    }
    return t;
}

std::string snes_gamepad_join(const SnesTokens &t) {
    std::string text;
    for (int i = 0; i < kSnesTokens; ++i) text += (i ? ", " : "") + t.token[i];
    // With its terminator the text fits the 768-byte buffers that read it back from a profile.
    // Twelve tokens of 47 bytes and eleven separators make 586, so tokens read from the file stay
    // well below the cut.
    return text.substr(0, 767);
}

void snes_gamepad_write_line(int player_index, const char *text) {
    launcher_ini_kv_write(binds_config_file(), "GamepadMap", player_key(player_index).c_str(), text);
}

void snes_gamepad_write_config_order(int player_index, const SnesTokens &t) {
    snes_gamepad_write_line(player_index, snes_gamepad_join(t).c_str());
}

void snes_gamepad_reset_player(int player_index) {
    SnesTokens t;
    for (int i = 0; i < kSnesTokens; ++i) t.token[i] = kSnesGamepadDefaultControls[i];
    snes_gamepad_write_config_order(player_index, t);
}

// Of the axes only the positive side of 4 and 5, the triggers, has a token. Stick axes and button
// codes from 15 up give "".
const char *snes_gamepad_token(int kind, int code, int direction) {
    const int tokens = int(sizeof kButtonTokens / sizeof *kButtonTokens);
    if (kind == INPUT_PAD_BUTTON && code >= 0 && code < tokens) return kButtonTokens[code];
    if (kind == INPUT_PAD_AXIS && direction >= 0 && code == 4) return "L2";
    if (kind == INPUT_PAD_AXIS && direction >= 0 && code == 5) return "R2";
    return "";
}

void snes_gamepad_label(const std::string &token, char *out, size_t size) {
    static const struct {
        const char *token, *label;
    } kLabels[] = {{"l1", "L1"},    {"lb", "L1"},       {"r1", "R1"},         {"rb", "R1"},
                   {"l2", "L2"},    {"r2", "R2"},       {"l3", "L3"},         {"r3", "R3"},
                   {"back", "Back"}, {"guide", "Guide"}, {"start", "Start"},   {"dpadup", "D-Pad Up"},
                   {"dpaddown", "D-Pad Down"}, {"dpadleft", "D-Pad Left"}, {"dpadright", "D-Pad Right"}};
    // A non-null shown ends the search, so an empty token skips the table. A token without a row,
    // such as "A", is shown as written.
    const char *shown = token.empty() ? "(unbound)" : nullptr;
    for (const auto &l : kLabels)
        if (!shown && lowered(token) == l.token) shown = l.label;
    char cut[32];
    utf8_copy(cut, sizeof cut, shown ? shown : token.c_str());
    utf8_copy(out, size, cut);
}

// Clears out before any test, so a failed lookup leaves "". The first line with the key decides:
// if it is blank the answer is false, even if another follows. Unlike the layout reader, this one
// keeps a '#' within the value.
bool snes_profile_get(const char *guid, const char *key, char *out, size_t size) {
    if (out && size) out[0] = '\0';
    if (!guid || !*guid || !out || size == 0) return false;
    const std::string want_section = lowered(std::string("Controller.") + guid), want_key = lowered(key);
    bool inside = false;
    for (const std::string &line : config_lines("#;")) {
        if (line[0] == '[') {
            inside = lowered(section_name(line)) == want_section;
            continue;
        }
        const size_t eq = line.find('=');
        if (!inside || eq == std::string::npos || lowered(binds_trim(line.substr(0, eq))) != want_key) continue;
        const std::string value = binds_trim(line.substr(eq + 1));
        snprintf(out, size, "%s", value.c_str());
        return !value.empty();
    }
    return false;
}

bool snes_profile_set(const char *guid, const char *key, const char *value) {
    // The GUID becomes part of a section header, so it is checked before anything is written.
    if (!tox_pad_guid_ok(guid)) return false;
    const std::string section = std::string("Controller.") + guid;
    return launcher_ini_kv_write(binds_config_file(), section.c_str(), key, value) != 0;
}

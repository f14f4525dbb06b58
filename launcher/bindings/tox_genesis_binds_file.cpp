/*
 * Turns settings.ini text into GenesisBinds and merges one player's bindings back into such text.
 * Parsing walks the lines while remembering which player the last header named; writing finds that
 * player's sections with the same header_player test, so both agree on where a section starts and
 * ends. Pad values pass through genesis_pad_normalize on the way in, and pad_text writes the form
 * parse_pad reads. The functions work on strings only and leave file access to the caller.
 */
#include "bindings/tox_genesis_binds_file.h"

#include <string.h>

#include <vector>

#include "bindings/bind_lines.h"
#include "bindings/store_codes.h"

// The default tables share this order, so an entry moved here must move in all of them. A is index
// 4: key 29 for player 1, key 17 for player 2, pad button 1.
const char *const kGenKeyName[kGenButtons] = {"Up", "Down", "Left", "Right", "A",  "B",
                                              "C",  "Start", "X",    "Y",     "Z",  "Mode"};
const int kGenDefaultKeyP1[kGenButtons] = {82, 81, 80, 79, 29, 27, 6, 40, 4, 22, 7, 42};
const int kGenDefaultKeyP2[kGenButtons] = {12, 14, 13, 15, 17, 16, 54, 229, 24, 18, 19, 56};
const int kGenDefaultPad[kGenButtons] = {11, 12, 13, 14, 1, 0, 2, 6, 3, 9, 10, 4};

namespace {

// The player (0-based) a "[input.pN]" header names, -1 for any other
// header, -2 for a line that is no header. A header needs its "]".
int header_player(const std::string &line) {
    size_t p = bind_lines::skip_blanks(line, 0);
    if (p >= line.size() || line[p] != '[') return -2;
    size_t close = line.find(']', p + 1);
    if (close == std::string::npos) return -2;
    std::string name = line.substr(p + 1, close - p - 1);
    // The name must be exactly "input.p" and one digit, 8 characters. "input.p3" gives 2, while
    // "input.p7" and "input.p10" give -1 and so end the section before them.
    if (name.size() == 8 && name.compare(0, 7, "input.p") == 0 && name[7] >= '1' && name[7] < '1' + kGenPlayers)
        return name[7] - '1';
    return -1;
}

int find_button(const std::string &name) {
    for (int i = 0; i < kGenButtons; ++i)
        if (name == kGenKeyName[i]) return i;
    return -1;
}

// Anything unreadable or out of range comes back as the all-zero pad, which means unbound.
GenesisPad parse_pad(const std::string &value) {
    GenesisPad pad = {0, 0, 0};
    int kind = 0, direction = 0;
    size_t skip = 0;
    if (value.compare(0, 7, "button:") == 0) {
        kind = 1;
        skip = 7;
    } else if (value.compare(0, 5, "axis:") == 0) {
        kind = 2;
        skip = 5;
        size_t last = value.rfind(':');
        // The sign is looked for after the last colon: "axis:4:-" gives -1, while "axis:4" finds
        // the 4 there and falls back to 1.
        direction = (last + 1 < value.size() && value[last + 1] == '-') ? -1 : 1;
    } else {
        return pad;
    }
    long code = bind_lines::leading_int(value.substr(skip));
    // Bounds the long before the cast to int, so a huge number cannot wrap into a valid code. The
    // real range check is in genesis_pad_normalize, which leaves pad zeroed when it refuses.
    if (code < 0 || code > 1000) return pad;
    genesis_pad_normalize(kind, static_cast<int>(code), direction, &pad);
    return pad;
}

std::string pad_text(const GenesisPad &pad) {
    if (pad.kind == INPUT_PAD_BUTTON) return "button:" + std::to_string(pad.code);
    if (pad.kind == INPUT_PAD_AXIS) return "axis:" + std::to_string(pad.code) + (pad.direction < 0 ? ":-" : ":+");
    return "none";
}

} // namespace

bool genesis_key_valid(int code) { return code == 0 || store_codes::key_or_mouse(code); }

// Clears the output first, so a caller that ignores a false result still holds an unbound pad.
// Kind none succeeds whatever the code and direction are.
bool genesis_pad_normalize(int kind, int code, int direction, GenesisPad *out) {
    *out = {0, 0, 0};
    if (kind == INPUT_PAD_NONE) return true;
    if (kind == INPUT_PAD_BUTTON && store_codes::pad_button(code)) {
        *out = {INPUT_PAD_BUTTON, code, 0};
        return true;
    }
    if (kind == INPUT_PAD_AXIS && store_codes::pad_axis(code)) {
        *out = {INPUT_PAD_AXIS, code, direction < 0 ? -1 : 1};
        return true;
    }
    return false;
}

void genesis_binds_defaults(GenesisBinds *b) {
    // Zeroing leaves the keys of players 3 to 6 unbound, since the loop sets keys only for the
    // first two.
    memset(b, 0, sizeof *b);
    for (int p = 0; p < kGenPlayers; ++p)
        for (int i = 0; i < kGenButtons; ++i) {
            b->pad[p][i] = {INPUT_PAD_BUTTON, kGenDefaultPad[i], 0};
            if (p == 0) b->key[p][i] = kGenDefaultKeyP1[i];
            if (p == 1) b->key[p][i] = kGenDefaultKeyP2[i];
        }
}

void genesis_binds_parse(const std::string &text, GenesisBinds *b) {
    // Stays -1 until a player header is met and returns to -1 at any other header, so lines of
    // foreign sections are skipped.
    int player = -1;
    for (const std::string &line : bind_lines::split(text)) {
        size_t p = bind_lines::skip_blanks(line, 0);
        if (p == line.size() || line[p] == '#' || line[p] == ';') continue;
        int header = header_player(line);
        if (header != -2) {
            player = header;
            continue;
        }
        size_t eq = line.find('=');
        if (player < 0 || eq == std::string::npos) continue;
        std::string name = bind_lines::trim_blanks(line.substr(0, eq));
        std::string value = bind_lines::trim_blanks(line.substr(eq + 1));
        if (name.compare(0, 4, "key.") == 0) {
            int button = find_button(name.substr(4));
            if (button < 0) continue;
            long code = bind_lines::leading_int(value);
            // An invalid code unbinds the key instead of keeping the earlier value. Under
            // [input.p1], "key.A = 29" sets key[0][4] to 29.
            b->key[player][button] = store_codes::key_or_mouse(code) ? static_cast<int>(code) : 0;
        } else if (name.compare(0, 4, "pad.") == 0) {
            int button = find_button(name.substr(4));
            if (button >= 0) b->pad[player][button] = parse_pad(value);
        }
    }
}

std::string gen_write_player(const std::string &text, const GenesisBinds &b, int player) {
    std::vector<std::string> lines = bind_lines::split(text);
    // Parallel lists: names[k] is the key to look for and fresh[k] its full new line, with keys at
    // 0 to 11 and pads at 12 to 23.
    std::vector<std::string> names, fresh;
    for (int i = 0; i < kGenButtons; ++i) {
        names.push_back(std::string("key.") + kGenKeyName[i]);
        fresh.push_back(names.back() + " = " + std::to_string(b.key[player][i]));
    }
    for (int i = 0; i < kGenButtons; ++i) {
        names.push_back(std::string("pad.") + kGenKeyName[i]);
        fresh.push_back(names.back() + " = " + pad_text(b.pad[player][i]));
    }

    // Each of the player's sections as [first line, end), in file order.
    std::vector<std::pair<size_t, size_t>> sections;
    for (size_t i = 0; i < lines.size(); ++i) {
        int header = header_player(lines[i]);
        if (header == -2) continue;
        if (!sections.empty() && sections.back().second == 0) sections.back().second = i;
        if (header == player) sections.push_back({i + 1, 0});
    }
    if (!sections.empty() && sections.back().second == 0) sections.back().second = lines.size();

    if (sections.empty()) {
        if (!lines.empty() && !lines.back().empty()) lines.emplace_back();
        lines.push_back("[input.p" + std::to_string(player + 1) + "]");
        lines.insert(lines.end(), fresh.begin(), fresh.end());
        return bind_lines::join(lines);
    }

    // Every line of a name is replaced, so whichever of two copies a reader
    // takes, it sees the new value.
    std::vector<bool> placed(fresh.size(), false);
    for (const auto &range : sections)
        for (size_t i = range.first; i < range.second; ++i)
            for (size_t k = 0; k < fresh.size(); ++k)
                if (bind_lines::names_key(lines[i], names[k])) {
                    lines[i] = fresh[k];
                    placed[k] = true;
                    break;
                }
    size_t at = sections[0].first;
    for (size_t i = sections[0].first; i < sections[0].second; ++i)
        if (!bind_lines::is_blank(lines[i])) at = i + 1;
    for (size_t k = 0; k < fresh.size(); ++k)
        if (!placed[k]) lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at++), fresh[k]);
    return bind_lines::join(lines);
}

/*
 * Converts N64Binds to and from the text of input.cfg, and makes the display text for a binding.
 * Names and kinds are found by their index in the tables below, so parser and renderer share one
 * spelling. Both check kinds before using them as an index. The parser relies on the renderer's
 * order: slot 0 comes before slot 1 of the same input.
 */
#include "bindings/tox_n64_binds_file.h"

#include "bindings/bind_lines.h"
#include "bindings/binds_file.h"
#include "bindings/store_codes.h"
#include "bindings/tox_n64_binds.h"
#include "core/utf8_cut.h"

const char *const kN64DeviceName[kN64Devices] = {"kb", "pad"};
const char *const kN64InputKey[kN64Inputs] = {
    "A",      "B",        "Z",      "START",   "DPAD_UP",  "DPAD_DOWN",  "DPAD_LEFT",  "DPAD_RIGHT",  "L",
    "R",      "C_UP",     "C_DOWN", "C_LEFT",  "C_RIGHT",  "STICK_UP",   "STICK_DOWN", "STICK_LEFT",  "STICK_RIGHT"};

namespace {

// Indexed by N64BindKind. Entry 0 is null because "none" is written without a number and handled
// apart; find() skips it.
const char *const kFieldKind[] = {nullptr, "key", "button", "axis+", "axis-", "joybtn", "joyaxis+", "joyaxis-"};
constexpr int kKinds = 8;

struct DefaultRow {
    N64Bind slot0, slot1;
};
const N64Bind kNone = {kN64None, -1};

// Rows follow kN64InputKey in both tables. Row 2 is Z: keys 225 and 44 on the keyboard, positive
// axes 4 and 5 on the pad.
const DefaultRow kN64DefaultsKb[kN64Inputs] = {
    {{1, 27}, kNone},  {{1, 29}, kNone}, {{1, 225}, {1, 44}}, {{1, 40}, {1, 88}}, {{1, 82}, kNone},
    {{1, 81}, kNone},  {{1, 80}, kNone}, {{1, 79}, kNone},    {{1, 20}, kNone},   {{1, 8}, kNone},
    {{1, 12}, kNone},  {{1, 14}, kNone}, {{1, 13}, kNone},    {{1, 15}, kNone},   {{1, 26}, kNone},
    {{1, 22}, kNone},  {{1, 4}, kNone},  {{1, 7}, kNone}};
const DefaultRow kN64DefaultsPad[kN64Inputs] = {
    {{2, 0}, kNone},  {{2, 1}, kNone},  {{3, 4}, {3, 5}}, {{2, 6}, kNone},  {{2, 11}, kNone}, {{2, 12}, kNone},
    {{2, 13}, kNone}, {{2, 14}, kNone}, {{2, 9}, kNone},  {{2, 10}, kNone}, {{4, 3}, kNone},  {{3, 3}, kNone},
    {{4, 2}, kNone},  {{3, 2}, kNone},  {{4, 1}, kNone},  {{3, 1}, kNone},  {{4, 0}, kNone},  {{3, 0}, kNone}};

int find(const char *const *names, int count, const std::string &name) {
    for (int i = 0; i < count; ++i)
        if (names[i] && name == names[i]) return i;
    return -1;
}

// "none" or "<kind>:<decimal>"; false for anything else.
bool parse_field(const std::string &field, N64Bind *out) {
    if (field == "none") {
        *out = kNone;
        return true;
    }
    size_t colon = field.find(':');
    if (colon == std::string::npos) return false;
    int kind = find(kFieldKind, kKinds, field.substr(0, colon));
    long value = 0;
    // Malformed text and a bad number differ: "key:abc" returns false and the caller ignores the
    // line, while "key:9999" returns true with an empty binding and so unbinds the slot.
    if (kind < 0 || !bind_lines::whole_int(field.substr(colon + 1), &value)) return false;
    *out = n64_bind_valid(kind, static_cast<int>(value)) ? N64Bind{kind, static_cast<int>(value)} : kNone;
    return true;
}

std::string field_text(const N64Bind &bind) {
    // The range test also guards the table lookup below against a kind outside it.
    if (bind.kind <= kN64None || bind.kind >= kKinds) return "none";
    return std::string(kFieldKind[bind.kind]) + ":" + std::to_string(bind.value);
}

} // namespace

N64Bind n64_binds_default_of(int device, int input, int slot) {
    // Does not check its arguments: input must be in range. Any device but 0 reads the pad table,
    // and any slot but 0 reads slot1.
    const DefaultRow &row = (device == 0 ? kN64DefaultsKb : kN64DefaultsPad)[input];
    return slot == 0 ? row.slot0 : row.slot1;
}

void n64_binds_defaults(N64Binds *b) {
    for (int d = 0; d < kN64Devices; ++d)
        for (int i = 0; i < kN64Inputs; ++i)
            for (int s = 0; s < kN64Slots; ++s) b->b[d][i][s] = n64_binds_default_of(d, i, s);
}

bool n64_bind_valid(int kind, int value) {
    switch (kind) {
    case kN64None:
        return true;
    case kN64Key:
        return store_codes::key_or_mouse(value);
    case kN64Button:
        return store_codes::pad_button(value);
    case kN64AxisPos:
    case kN64AxisNeg:
        return store_codes::pad_axis(value);
    case kN64JoyButton:
    case kN64JoyAxisPos:
    case kN64JoyAxisNeg:
        // Raw joystick numbers are checked only against the limit, so 0 to 255 pass for buttons
        // and axes alike.
        return value >= 0 && value < kN64RawLimit;
    default:
        return false;
    }
}

void n64_binds_parse(const std::string &text, N64Binds *b) {
    // Takes each line as a copy because trailing carriage returns are cut from it. Blanks around
    // device and input names are not trimmed, so such a line matches nothing.
    for (std::string line : bind_lines::split(text)) {
        while (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string name = line.substr(0, eq);
        size_t first = name.find('.'), last = name.rfind('.');
        // Two separate dots are needed. In "kb.A.0" they stand at 2 and 4, which gives device 0,
        // input 0 and slot 0.
        if (first == std::string::npos || first == last) continue;
        int device = find(kN64DeviceName, kN64Devices, name.substr(0, first));
        int input = find(kN64InputKey, kN64Inputs, name.substr(first + 1, last - first - 1));
        long slot = -1;
        if (device < 0 || input < 0 || !bind_lines::whole_int(name.substr(last + 1), &slot) || slot < 0 || slot > 1)
            continue;
        N64Bind bind;
        if (!parse_field(line.substr(eq + 1), &bind)) continue;
        b->b[device][input][slot] = bind;
        // The renderer leaves out an empty slot 1, so without this a cleared second binding would
        // come back from the defaults, such as key 44 on Z. A slot 1 line must therefore follow
        // its slot 0 line to take effect.
        if (slot == 0) b->b[device][input][1] = kNone;
    }
}

std::string n64_binds_render(const N64Binds &b) {
    std::string out = "# FerrowindPalvo input bindings - managed by the launcher's\n"
                      "# per-controller rebinding menu. Format: <dev>.<input>.<idx>=<field>\n"
                      "#   dev:   kb (keyboard) | pad (controller, shared by all gamepads)\n"
                      "#   field: key:<scancode> | button:<n> | axis+:<n> | axis-:<n> | none\n";
    for (int d = 0; d < kN64Devices; ++d)
        for (int i = 0; i < kN64Inputs; ++i)
            for (int s = 0; s < kN64Slots; ++s) {
                const N64Bind &bind = b.b[d][i][s];
                bool unbound = bind.kind <= kN64None || bind.kind >= kKinds;
                // Only slot 1 may be left out when unbound, as the slot 0 line already clears it
                // on load.
                if (unbound && s == 1) continue;
                out += std::string(kN64DeviceName[d]) + "." + kN64InputKey[i] + "." + std::to_string(s) + "=" +
                       field_text(bind) + "\n";
            }
    return out;
}

namespace {

const char *const kButtonLabel[] = {"A",  "B",  "X",  "Y",  "Back",     "Guide",      "Start",      "L3",
                                    "R3", "LB", "RB", "D-Pad Up", "D-Pad Down", "D-Pad Left", "D-Pad Right"};
const char *const kAxisPosLabel[] = {"L-Stick Right", "L-Stick Down", "R-Stick Right", "R-Stick Down", "LT", "RT"};
const char *const kAxisNegLabel[] = {"L-Stick Left", "L-Stick Up", "R-Stick Left", "R-Stick Up", "LT", "RT"};

// The size comes from the array itself, so a label added to a table is covered. Negative values
// are refused before the unsigned cast.
template <size_t N> const char *pick(const char *const (&table)[N], int value, const char *other) {
    return value >= 0 && static_cast<size_t>(value) < N ? table[value] : other;
}

} // namespace

void tox_n64_binds_label(int kind, int value, char *out, size_t size) {
    if (!out || size == 0) return;
    std::string text;
    switch (kind) {
    case kN64Key: {
        // Value 0 or below skips the name lookup, and a scancode without a name shows its number,
        // as in "Key 0".
        const char *name = value > 0 ? input_scancode_name(value) : nullptr;
        text = name ? name : "Key " + std::to_string(value);
        break;
    }
    case kN64Button:
        text = pick(kButtonLabel, value, "Button");
        break;
    case kN64AxisPos:
        text = pick(kAxisPosLabel, value, "Axis+");
        break;
    case kN64AxisNeg:
        text = pick(kAxisNegLabel, value, "Axis-");
        break;
    case kN64JoyButton:
        text = "Btn " + std::to_string(value);
        break;
    case kN64JoyAxisPos:
        text = "Axis " + std::to_string(value) + "+";
        break;
    case kN64JoyAxisNeg:
        text = "Axis " + std::to_string(value) + "-";
        break;
    default:
        // An em dash in UTF-8, shown for kind none and for unknown kinds. It takes three bytes, so
        // a small buffer must not cut it in the middle.
        text = "\xE2\x80\x94";
        break;
    }
    utf8_copy(out, size, text.c_str());
}

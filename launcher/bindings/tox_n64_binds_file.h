// The N64 runtime's input.cfg as text: "<dev>.<input>.<slot>=<field>" lines
// for the keyboard and the shared controller, read and written whole.
#ifndef PALVO_N64_BINDS_FILE_H
#define PALVO_N64_BINDS_FILE_H

#include <string>

// The two devices of the file: the keyboard and the shared controller.
enum N64Device { kN64Keyboard = 0, kN64Controller = 1 };
constexpr int kN64Devices = 2;
constexpr int kN64Inputs = 18;
constexpr int kN64Slots = 2;
// Raw joystick buttons and axes beyond this are not taken from the file.
constexpr int kN64RawLimit = 256;

enum N64BindKind {
    kN64None = 0,
    kN64Key = 1,
    kN64Button = 2,
    kN64AxisPos = 3,
    kN64AxisNeg = 4,
    kN64JoyButton = 5,
    kN64JoyAxisPos = 6,
    kN64JoyAxisNeg = 7,
};

extern const char *const kN64DeviceName[kN64Devices];
extern const char *const kN64InputKey[kN64Inputs];

struct N64Bind {
    int kind;
    int value;
};

struct N64Binds {
    N64Bind b[kN64Devices][kN64Inputs][kN64Slots];
};

void n64_binds_defaults(N64Binds *b);
N64Bind n64_binds_default_of(int device, int input, int slot);
// A binding the file can hold: none, or a kind with a value in its range.
bool n64_bind_valid(int kind, int value);

// Reads the lines of the text over b. A slot 0 line also clears slot 1.
void n64_binds_parse(const std::string &text, N64Binds *b);
// The whole file. An unbound slot 0 is written as "none" so that it stays
// unbound at the next load instead of taking its default back.
std::string n64_binds_render(const N64Binds &b);

#endif

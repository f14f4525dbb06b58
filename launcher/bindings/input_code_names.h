// The names binding files give keys, gamepad buttons and gamepad axes.
// Usage: input_scancode_name(4) is "A"; input_scancode_from_name("left shift") is 225.
#ifndef PALVO_INPUT_CODE_NAMES_H
#define PALVO_INPUT_CODE_NAMES_H

#ifdef __cplusplus
extern "C" {
#endif

// Scancodes are numbered as in SDL3 (the numbering the binding files use);
// codes 0..290 can have a name.
enum { INPUT_SCANCODE_NAMED_END = 291, INPUT_PAD_BUTTON_COUNT = 26, INPUT_PAD_AXIS_COUNT = 6 };

// The kind of one gamepad source as the binding glue and the stores take it
// (with a code and, for an axis, a direction: negative for its negative side).
typedef enum InputPadKind { INPUT_PAD_NONE = 0, INPUT_PAD_BUTTON = 1, INPUT_PAD_AXIS = 2 } InputPadKind;

// The key's name, or null when the code has none.
const char *input_scancode_name(int code);
// The first code whose name equals name ignoring ASCII case; 0 for none, null or "".
int input_scancode_from_name(const char *name);

// Gamepad buttons 0..25 and axes 0..5 by position: "a", "dpup", "leftx", ...
// Null outside the table.
const char *input_pad_button_name(int button);
const char *input_pad_axis_name(int axis);
// The button or axis with exactly that (lower-case) name; -1 for none.
int input_pad_button_from_name(const char *name);
int input_pad_axis_from_name(const char *name);

#ifdef __cplusplus
}
#endif

#endif

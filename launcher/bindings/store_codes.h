// Which codes the NES, Genesis, Game Boy and N64 stores accept from their
// files and their callers; anything else is unbound or refused.
#ifndef PALVO_STORE_CODES_H
#define PALVO_STORE_CODES_H

#include "bindings/binds_key_names.h"
#include "bindings/input_code_names.h"

namespace store_codes {

// Scancodes 1..511, with or without a name (some real keys have none).
constexpr long kScancodeCount = 512;

inline bool key_code(long code) { return code > 0 && code < kScancodeCount; }
// A keyboard binding: a scancode or a mouse button.
inline bool key_or_mouse(long code) { return key_code(code) || (code >= BINDS_MOUSE_FIRST && code <= BINDS_MOUSE_LAST); }
inline bool pad_button(long code) { return code >= 0 && code < INPUT_PAD_BUTTON_COUNT; }
inline bool pad_axis(long code) { return code >= 0 && code < INPUT_PAD_AXIS_COUNT; }

} // namespace store_codes

#endif

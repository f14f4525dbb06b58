// The value texts of mod options as the editors read and write them: whole
// numbers within bounds and on a step grid, key and mouse bindings, the
// audio buffer's positions, file pattern lists. Pure functions; none can
// overflow, whatever bounds and steps a provider reports.
#ifndef PALVO_MOD_OPTION_VALUES_H
#define PALVO_MOD_OPTION_VALUES_H

#include <stdint.h>

#include <string>
#include <vector>

// v within [min, max]: the upper bound applies first, then the lower, so
// bounds the wrong way round give min.
int64_t mod_int_clamp(int64_t v, int64_t min, int64_t max);
// The number a value text holds, clamped; min when the text is not a
// base-10 int64 (empty, trailing characters, out of range).
int64_t mod_int_parse(const char *text, int64_t min, int64_t max);
// The stored value of an edit: clamped, then snapped down onto the grid of
// step from min (a step of 0 or less counts as 1).
int64_t mod_int_commit(int64_t v, int64_t min, int64_t max, int64_t step);
// Decimal digits shown for a scale: 1 for 2..19, 2 for 20..199, 3 for
// 200..1999 and so on.
int mod_scale_digits(int64_t scale);
// round(scale x shown), clamped to the bounds (a NaN gives min).
int64_t mod_int_from_scaled(double shown, int64_t scale, int64_t min, int64_t max);

// A binding value split into its three slots ("none" for a missing one;
// text after a third comma is dropped).
void mod_binding_split(const char *value, std::string slots[3]);
// The slots joined back: trailing "none" slots after the first are left
// out (slot 2 when it is "none", then slot 1 when it is too).
std::string mod_binding_join(const std::string slots[3]);
// What a slot's button shows: "Add..." for "none" or empty, the mouse
// button's or wheel's name, the key's name, else the slot as it is.
std::string mod_binding_slot_text(const std::string &slot);

// The audio buffer slider's position (0..32) and its word for a stored
// number of milliseconds.
int mod_audio_buffer_position(int ms);
const char *mod_audio_buffer_word(int ms);
// The milliseconds of a slider position.
int mod_audio_buffer_ms(int position);

// A comma-separated pattern list; empty pieces are skipped, none trimmed.
std::vector<std::string> mod_split_patterns(const char *patterns);

#endif

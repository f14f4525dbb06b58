// The prompt line of the binding tables and shortcut tables: its place kept
// whether or not a capture waits, so that arming one moves nothing, and the
// countdown and the pad's ways that a capture armed from a pad shows in
// place of Escape and Backspace.
#ifndef PALVO_CAPTURE_PROMPT_H
#define PALVO_CAPTURE_PROMPT_H

#include <stddef.h>

struct JnxColor;
struct LauncherModel;

// Right after the control that armed a capture: when the pad's A pressed
// it, the capture is one armed from a pad (it ends by itself); true then.
bool capture_armed_by_pad(LauncherModel *model);

// The context key (Menu, Shift+F10, pad X) on the cell just drawn: its
// binding is to be cleared; the press does nothing else.
bool cell_clear_asked(void);

// The whole seconds the armed capture from a pad still waits, counted down
// (a frame comes when the number changes); 0 when it ended in this frame,
// nothing changed; -1 for any other capture, or none.
int pad_capture_seconds(LauncherModel *model);

// "Listening...": for a capture armed from a pad (seconds above 0), the
// seconds left and what the pad does: for a pad input (pad_input) X on a
// cell unbinds once it ends; for a key, B cancels and X unbinds. For any
// other capture, the keys' ways.
void listening_prompt(int seconds, bool pad_input, char *out, size_t size);
// The armed capture's "Listening...", whatever its kind; read it every
// frame the capture shows (it counts the pad's seconds down, and ends the
// capture when they run out).
void capture_listening(LauncherModel *model, char *out, size_t size);
// The widest of them.
float listening_prompt_widest(void);

// Widths to plan the line with: a text's, and a button's for its label.
float prompt_text_width(const char *text);
float prompt_button_width(const char *label);

// Whether the prompt fits beside a row of row_width on a line of
// line_width (the room at the start of that line), the widest text it may
// show included.
bool capture_prompt_fits_beside(float line_width, float row_width, float widest);
// The prompt in color, or its place kept empty (text null): beside the item
// just drawn or on a line of its own, a text line high either way but for a
// prompt too long for the region's width, which goes on over the lines it
// needs. The region that draws it keeps it in sight with its cell
// (capture_sight.h).
void capture_prompt_line(const JnxColor &color, const char *text, bool beside);

#endif

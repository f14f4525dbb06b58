// The texts of a details pane, made readable whole by keys and pads. While
// the pane scrolls (it did in the frame before), each run of its texts with
// no control among them is cut at line ends into stops no taller than the
// pane shows at once, and each stop takes the focus as a control does: moving
// on through them scrolls the pane over the whole text. While everything is
// in sight the texts take no focus. The stops do not change the layout.
//
// A stop is known by where it begins in the texts (which text of the pane,
// the byte its first line starts at), not by how the pane wraps them: the
// stop the focus is on keeps its id when the texts wrap anew (a resize), as
// the stop that holds that place of the text, and stays a stop while the
// focus is on it, also where the pane then shows everything.
#ifndef PALVO_MOD_READING_H
#define PALVO_MOD_READING_H

struct JnxColor;
struct ImGuiStorage;

struct ModReading {
    bool stops = false;    // the texts take the focus
    float limit = 0.0f;    // the tallest stop
    bool open = false;     // a stop is being filled
    float top = 0.0f;      // where it starts, in the pane
    float top_screen = 0.0f;  // and on the screen
    int text = 0;          // texts begun so far, each the key of its stops
    int stop_text = 0;     // the open stop's place: its text and the byte
    int stop_at = 0;       // its first line starts at
    // The stop the focus was on (anchor_text 0: none), kept in the pane's
    // storage from frame to frame.
    int anchor_text = 0, anchor_at = 0;
    ImGuiStorage *storage = nullptr;
    unsigned int anchor_key = 0;
    int gaps = 0;           // spacings asked for before the next line
    bool laid_out = false;  // a stop had a place on screen
    bool focused = false;   // the focus is on one of the stops
};

// At the top of the pane, inside it.
ModReading mod_reading_begin(void);
// Before a line of the caller's own that starts at the cursor (a text that
// is not one of the reading's): it joins the open stop, or begins one when
// there is none or the open one would grow too tall.
void mod_reading_line(ModReading &reading);
// A spacing between two texts, laid out before the next line: a stop that
// ends there takes it in only while it fits the tallest stop.
void mod_reading_gap(ModReading &reading);
// Before a control: ends the open stop.
void mod_reading_break(ModReading &reading);
// After the pane's last text: the spacings asked for, and ends the open stop, and forgets the stop the
// focus was on once the focus is on none of them.
void mod_reading_end(ModReading &reading);
// A text on the line of the item just drawn when it fits there, else
// wrapped on lines of its own (joining the stops).
void mod_reading_after(ModReading &reading, const JnxColor &color, const char *text);
// A text wrapped at the region's width, each of its lines joining the
// stops; it looks as the same text drawn wrapped in one piece.
void mod_reading_text(ModReading &reading, const JnxColor &color, const char *text);

#endif

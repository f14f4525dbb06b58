// The texts of a details pane, made readable whole by keys and pads. While
// the pane scrolls (it did in the frame before), each run of its texts with
// no control among them is cut at line ends into stops no taller than the
// pane shows at once, and each stop takes the focus as a control does: moving
// on through them scrolls the pane over the whole text. While everything is
// in sight the texts take no focus. The stops do not change the layout.
#ifndef PALVO_MOD_READING_H
#define PALVO_MOD_READING_H

struct JnxColor;

struct ModReading {
    bool stops = false;    // the texts take the focus
    float limit = 0.0f;    // the tallest stop
    bool open = false;     // a stop is being filled
    float top = 0.0f;      // where it starts, in the pane
    int count = 0;         // stops begun so far; their ids
};

// At the top of the pane, inside it.
ModReading mod_reading_begin(void);
// Before a line of text that starts at the cursor: it joins the open stop,
// or begins one when there is none or the open one would grow too tall.
void mod_reading_line(ModReading &reading);
// Before a control and at the end of the pane: ends the open stop.
void mod_reading_break(ModReading &reading);
// A text on the line of the item just drawn when it fits there, else
// wrapped on lines of its own (joining the stops).
void mod_reading_after(ModReading &reading, const JnxColor &color, const char *text);
// A text wrapped at the region's width, each of its lines joining the
// stops; it looks as the same text drawn wrapped in one piece.
void mod_reading_text(ModReading &reading, const JnxColor &color, const char *text);

#endif

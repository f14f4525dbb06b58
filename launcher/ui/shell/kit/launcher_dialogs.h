// Pieces every modal dialog is drawn with.
#ifndef LAUNCHER_DIALOGS_H
#define LAUNCHER_DIALOGS_H

struct JnxColor;

// Opens the popup while the flag is set, centres it when it appears, and
// begins it (true when it is shown). width > 0 fixes its width; else it fits
// its content.
bool dialog_begin(const char *name, bool open, float width = 0.0f);
// Text in a theme colour.
void text_colored(const JnxColor &color, const char *text);
void text_wrapped_colored(const JnxColor &color, const char *text);

#endif

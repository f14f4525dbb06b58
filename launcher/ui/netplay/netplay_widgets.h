// Small drawing helpers of the netplay pages.
#ifndef PALVO_NETPLAY_WIDGETS_H
#define PALVO_NETPLAY_WIDGETS_H

#include <stddef.h>

struct JnxColor;
struct LauncherModel;
struct LauncherTheme;

// Text in a theme colour; wrapped at `wrap` pixels from the cursor when it
// is above 0.
void np_text(const JnxColor &color, const char *text);
void np_text_wrapped(const JnxColor &color, const char *text, float wrap);

// "Your display##netplay_view" over the working settings' display size,
// when the host offers more than one; the browser, the mode page and the
// lobby room draw it first.
void np_display_size_combo(LauncherModel *model);

// A button or a selectable row whose text comes from outside (a peer, the
// service): the identifier is `id` alone and the text is drawn as it
// stands, so "##" or "###" in it can neither hide part of it nor change
// what the widget is.
bool np_text_button(const char *id, const char *text, float width, float height);
bool np_text_selectable(const char *id, const char *text, bool selected);

// A read-only field whose text can be selected and copied, in muted colours.
void np_copyable_readonly_input(const char *id, char *text, size_t capacity, const LauncherTheme *theme);

#endif

// Drawing helpers shared by the setup wizard, its progress modal and the
// disc verdict block: coloured and wrapped texts, buttons that explain why
// they are disabled, and links that open in the system browser.
#ifndef PALVO_SETUP_DRAW_H
#define PALVO_SETUP_DRAW_H

#include <imgui.h>

struct JnxColor;

// One line of text in the colour (not wrapped).
void setup_text(const JnxColor &color, const char *text);
// Text in the colour wrapped at the content region's right edge, or at
// wrap_x (window-local) when it is positive.
void setup_text_wrapped(const JnxColor &color, const char *text, float wrap_x = 0.0f);
// A button of the size; when disabled it is drawn dimmed, ignores clicks
// and shows disabled_tip (if any) on hover. True when clicked while enabled.
bool setup_button(const char *label, ImVec2 size, bool enabled, const char *disabled_tip = nullptr);
// The id of the last setup_button pressed.
ImGuiID setup_last_pressed(void);
// The setup_button of that id takes the focus as it is drawn in this frame
// (0: none does).
void setup_focus_back_on(ImGuiID id);
// An underlined text in the accent colour that opens url when clicked and
// shows the address as its tooltip.
void setup_link(const char *label, const char *url, const JnxColor &color);

#endif

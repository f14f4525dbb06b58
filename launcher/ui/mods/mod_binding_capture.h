// The key and mouse capture of the mod binding editor. The editor arms it
// and reads capture_text: "key:<scancode>", "mouse:<1..5>", "wheel:up" or
// "wheel:down"; the frame loop fills it and disarms it on Escape.
#ifndef PALVO_MOD_BINDING_CAPTURE_H
#define PALVO_MOD_BINDING_CAPTURE_H

#include <string>

struct ModBindingCapture {
    int owner_id;  // GUI id of the option being captured; 0 not armed
    int binding_slot;
    int last_frame;
    bool wheel_ok;
    std::string capture_text;
};
extern ModBindingCapture s_mod_binding_capture;

// The capture's view of keyboard focus: true while a launcher window has it.
// Tests put their own in place; null puts the window's back.
void mod_binding_set_focus_probe(bool (*probe)(void));

#endif

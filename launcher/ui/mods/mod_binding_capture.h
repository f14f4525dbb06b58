// Which binding editor of the mod options armed the capture, for which of
// its slots. The capture itself is the model's (model_capture.h), under the
// rule every capture follows (capture_events.h): the editor arms it and
// takes the binding text it ends with.
#ifndef PALVO_MOD_BINDING_CAPTURE_H
#define PALVO_MOD_BINDING_CAPTURE_H

struct ModBindingCapture {
    int owner_id;  // GUI id of the option being captured; 0 not armed
    int binding_slot;
    int last_frame;
};
extern ModBindingCapture s_mod_binding_capture;

// The capture's view of keyboard focus: true while a launcher window has it.
// Tests put their own in place; null puts the window's back.
void mod_binding_set_focus_probe(bool (*probe)(void));

#endif

// The gamepads the frame loop polled this frame, for the pages that list
// or listen to them.
#ifndef LAUNCHER_PADS_H
#define LAUNCHER_PADS_H

#include "platform/launcher_input.h"

extern LauncherGamepadInfo g_pads[8];
extern int g_pad_count;

#endif

/*
 * Holds the shared pad array and its count, initially zero.
 */
#include "ui/shell/kit/launcher_pads.h"

LauncherGamepadInfo g_pads[8];
int g_pad_count = 0;

// A cell that arms a capture, of any kind: a player's key or pad input, a
// host shortcut's, a hotkey's, a 3D camera action's. Every table and panel
// that captures draws its cells and reads what was asked of them here, so
// that one rule holds for them all: pressed, the cell arms its capture (one
// armed from the pad ends by itself, and on the pad's B and X); the context
// key on it (Menu, Shift+F10, pad X) clears its binding.
#ifndef PALVO_CAPTURE_CELL_H
#define PALVO_CAPTURE_CELL_H

#include <imgui.h>

#include <functional>

struct JnxColor;
struct LauncherModel;
struct LauncherTheme;

// The cell's button: in the accent colours and kept in sight while its
// capture waits, else its text in text_color (null: the style's). True
// when it was pressed.
bool capture_cell_button(const LauncherTheme &theme, const char *id, const char *shown, bool waiting, ImVec2 size,
                         const JnxColor *text_color = nullptr);

// Right after the cell's button: pressed, arm() arms the cell's capture,
// marked as armed from the pad when the pad's A pressed it; the context
// key on it arms it and unbinds its target at once.
void capture_cell_asks(LauncherModel *model, bool pressed, const std::function<void()> &arm);

#endif

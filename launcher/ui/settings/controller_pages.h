// The players panel of the dashboard, the Transfer Pak cards, the
// controller configuration view with its binding tables, and the keyboard
// profile and shortcut rows they share. Players and ports are 0-based.
#ifndef PALVO_CONTROLLER_PAGES_H
#define PALVO_CONTROLLER_PAGES_H

#include <stddef.h>

struct LauncherModel;
struct LauncherTheme;
struct LauncherGamepadInfo;

// Player tabs, cards and panels (the dashboard's "controller" panel).
struct PadModeOpt {
    int mode;
    const char *label;
};
enum { kPadModeOptMax = 9 };
// The pad types a seat can take: the profile's table (at most 8), else
// Analog and D-Pad; neGcon added when offered and there is room.
int pad_mode_options(const LauncherModel *model, PadModeOpt *options);

// The selected player tab (0 without tabs).
int draw_player_strip(LauncherModel *model, const LauncherTheme *theme);
void draw_player_card(LauncherModel *model, const LauncherTheme *theme, int player, float width);
void draw_player_panel(LauncherModel *model, const LauncherTheme *theme, int player, float width);
// The rows of a source combo; called between the combo's begin and end.
void draw_source_selectables(LauncherModel *model, int player);
// The connected pad a gamepad seat plays with: its pinned pad, else the pad
// of its pad number, else the pad of its GUID, else (a seat tied to no pad)
// the first one. Null when the source is not a gamepad or that pad is not
// connected.
const LauncherGamepadInfo *seat_connected_pad(const LauncherModel *model, int player, const LauncherGamepadInfo *pads,
                                              int pad_count);

// One gamepad a player's source list offers.
struct SourcePadEntry {
    char guid[40];
    char name[64];   // the pad's name as the seat keeps it
    char label[128]; // as listed: "Controller" for a nameless pad, "(2)" after a second equal pad,
                     // "(disconnected)" after a remembered one that is not connected
    int instance;    // the launcher's pad instance (SDL's + 1) when connected, else -1
    bool connected;
};
enum { kSourcePadEntryMax = 32 };
int source_pad_entries(const LauncherModel *model, int player, const LauncherGamepadInfo *pads, int pad_count,
                       SourcePadEntry *entries);

// Controller paks.
void pak_kind_picker(LauncherModel *model, int port, float width);
void draw_pak_card(LauncherModel *model, const LauncherTheme *theme, int port, float width);
void pak_body_transfer(LauncherModel *model, const LauncherTheme *theme, int port);

// The controller configuration view (view 2).
void draw_controller_config_view(LauncherModel *model, const LauncherTheme *theme);
// Its bindings section for the configured player.
void draw_binding_tables(LauncherModel *model, const LauncherTheme *theme, int player);

// Keyboard profile rows under the keyboard bindings.
void draw_kb_profile_row(LauncherModel *model, const LauncherTheme *theme, int player);
void draw_kb_load_file_button(LauncherModel *model, int player);
// The row's line naming the profile the player's keys are (read by the row).
void draw_kb_profile_in_use(const LauncherTheme *theme);
void draw_kb_profile_notes(const LauncherTheme *theme);

// What a typed profile name allows in the Save and Rename dialogs: whether
// it may be used, and the line shown under the field (" " when none) with
// its warning colour.
struct KbNameVerdict {
    bool ok;
    bool warn;
    const char *message;
};
// typed is the field as typed; names the listed profiles; own the name that
// may be typed again (the empty text when existing names are allowed).
KbNameVerdict kb_profile_name_verdict(const char *typed, const char *const *names, int count, const char *own,
                                      bool existing_allowed, const char *exists_message, char *trimmed,
                                      size_t trimmed_size);

// Hotkeys: those the panel shows (bit i: hotkey i), and the first other
// shown hotkey with the same text as hotkey index (-1 when none or unbound).
unsigned hotkey_visible_mask(const LauncherModel *model);
int hotkey_twin(const LauncherModel *model, unsigned mask, int index);

// Host shortcuts.
bool assist_pad_column_available(const LauncherModel *model);
void draw_assist_pad_chord_hint(const LauncherModel *model, const LauncherTheme *theme);
// The controller column's text of a shortcut's pad code.
void assist_pad_text(const LauncherModel *model, int code, char *out, size_t size);

#endif

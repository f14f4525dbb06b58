// System profiles: one constant record per console the launcher serves. The
// model picks one row at initialisation and keeps a pointer to it.
#ifndef PALVO_SYSTEM_PROFILES_H
#define PALVO_SYSTEM_PROFILES_H

#include <stdint.h>

struct LauncherModel;
struct LauncherDiscCheck;

// One bindable button; `slot` is the binding-array index the button edits.
struct LauncherPadButton {
    const char *label;
    int32_t slot;
};

// One pad mode a seat can take; `button_count` buttons of the profile bind.
struct LauncherPadMode {
    int32_t mode;
    const char *label;
    int32_t button_count;
};

// What the dashboard's SAVES panel holds for the console.
enum LauncherSaveKind {
    LAUNCHER_SAVE_NONE = 0,
    LAUNCHER_SAVE_BATTERY = 1,  // a battery save of the game image
    LAUNCHER_SAVE_MEMORY_CARDS = 2
};

struct LauncherSystemProfile {
    const char *id;
    const char *platform_name;
    const char *key;
    const char *media_noun;
    const LauncherPadButton *pad_buttons;
    int32_t pad_button_count;
    const char *pad_art;
    const char *pad_art_analog;
    const char *pad_art_digital;
    int32_t player_limit;
    int32_t key_slots;
    const LauncherPadMode *pad_modes;
    int32_t pad_mode_count;
    int32_t combined_bindings;
    const int32_t *bind_grid_order;
    int32_t bind_grid_columns;
    int32_t bind_grid_rows;
    int32_t pak_ports_unbounded;
    int32_t dashboard_tabbed;
    int32_t save_kind;  // LauncherSaveKind
    int32_t card_slots;
    // Whether the slot's used-block mask is valid; absent on every row.
    int (*memcard_probe)(const LauncherModel *model, int slot);
    int32_t ws_cells;
    int32_t disc_based;
    // Fills the check and returns non-zero when it identified the disc.
    int (*disc_verifier)(LauncherModel *model, LauncherDiscCheck *check);
    int32_t verdict_detail;
    int32_t hotkey_mask;
    const char *const *dashboard_panels;
    const char *const *settings_panels;
    const char *const *controller_panels;
    const char *const *screen_kinds;
    int32_t screen_kind_count;
    const char *const *file_patterns;
    int32_t file_pattern_count;
    const char *file_dialog_label;
    const char *const *renderer_labels;
    int32_t volume_row;
    const char *brand_art;
    const char *wordmark_art;
};

extern const LauncherSystemProfile kSystemProfile_smsgg;
extern const LauncherSystemProfile kSystemProfile3do;
extern const LauncherSystemProfile kSystemProfileCdi;
extern const LauncherSystemProfile kSystemProfile_vb;
extern const LauncherSystemProfile kSystemProfileNds;
extern const LauncherSystemProfile kSystemProfileGbc;
extern const LauncherSystemProfile kSystemProfileGb;
extern const LauncherSystemProfile kSystemProfileGenesis;
extern const LauncherSystemProfile kSystemProfileNes;
extern const LauncherSystemProfile kSystemProfileN64;
extern const LauncherSystemProfile kSystemProfileGba;
extern const LauncherSystemProfile kSystemProfilePs2;
extern const LauncherSystemProfile kSystemProfilePsx;
extern const LauncherSystemProfile kSystemProfileSnes;

// The fourteen rows in storage order.
extern const LauncherSystemProfile *const kSystemProfiles[14];

// Hotkey list indexed by a profile's `hotkey_mask` bits.
enum { kLauncherHotkeyCount = 21 };
// Hotkey mask used when there is no profile.
enum { kLauncherHotkeyMaskDefault = 0x7ff };

// The profile chosen for a console display name (ASCII case ignored), or null
// when the name is none of the known ones.
const LauncherSystemProfile *launcher_system_profile_for_name(const char *console_name);

#endif

// The fourteen console rows and their tables.
#include "model/system_profiles.h"

#include "core/api/launcher_text.h"

namespace {

// The smsgg and snes rows share this table, so a change here alters both. A slot is the index of
// the binding being edited, so renumbering an entry would tie its label to another button's
// binding.
const LauncherPadButton kSnesPadButtons[] = {
    {"Up", 0}, {"Down", 1}, {"Left", 2}, {"Right", 3}, {"A", 4}, {"B", 5},
    {"X", 6}, {"Y", 7}, {"L", 8}, {"R", 9}, {"Start", 10}, {"Select", 11},
};
const LauncherPadButton kNdsPadButtons[] = {
    {"Up", 0}, {"Down", 1}, {"Left", 2}, {"Right", 3}, {"A", 4}, {"B", 5},
    {"X", 6}, {"Y", 7}, {"L", 8}, {"R", 9}, {"Start", 10}, {"Select", 11},
};
// C sits between B and R's neighbour L here, so L and R use slots 7 and 8, not 8 and 9 as in the
// SNES table; slots don't carry over between consoles.
const LauncherPadButton k3doPadButtons[] = {
    {"Up", 0}, {"Down", 1}, {"Left", 2}, {"Right", 3}, {"A", 4}, {"B", 5},
    {"C", 6}, {"L", 7}, {"R", 8}, {"Play / Pause", 9}, {"Stop", 10},
};
// Directions run Left, Up, Right, Down, unlike the Up, Down, Left, Right of the tables above;
// copying the order from those would swap bindings.
const LauncherPadButton kCdiPadButtons[] = {
    {"Left", 0}, {"Up", 1}, {"Right", 2}, {"Down", 3}, {"Button 1", 4}, {"Button 2", 5},
};
// Two direction pads take slots 0 to 7, which pushes A and B to 8 and 9 and Select to 13.
const LauncherPadButton kVbPadButtons[] = {
    {"Left Up", 0}, {"Left Down", 1}, {"Left Left", 2}, {"Left Right", 3},
    {"Right Up", 4}, {"Right Down", 5}, {"Right Left", 6}, {"Right Right", 7},
    {"A", 8}, {"B", 9}, {"L", 10}, {"R", 11}, {"Start", 12}, {"Select", 13},
};
// Shared by the Game Boy and Game Boy Color rows.
const LauncherPadButton kGbPadButtons[] = {
    {"Up", 0}, {"Down", 1}, {"Left", 2}, {"Right", 3}, {"A", 4}, {"B", 5}, {"Start", 6}, {"Select", 7},
};
const LauncherPadButton kNesPadButtons[] = {
    {"Up", 0}, {"Down", 1}, {"Left", 2}, {"Right", 3}, {"A", 4}, {"B", 5}, {"Start", 6}, {"Select", 7},
};
// The order matters: the 3-Button mode counts 8 buttons, and the leading 8 entries are Up to
// Start. X, Y, Z and Mode, slots 8 to 11, come in with the 12 of the 6-Button mode.
const LauncherPadButton kGenesisPadButtons[] = {
    {"Up", 0}, {"Down", 1}, {"Left", 2}, {"Right", 3}, {"A", 4}, {"B", 5},
    {"C", 6}, {"Start", 7}, {"X", 8}, {"Y", 9}, {"Z", 10}, {"Mode", 11},
};
// The D-Pad starts only at slot 4, and each stick direction has a slot of its own, 14 to 17.
// kN64GamepadBindOrder lists these slots by number, so a renumbering has to be carried over there.
const LauncherPadButton kN64PadButtons[] = {
    {"A", 0}, {"B", 1}, {"Z", 2}, {"Start", 3},
    {"D-Pad Up", 4}, {"D-Pad Down", 5}, {"D-Pad Left", 6}, {"D-Pad Right", 7},
    {"L", 8}, {"R", 9}, {"C-Up", 10}, {"C-Down", 11}, {"C-Left", 12}, {"C-Right", 13},
    {"Stick Up", 14}, {"Stick Down", 15}, {"Stick Left", 16}, {"Stick Right", 17},
};
const LauncherPadButton kGbaPadButtons[] = {
    {"Up", 0}, {"Down", 1}, {"Left", 2}, {"Right", 3}, {"A", 4},
    {"B", 5}, {"L", 6}, {"R", 7}, {"Start", 8}, {"Select", 9},
};
// The PS2 and PSX rows both point here. Slots 16 to 23 hold the two sticks as eight separate
// directions. The 24 in kPsxPadModes equals the full length, so adding a button means changing
// that count too.
const LauncherPadButton kPsxPadButtons[] = {
    {"Up", 0}, {"Down", 1}, {"Left", 2}, {"Right", 3},
    {"Triangle", 4}, {"Circle", 5}, {"Cross", 6}, {"Square", 7},
    {"L1", 8}, {"L2", 9}, {"R1", 10}, {"R2", 11}, {"L3", 12}, {"R3", 13},
    {"Start", 14}, {"Select", 15},
    {"L-Stick Up", 16}, {"L-Stick Down", 17}, {"L-Stick Left", 18}, {"L-Stick Right", 19},
    {"R-Stick Up", 20}, {"R-Stick Down", 21}, {"R-Stick Left", 22}, {"R-Stick Right", 23},
};

const LauncherPadMode kGenesisPadModes[] = {{0, "3-Button", 8}, {1, "6-Button", 12}};
// The single mode has the value 1, not 0, so a mode value isn't an index into this array.
const LauncherPadMode kPsxPadModes[] = {{1, "Auto", 24}};

// Slots in binding-grid order: D-Pad, then A, B, Z and Start, stick, C buttons, L and R. Every
// slot from 0 to 17 appears once; a dropped or repeated number would lose a button or list it
// twice. The 18 entries have to match columns times rows in the N64 row, 3 x 6, since no count is
// stored.
const int32_t kN64GamepadBindOrder[] = {4, 5, 6, 7, 0, 1, 2, 3, 14, 15, 16, 17, 10, 11, 12, 13, 8, 9};
const int32_t kSnesGamepadBindOrder[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

const char *const kGbScreenKindNames[] = {
    "DMG", "Game Boy Pocket", "Game Boy Light", "Black & White",
    "Amber (Phosphor)", "Super Game Boy", "Super Game Boy (No Border)",
};
const char *const kGbaScreenKindNames[] = {"Raw", "Unlit", "Frontlit", "Backlit", "Classic"};
// No count goes with this pointer in the profile and no null ends the list, so a reader has to
// know that it holds two labels.
const char *const kNesRendererLabels[] = {"Accelerated", "Software"};

// Panel lists have no count in the profile, so the closing null is what marks their end; without
// it a walk over the list would run past the array.
const char *const kPanelsDashboardNds[] = {"game", "controller", "identity", nullptr};
const char *const kPanelsDashboardPsx[] = {"game", "controller", "save", nullptr};
const char *const kPanelsDashboardN64[] = {"game", "controller", "tpak", nullptr};
const char *const kPanelsDashboardPs2[] = {"game", "controller", nullptr};
const char *const kPanelsDashboardCommon[] = {"game", "controller", nullptr};
const char *const kPanelsSettingsNds[] = {"video", "audio", "input", nullptr};
const char *const kPanelsSettingsPsx[] = {"video", "audio", "input", "system", "hotkeys", nullptr};
const char *const kPanelsSettingsN64[] = {"video", "audio", nullptr};
const char *const kPanelsSettingsPs2[] = {"video", "audio", nullptr};
const char *const kPanelsSettingsGba[] = {"video", "audio", "system", "solar", "hotkeys", nullptr};
const char *const kPanelsSettingsGb[] = {"video", "audio", "system", nullptr};
const char *const kPanelsSettingsNes[] = {"video", "audio", "system", nullptr};
const char *const kCdiSettingsPanels[] = {"video", "audio", "system", nullptr};
const char *const kPanelsSettings3do[] = {"video", "audio", "system", "hotkeys", nullptr};
const char *const kPanelsSettingsGenesis[] = {"video", "audio", nullptr};
const char *const kPanelsSettingsSnes[] = {"video", "audio", "hotkeys", nullptr};
const char *const kPanelsSettingsStub[] = {"video", "audio", "hotkeys", nullptr};
// All fourteen rows use this list, so a panel added here is added for every console.
const char *const kPanelsControllerCommon[] = {"controller_config", nullptr};

// The pattern lists have no closing null, unlike the panel lists: their length travels separately
// as file_pattern_count, which the rows take from count_of.
const char *const k3doDiscPatterns[] = {"*.chd"};
const char *const kCdiPatterns[] = {"*.cue", "*.bin"};
const char *const kVbPatterns[] = {"*.vb", "*.vboy", "*.bin"};
const char *const kNdsPatterns[] = {"*.nds", "*.srl"};
const char *const kGbPatterns[] = {"*.gb", "*.gbc", "*.sgb"};
const char *const kGenesisPatterns[] = {"*.bin", "*.md", "*.gen", "*.smd"};
const char *const kNesPatterns[] = {"*.nes"};
const char *const kN64Patterns[] = {"*.z64", "*.n64", "*.v64"};
const char *const kGbaPatterns[] = {"*.gba", "*.agb", "*.bin"};
const char *const kPsxDiscPatterns[] = {"*.cue", "*.bin", "*.car", "*.sbi", "*.chd"};
const char *const kSnesPatterns[] = {"*.sfc", "*.smc", "*.fig", "*.swc"};

// Deduces the length from the array's type at compile time, so a table and its count can't drift
// apart. Passing a pointer fails to compile instead of giving a wrong number.
template <typename T, int N> constexpr int32_t count_of(const T (&)[N]) { return N; }

} // namespace

// Each row names only the fields it sets; the rest are zero or absent.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

const LauncherSystemProfile kSystemProfile_smsgg = {
    .id = "smsgg", .platform_name = "MASTER SYSTEM", .key = nullptr, .media_noun = "ROM",
    .pad_buttons = kSnesPadButtons, .pad_button_count = count_of(kSnesPadButtons),
    .pad_art = "pad.tga", .player_limit = 2, .key_slots = 0,
    .hotkey_mask = 0x7ff,
    .dashboard_panels = kPanelsDashboardCommon, .settings_panels = kPanelsSettingsStub,
    .controller_panels = kPanelsControllerCommon,
};

// The extern declarations in the header give these constants external linkage; without them a
// const at namespace scope would be private to this source. The mask 0x1e7 sets bits 0, 1, 2 and 5
// to 8, so it selects seven hotkeys.
const LauncherSystemProfile kSystemProfile3do = {
    .id = "3do", .platform_name = "3DO", .key = nullptr, .media_noun = "Disc",
    .pad_buttons = k3doPadButtons, .pad_button_count = count_of(k3doPadButtons),
    .pad_art = "", .player_limit = 1, .key_slots = 0,
    .save_kind = LAUNCHER_SAVE_BATTERY, .card_slots = 1,
    .hotkey_mask = 0x1e7,
    .dashboard_panels = kPanelsDashboardCommon, .settings_panels = kPanelsSettings3do,
    .controller_panels = kPanelsControllerCommon,
    .file_patterns = k3doDiscPatterns, .file_pattern_count = count_of(k3doDiscPatterns),
    .file_dialog_label = "3DO disc image (.chd)",
    .volume_row = 1, .brand_art = "",
};

// The designators follow the field order of LauncherSystemProfile, which C++ demands, so a new
// field has to be named at its place in the struct. save_kind isn't named here and is therefore
// LAUNCHER_SAVE_NONE, with zero card slots.
const LauncherSystemProfile kSystemProfileCdi = {
    .id = "cdi", .platform_name = "PHILIPS CD-I", .key = "cdi", .media_noun = "Disc",
    .pad_buttons = kCdiPadButtons, .pad_button_count = count_of(kCdiPadButtons),
    .pad_art = "", .player_limit = 1, .key_slots = 1,
    .combined_bindings = 1,
    .disc_based = 1, .verdict_detail = 1, .hotkey_mask = 0,
    .dashboard_panels = kPanelsDashboardCommon, .settings_panels = kCdiSettingsPanels,
    .controller_panels = kPanelsControllerCommon,
    .file_patterns = kCdiPatterns, .file_pattern_count = count_of(kCdiPatterns),
    .file_dialog_label = "CD-i disc (.cue .bin)",
    .volume_row = 1, .brand_art = "",
};

// The mask 0x7ff sets bits 0 to 10, the same value as kLauncherHotkeyMaskDefault but written
// separately. key is null here, as on the smsgg, 3do and snes rows, so its readers have to allow
// for that.
const LauncherSystemProfile kSystemProfile_vb = {
    .id = "vb", .platform_name = "VIRTUAL BOY", .key = nullptr, .media_noun = "ROM",
    .pad_buttons = kVbPadButtons, .pad_button_count = count_of(kVbPadButtons),
    .pad_art = "pad.tga", .player_limit = 4, .key_slots = 1,
    .combined_bindings = 1,
    .save_kind = LAUNCHER_SAVE_BATTERY, .card_slots = 1,
    .hotkey_mask = 0x7ff,
    .dashboard_panels = kPanelsDashboardCommon, .settings_panels = kPanelsSettingsStub,
    .controller_panels = kPanelsControllerCommon,
    .file_patterns = kVbPatterns, .file_pattern_count = count_of(kVbPatterns),
    .file_dialog_label = "Virtual Boy ROM (.vb .vboy .bin)",
};

// A hotkey_mask of 0 selects no hotkeys, and the settings list has no hotkeys panel. The rows keep
// the two in step: the mask is non-zero exactly where settings_panels contains "hotkeys".
const LauncherSystemProfile kSystemProfileNds = {
    .id = "nds", .platform_name = "NINTENDO DS", .key = "nds", .media_noun = "ROM",
    .pad_buttons = kNdsPadButtons, .pad_button_count = count_of(kNdsPadButtons),
    .pad_art = "pad_nds.tga", .player_limit = 1, .key_slots = 0,
    .hotkey_mask = 0,
    .dashboard_panels = kPanelsDashboardNds, .settings_panels = kPanelsSettingsNds,
    .controller_panels = kPanelsControllerCommon,
    .file_patterns = kNdsPatterns, .file_pattern_count = count_of(kNdsPatterns),
    .file_dialog_label = "Nintendo DS ROM (.nds .srl)",
    .volume_row = 1, .brand_art = "brand_nds.tga",
};

// Apart from its id, key, texts and art, this row equals the gb row below, so a change to the
// shared settings usually concerns both.
const LauncherSystemProfile kSystemProfileGbc = {
    .id = "gbc", .platform_name = "GAME BOY COLOR", .key = "gbc", .media_noun = "ROM",
    .pad_buttons = kGbPadButtons, .pad_button_count = count_of(kGbPadButtons),
    .pad_art = "pad_gbc.tga", .player_limit = 1, .key_slots = 2,
    .save_kind = LAUNCHER_SAVE_BATTERY, .card_slots = 1,
    .hotkey_mask = 0,
    .dashboard_panels = kPanelsDashboardCommon, .settings_panels = kPanelsSettingsGb,
    .controller_panels = kPanelsControllerCommon,
    .screen_kinds = kGbScreenKindNames, .screen_kind_count = count_of(kGbScreenKindNames),
    .file_patterns = kGbPatterns, .file_pattern_count = count_of(kGbPatterns),
    .file_dialog_label = "Game Boy Color ROM (.gbc/.gb)",
    .brand_art = "brand_gbc.tga",
};

const LauncherSystemProfile kSystemProfileGb = {
    .id = "gb", .platform_name = "GAME BOY", .key = "gb", .media_noun = "ROM",
    .pad_buttons = kGbPadButtons, .pad_button_count = count_of(kGbPadButtons),
    .pad_art = "pad_gb.tga", .player_limit = 1, .key_slots = 2,
    .save_kind = LAUNCHER_SAVE_BATTERY, .card_slots = 1,
    .hotkey_mask = 0,
    .dashboard_panels = kPanelsDashboardCommon, .settings_panels = kPanelsSettingsGb,
    .controller_panels = kPanelsControllerCommon,
    .screen_kinds = kGbScreenKindNames, .screen_kind_count = count_of(kGbScreenKindNames),
    .file_patterns = kGbPatterns, .file_pattern_count = count_of(kGbPatterns),
    .file_dialog_label = "Game Boy ROM (.gb/.gbc)",
    .brand_art = "brand_gb.tga",
};

// The names GENESIS and SEGA 32X in kProfileNames lead here as well, so a change to this row
// reaches them too. pad_button_count is 12, which covers the larger of the two pad modes.
const LauncherSystemProfile kSystemProfileGenesis = {
    .id = "genesis", .platform_name = "SEGA GENESIS", .key = "genesis", .media_noun = "ROM",
    .pad_buttons = kGenesisPadButtons, .pad_button_count = count_of(kGenesisPadButtons),
    .pad_art = "pad_genesis.tga", .player_limit = 6, .key_slots = 1,
    .pad_modes = kGenesisPadModes, .pad_mode_count = count_of(kGenesisPadModes),
    .combined_bindings = 1,
    .save_kind = LAUNCHER_SAVE_BATTERY, .card_slots = 1,
    .ws_cells = 1, .hotkey_mask = 0,
    .dashboard_panels = kPanelsDashboardCommon, .settings_panels = kPanelsSettingsGenesis,
    .controller_panels = kPanelsControllerCommon,
    .file_patterns = kGenesisPatterns, .file_pattern_count = count_of(kGenesisPatterns),
    .file_dialog_label = "Sega Genesis ROM (.bin/.md/.gen/.smd)",
    .brand_art = "brand_genesis.tga",
};

// The one row that sets renderer_labels; the pointer is null on the others.
const LauncherSystemProfile kSystemProfileNes = {
    .id = "nes", .platform_name = "NINTENDO ENTERTAINMENT SYSTEM", .key = "nes", .media_noun = "ROM",
    .pad_buttons = kNesPadButtons, .pad_button_count = count_of(kNesPadButtons),
    .pad_art = "pad_nes.tga", .player_limit = 4, .key_slots = 0,
    .save_kind = LAUNCHER_SAVE_BATTERY, .card_slots = 1,
    .hotkey_mask = 0,
    .dashboard_panels = kPanelsDashboardCommon, .settings_panels = kPanelsSettingsNes,
    .controller_panels = kPanelsControllerCommon,
    .file_patterns = kNesPatterns, .file_pattern_count = count_of(kNesPatterns),
    .file_dialog_label = "NES ROM (.nes)",
    .renderer_labels = kNesRendererLabels,
    .volume_row = 1, .brand_art = "brand_nes.tga",
};

// bind_grid_columns and bind_grid_rows describe kN64GamepadBindOrder and have to change together
// with it.
const LauncherSystemProfile kSystemProfileN64 = {
    .id = "n64", .platform_name = "NINTENDO 64", .key = "n64", .media_noun = "ROM",
    .pad_buttons = kN64PadButtons, .pad_button_count = count_of(kN64PadButtons),
    .pad_art = "pad_n64.tga", .player_limit = 4, .key_slots = 1,
    .combined_bindings = 1,
    .bind_grid_order = kN64GamepadBindOrder, .bind_grid_columns = 3, .bind_grid_rows = 6,
    .pak_ports_unbounded = 1,
    .save_kind = LAUNCHER_SAVE_BATTERY, .card_slots = 1,
    .hotkey_mask = 0,
    .dashboard_panels = kPanelsDashboardN64, .settings_panels = kPanelsSettingsN64,
    .controller_panels = kPanelsControllerCommon,
    .file_patterns = kN64Patterns, .file_pattern_count = count_of(kN64Patterns),
    .file_dialog_label = "N64 ROM (.z64 .n64 .v64)",
    .brand_art = "", .wordmark_art = "wordmark_n64.tga",
};

// The mask 0x3f5 sets bits 0 and 2 and bits 4 to 9, leaving out 1 and 3, so it selects eight
// hotkeys.
const LauncherSystemProfile kSystemProfileGba = {
    .id = "gba", .platform_name = "GAME BOY ADVANCE", .key = "gba", .media_noun = "ROM",
    .pad_buttons = kGbaPadButtons, .pad_button_count = count_of(kGbaPadButtons),
    .pad_art = "pad_gba.tga", .player_limit = 1, .key_slots = 1,
    .combined_bindings = 1,
    .save_kind = LAUNCHER_SAVE_BATTERY, .card_slots = 1,
    .hotkey_mask = 0x3f5,
    .dashboard_panels = kPanelsDashboardCommon, .settings_panels = kPanelsSettingsGba,
    .controller_panels = kPanelsControllerCommon,
    .screen_kinds = kGbaScreenKindNames, .screen_kind_count = count_of(kGbaScreenKindNames),
    .file_patterns = kGbaPatterns, .file_pattern_count = count_of(kGbaPatterns),
    .file_dialog_label = "Game Boy Advance ROM (.gba)",
};

// Shares the PSX button table but names no pad_modes, so that pointer is null and its count zero.
const LauncherSystemProfile kSystemProfilePs2 = {
    .id = "ps2", .platform_name = "PLAYSTATION 2", .key = "ps2", .media_noun = "Disc",
    .pad_buttons = kPsxPadButtons, .pad_button_count = count_of(kPsxPadButtons),
    .pad_art = "pad_ps2.png", .player_limit = 2, .key_slots = 1,
    .hotkey_mask = 0,
    .dashboard_panels = kPanelsDashboardPs2, .settings_panels = kPanelsSettingsPs2,
    .controller_panels = kPanelsControllerCommon,
    .file_patterns = kPsxDiscPatterns, .file_pattern_count = count_of(kPsxDiscPatterns),
    .file_dialog_label = "PlayStation 2 disc (.iso/.bin)",
    .volume_row = 1, .brand_art = "",
};

// The only row with LAUNCHER_SAVE_MEMORY_CARDS, and the only one with two card slots; battery rows
// have one. The mask 0xec391 sets bits 0, 4, 7, 8, 9, 14, 15, 17, 18 and 19, all below
// kLauncherHotkeyCount, which is 21. The analog and digital pad art is null on the other rows.
const LauncherSystemProfile kSystemProfilePsx = {
    .id = "psx", .platform_name = "PLAYSTATION", .key = "psx", .media_noun = "Disc",
    .pad_buttons = kPsxPadButtons, .pad_button_count = count_of(kPsxPadButtons),
    .pad_art = "pad.tga", .pad_art_analog = "pad_analog.tga", .pad_art_digital = "pad_digital.tga",
    .player_limit = 8, .key_slots = 2,
    .pad_modes = kPsxPadModes, .pad_mode_count = count_of(kPsxPadModes),
    .dashboard_tabbed = 1, .save_kind = LAUNCHER_SAVE_MEMORY_CARDS, .card_slots = 2,
    .disc_based = 1, .hotkey_mask = 0xec391,
    .dashboard_panels = kPanelsDashboardPsx, .settings_panels = kPanelsSettingsPsx,
    .controller_panels = kPanelsControllerCommon,
    .file_patterns = kPsxDiscPatterns, .file_pattern_count = count_of(kPsxDiscPatterns),
    .file_dialog_label = "PlayStation disc / SBI (.cue/.bin/.car/.sbi/.chd)",
    .volume_row = 1, .brand_art = "brand_psx.tga",
};

// The mask 0xc7ff is 0x7ff plus bits 14 and 15. The 3 x 4 grid needs exactly the 12 entries of
// kSnesGamepadBindOrder.
const LauncherSystemProfile kSystemProfileSnes = {
    .id = "snes", .platform_name = "SUPER NINTENDO", .key = nullptr, .media_noun = "ROM",
    .pad_buttons = kSnesPadButtons, .pad_button_count = count_of(kSnesPadButtons),
    .pad_art = "pad.tga", .player_limit = 8, .key_slots = 1,
    .combined_bindings = 1,
    .bind_grid_order = kSnesGamepadBindOrder, .bind_grid_columns = 3, .bind_grid_rows = 4,
    .save_kind = LAUNCHER_SAVE_BATTERY, .card_slots = 1,
    .hotkey_mask = 0xc7ff,
    .dashboard_panels = kPanelsDashboardCommon, .settings_panels = kPanelsSettingsSnes,
    .controller_panels = kPanelsControllerCommon,
    .file_patterns = kSnesPatterns, .file_pattern_count = count_of(kSnesPatterns),
    .file_dialog_label = "SNES ROM (.sfc .smc .fig .swc)",
};

// The bound of 14 is repeated in the header, so a new row means changing both; a bound larger than
// the list would leave null pointers at the end. A new console also needs an entry in
// kProfileNames, because the lookup reads that table and not this one.
const LauncherSystemProfile *const kSystemProfiles[14] = {
    &kSystemProfile_smsgg, &kSystemProfile3do, &kSystemProfileCdi, &kSystemProfile_vb,
    &kSystemProfileNds, &kSystemProfileGbc, &kSystemProfileGb, &kSystemProfileGenesis,
    &kSystemProfileNes, &kSystemProfileN64, &kSystemProfileGba, &kSystemProfilePs2,
    &kSystemProfilePsx, &kSystemProfileSnes,
};

namespace {

// Pairs a display name with a row, so several names can lead to one profile and a name need not
// equal its platform_name.
struct ProfileName {
    const char *name;
    const LauncherSystemProfile *profile;
};

// Display names in matching order; the first match wins.
const ProfileName kProfileNames[] = {
    {"PHILIPS CD-I", &kSystemProfileCdi},
    {"PLAYSTATION 2", &kSystemProfilePs2},
    {"PLAYSTATION", &kSystemProfilePsx},
    {"SUPER NINTENDO", &kSystemProfileSnes},
    {"NINTENDO 64", &kSystemProfileN64},
    {"SEGA GENESIS", &kSystemProfileGenesis},
    {"GENESIS", &kSystemProfileGenesis},
    {"SEGA 32X", &kSystemProfileGenesis},
    {"GAME BOY ADVANCE", &kSystemProfileGba},
    {"NINTENDO ENTERTAINMENT SYSTEM", &kSystemProfileNes},
    {"NINTENDO", &kSystemProfileNes},
    {"FAMICOM", &kSystemProfileNes},
    {"FAMICOM DISK SYSTEM", &kSystemProfileNes},
    {"GAME BOY COLOR", &kSystemProfileGbc},
    {"GAME BOY", &kSystemProfileGb},
    {"NINTENDO DS", &kSystemProfileNds},
    {"3DO", &kSystemProfile3do},
    {"MASTER SYSTEM", &kSystemProfile_smsgg},
    {"VIRTUAL BOY", &kSystemProfile_vb},
};

} // namespace

// Walks kProfileNames from the top and returns the row of the first match, a pointer to constant
// data that lives as long as the program and must not be freed. FAMICOM, for example, yields the
// NES row.
const LauncherSystemProfile *launcher_system_profile_for_name(const char *console_name) {
    if (!console_name || !console_name[0]) return nullptr;
    for (const ProfileName &row : kProfileNames) {
        if (lps_streq_ci(console_name, row.name)) return row.profile;
    }
    // Unknown names get null, not a default row, so callers have to test the result.
    return nullptr;
}

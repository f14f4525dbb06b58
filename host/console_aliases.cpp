/*
 * Fills the console-dependent part of a game descriptor from a static table.
 * host_apply_console_aliases walks the table, group_names compares the build name with a group's
 * aliases, and the first group that matches supplies its name, key and media noun, then runs its
 * apply function if it has one. The apply functions write just the values that differ from zero,
 * so they count on a descriptor cleared beforehand.
 */
#include "console_aliases.h"

#include "core/api/launcher_text.h"

// The extern declarations in the header give these const arrays external linkage. The labels, key
// defaults and pad defaults run in parallel: index 0 is the stylus, index 1 its tap.
const char *const kNdsHostShortcutLabels[2] = {"Virtual Stylus", "Virtual Stylus Tap"};
// Tab's scancode; the tap has no key.
const int32_t kNdsHostShortcutKeyDefaults[2] = {43, 0};
// Left trigger (axis 4) pushed positive; button 0.
const int32_t kNdsHostShortcutPadDefaults[2] = {109, 1};

namespace {

using Apply = void (*)(PalvoLauncherCGameDescriptor *d);

struct ConsoleGroup {
    // Four names at most, so that a null remains at the end; the genesis group uses all four.
    const char *aliases[5]; // null-terminated
    const char *console_name;
    const char *console_key;
    const char *media_noun;
    // Null when the console needs nothing beyond the three strings above.
    Apply apply;
};

void cdi(PalvoLauncherCGameDescriptor *d) {
    d->max_players = 1;
    d->bios_required = 1;
    d->host_input = 1;
}

void ps2(PalvoLauncherCGameDescriptor *d) {
    d->max_players = 2;
    d->offers_input_sources = 1;
    d->fixed_pad_mode = 1;
    d->coarse_deadzone = 1;
}

void psx(PalvoLauncherCGameDescriptor *d) {
    d->offers_window_size = 1;
    d->offers_turbo_loads = 1;
    d->offers_input_sources = 1;
    d->offers_pad_modes = 1;
    d->bios_required = 1;
    d->coarse_deadzone = 1;
    d->offers_hd_texture_pack = 1;
    d->offers_smooth_motion = 1;
    d->offers_vsync = 1;
}

void snes(PalvoLauncherCGameDescriptor *d) { d->offers_widescreen = 1; }

void gba(PalvoLauncherCGameDescriptor *d) {
    d->max_players = 1;
    d->offers_screen_kind = 1;
    d->bios_required = 1;
    d->offers_integer_scale = 1;
    d->offers_scanlines = 1;
}

void n64(PalvoLauncherCGameDescriptor *d) {
    d->offers_supersampling = 1;
    d->offers_antialiasing = 1;
}

void nes(PalvoLauncherCGameDescriptor *d) {
    d->offers_integer_scale = 1;
    d->offers_hd_pack = 1;
}

void genesis(PalvoLauncherCGameDescriptor *d) {
    d->offers_widescreen = 1;
    d->offers_input_sources = 1;
    d->offers_pad_modes = 1;
}

void game_boy(PalvoLauncherCGameDescriptor *d) {
    d->max_players = 1;
    d->offers_screen_kind = 1;
}

void nds(PalvoLauncherCGameDescriptor *d) {
    d->max_players = 1;
    d->bios_required = 1;
    d->offers_supersampling = 1;
    d->offers_antialiasing = 1;
    d->offers_virtual_stylus = 1;
    d->host_input = 1;
    d->host_shortcut_labels = kNdsHostShortcutLabels;
    // Must equal the length of the three arrays, which are handed over as bare pointers.
    d->host_shortcut_count = 2;
    d->host_shortcut_key_defaults = kNdsHostShortcutKeyDefaults;
    // 109 is 100 + 2 x 4 + 1: axis 4, positive direction. The tap's 1 is button 0 plus one,
    // because 0 means unbound.
    d->host_shortcut_pad_defaults = kNdsHostShortcutPadDefaults;
}

void three_do(PalvoLauncherCGameDescriptor *d) {
    d->max_players = 1;
    d->bios_required = 1;
    d->aspect_mask = 1;
}

// An alias put in two groups would resolve to the upper one.
const ConsoleGroup kConsoleGroups[] = {
    {{"cdi", "cd-i"}, "PHILIPS CD-I", "cdi", "Disc", cdi},
    {{"ps2", "playstation2"}, "PLAYSTATION 2", "ps2", "Disc", ps2},
    {{"psx", "ps1", "playstation"}, "PLAYSTATION", "psx", "Disc", psx},
    {{"snes", "sfc", "supernintendo"}, "SUPER NINTENDO", nullptr, "ROM", snes},
    {{"gba", "gameboyadvance"}, "GAME BOY ADVANCE", "gba", "ROM", gba},
    {{"n64", "nintendo64"}, "NINTENDO 64", "n64", "ROM", n64},
    {{"nes", "famicom", "nintendoentertainmentsystem"}, "NINTENDO ENTERTAINMENT SYSTEM", "nes", "ROM", nes},
    {{"genesis", "megadrive", "md", "segagenesis"}, "SEGA GENESIS", "genesis", "ROM", genesis},
    {{"gbc", "gameboycolor", "cgb"}, "GAME BOY COLOR", "gbc", "ROM", game_boy},
    {{"gb", "gameboy", "dmg"}, "GAME BOY", "gb", "ROM", game_boy},
    {{"nds", "nintendods", "ds"}, "NINTENDO DS", "nds", "ROM", nds},
    {{"3do"}, "3DO", nullptr, "Disc", three_do},
    {{"smsgg"}, "MASTER SYSTEM", nullptr, "ROM", nullptr},
    {{"sms", "gg"}, "MASTER SYSTEM", nullptr, "ROM", nullptr},
    {{"vb", "virtualboy"}, "VIRTUAL BOY", nullptr, "ROM", nullptr},
};

bool group_names(const ConsoleGroup &group, const char *name) {
    for (const char *alias : group.aliases) {
        // Slots without an initialiser are null, so the first null ends the list: for "3do" that
        // is slot 1.
        if (!alias) return false;
        if (lps_streq_ci(alias, name)) return true;
    }
    return false;
}

} // namespace

int host_apply_console_aliases(PalvoLauncherCGameDescriptor *d, const char *build_console) {
    if (!d) return 0;
    for (const ConsoleGroup &group : kConsoleGroups) {
        // A null build name matches no group and ends in the "ROM" fallback below.
        if (!build_console || !group_names(group, build_console)) continue;
        d->console_name = group.console_name;
        d->console_key = group.console_key;
        d->media_noun = group.media_noun;
        // Runs after the three strings are set, so an apply function could still override them.
        if (group.apply) group.apply(d);
        return 1;
    }
    d->media_noun = "ROM";
    return 0;
}

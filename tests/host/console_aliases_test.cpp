// Every build console alias through the descriptor and model initialisation.
#include <gtest/gtest.h>

#include <memory>
#include <string.h>
#include <string>

#include "console_aliases.h"
#include "model/launcher_model.h"

namespace {

// One row holds an alias and what must come out of two stages. console_name, console_key and
// media_noun are read from the descriptor after host_apply_console_aliases; the fields from
// profile_id on are read from the model and its profile after launcher_model_init. A null string
// means that the pointer itself must be null, not that the text is empty.
struct AliasCase {
    const char *alias;
    const char *console_name; // null: no group matched
    // Null does not mean that no group matched: the "snes", "3do", "smsgg" and "vb" rows have a
    // console name but no key.
    const char *console_key;
    const char *media_noun;
    const char *profile_id;
    int max_players; // after the profile's player limit
    bool start_offered;
    // Panel ids joined with commas in the profile's own order, so reordering a profile's panels
    // fails the test just as adding or dropping one does.
    const char *dashboard;
    const char *settings_panels;
    const char *dialog_label; // null: none
    int pattern_count;
    // Compared as a whole value. It is nonzero in exactly the rows whose settings_panels include
    // "hotkeys", so the two columns have to change together.
    int hotkey_mask;
};

// Rows for the same console differ only in the alias, so a change to a profile has to be repeated
// in each of its rows. Spellings such as "CD-I", "PlayStation2", "MD" and "NintendoDS" show that
// letter case does not matter, and "cdi" beside "CD-I" that the hyphen is optional.
const AliasCase kCases[] = {
    {"cdi", "PHILIPS CD-I", "cdi", "Disc", "cdi", 1, false, "game,controller", "video,audio,system",
     "CD-i disc (.cue .bin)", 2, 0},
    {"CD-I", "PHILIPS CD-I", "cdi", "Disc", "cdi", 1, false, "game,controller", "video,audio,system",
     "CD-i disc (.cue .bin)", 2, 0},
    {"ps2", "PLAYSTATION 2", "ps2", "Disc", "ps2", 2, false, "game,controller", "video,audio",
     "PlayStation 2 disc (.iso/.bin)", 5, 0},
    {"PlayStation2", "PLAYSTATION 2", "ps2", "Disc", "ps2", 2, false, "game,controller", "video,audio",
     "PlayStation 2 disc (.iso/.bin)", 5, 0},
    {"psx", "PLAYSTATION", "psx", "Disc", "psx", 2, true, "game,controller,save",
     "video,audio,input,system,hotkeys", "PlayStation disc / SBI (.cue/.bin/.car/.sbi/.chd)", 5, 0xec391},
    {"ps1", "PLAYSTATION", "psx", "Disc", "psx", 2, true, "game,controller,save",
     "video,audio,input,system,hotkeys", "PlayStation disc / SBI (.cue/.bin/.car/.sbi/.chd)", 5, 0xec391},
    {"playstation", "PLAYSTATION", "psx", "Disc", "psx", 2, true, "game,controller,save",
     "video,audio,input,system,hotkeys", "PlayStation disc / SBI (.cue/.bin/.car/.sbi/.chd)", 5, 0xec391},
    {"snes", "SUPER NINTENDO", nullptr, "ROM", "snes", 2, false, "game,controller", "video,audio,hotkeys",
     "SNES ROM (.sfc .smc .fig .swc)", 4, 0xc7ff},
    {"sfc", "SUPER NINTENDO", nullptr, "ROM", "snes", 2, false, "game,controller", "video,audio,hotkeys",
     "SNES ROM (.sfc .smc .fig .swc)", 4, 0xc7ff},
    {"supernintendo", "SUPER NINTENDO", nullptr, "ROM", "snes", 2, false, "game,controller", "video,audio,hotkeys",
     "SNES ROM (.sfc .smc .fig .swc)", 4, 0xc7ff},
    {"gba", "GAME BOY ADVANCE", "gba", "ROM", "gba", 1, false, "game,controller",
     "video,audio,system,solar,hotkeys", "Game Boy Advance ROM (.gba)", 3, 0x3f5},
    {"gameboyadvance", "GAME BOY ADVANCE", "gba", "ROM", "gba", 1, false, "game,controller",
     "video,audio,system,solar,hotkeys", "Game Boy Advance ROM (.gba)", 3, 0x3f5},
    {"n64", "NINTENDO 64", "n64", "ROM", "n64", 2, false, "game,controller,tpak", "video,audio",
     "N64 ROM (.z64 .n64 .v64)", 3, 0},
    {"nintendo64", "NINTENDO 64", "n64", "ROM", "n64", 2, false, "game,controller,tpak", "video,audio",
     "N64 ROM (.z64 .n64 .v64)", 3, 0},
    {"nes", "NINTENDO ENTERTAINMENT SYSTEM", "nes", "ROM", "nes", 2, false, "game,controller", "video,audio,system",
     "NES ROM (.nes)", 1, 0},
    {"famicom", "NINTENDO ENTERTAINMENT SYSTEM", "nes", "ROM", "nes", 2, false, "game,controller",
     "video,audio,system", "NES ROM (.nes)", 1, 0},
    {"nintendoentertainmentsystem", "NINTENDO ENTERTAINMENT SYSTEM", "nes", "ROM", "nes", 2, false,
     "game,controller", "video,audio,system", "NES ROM (.nes)", 1, 0},
    {"genesis", "SEGA GENESIS", "genesis", "ROM", "genesis", 2, false, "game,controller", "video,audio",
     "Sega Genesis ROM (.bin/.md/.gen/.smd)", 4, 0},
    {"megadrive", "SEGA GENESIS", "genesis", "ROM", "genesis", 2, false, "game,controller", "video,audio",
     "Sega Genesis ROM (.bin/.md/.gen/.smd)", 4, 0},
    {"MD", "SEGA GENESIS", "genesis", "ROM", "genesis", 2, false, "game,controller", "video,audio",
     "Sega Genesis ROM (.bin/.md/.gen/.smd)", 4, 0},
    {"segagenesis", "SEGA GENESIS", "genesis", "ROM", "genesis", 2, false, "game,controller", "video,audio",
     "Sega Genesis ROM (.bin/.md/.gen/.smd)", 4, 0},
    {"gbc", "GAME BOY COLOR", "gbc", "ROM", "gbc", 1, false, "game,controller", "video,audio,system",
     "Game Boy Color ROM (.gbc/.gb)", 3, 0},
    {"gameboycolor", "GAME BOY COLOR", "gbc", "ROM", "gbc", 1, false, "game,controller", "video,audio,system",
     "Game Boy Color ROM (.gbc/.gb)", 3, 0},
    {"cgb", "GAME BOY COLOR", "gbc", "ROM", "gbc", 1, false, "game,controller", "video,audio,system",
     "Game Boy Color ROM (.gbc/.gb)", 3, 0},
    {"gb", "GAME BOY", "gb", "ROM", "gb", 1, false, "game,controller", "video,audio,system",
     "Game Boy ROM (.gb/.gbc)", 3, 0},
    {"gameboy", "GAME BOY", "gb", "ROM", "gb", 1, false, "game,controller", "video,audio,system",
     "Game Boy ROM (.gb/.gbc)", 3, 0},
    {"dmg", "GAME BOY", "gb", "ROM", "gb", 1, false, "game,controller", "video,audio,system",
     "Game Boy ROM (.gb/.gbc)", 3, 0},
    {"nds", "NINTENDO DS", "nds", "ROM", "nds", 1, false, "game,controller,identity", "video,audio,input",
     "Nintendo DS ROM (.nds .srl)", 2, 0},
    {"NintendoDS", "NINTENDO DS", "nds", "ROM", "nds", 1, false, "game,controller,identity", "video,audio,input",
     "Nintendo DS ROM (.nds .srl)", 2, 0},
    {"ds", "NINTENDO DS", "nds", "ROM", "nds", 1, false, "game,controller,identity", "video,audio,input",
     "Nintendo DS ROM (.nds .srl)", 2, 0},
    {"3do", "3DO", nullptr, "Disc", "3do", 1, false, "game,controller", "video,audio,system,hotkeys",
     "3DO disc image (.chd)", 1, 0x1e7},
    {"smsgg", "MASTER SYSTEM", nullptr, "ROM", "smsgg", 2, false, "game,controller", "video,audio,hotkeys", nullptr,
     0, 0x7ff},
    {"sms", "MASTER SYSTEM", nullptr, "ROM", "smsgg", 2, false, "game,controller", "video,audio,hotkeys", nullptr, 0,
     0x7ff},
    {"gg", "MASTER SYSTEM", nullptr, "ROM", "smsgg", 2, false, "game,controller", "video,audio,hotkeys", nullptr, 0,
     0x7ff},
    {"vb", "VIRTUAL BOY", nullptr, "ROM", "vb", 2, false, "game,controller", "video,audio,hotkeys",
     "Virtual Boy ROM (.vb .vboy .bin)", 3, 0x7ff},
    {"virtualboy", "VIRTUAL BOY", nullptr, "ROM", "vb", 2, false, "game,controller", "video,audio,hotkeys",
     "Virtual Boy ROM (.vb .vboy .bin)", 3, 0x7ff},
    // Unlisted consoles get no console values; the model falls back to the
    // Super Nintendo profile when no capability asks for the PlayStation one.
    {"xbox", nullptr, nullptr, "ROM", "snes", 2, false, "game,controller", "video,audio,hotkeys",
     "SNES ROM (.sfc .smc .fig .swc)", 4, 0xc7ff},
};

// Turns a null-terminated array of ids into one string that can be compared in a single check:
// {"video", "audio"} becomes "video,audio". A null array gives the same empty string as an array
// without entries.
std::string joined(const char *const *ids) {
    std::string out;
    // The array pointer is tested before it is dereferenced. The comma goes in front of each id
    // except the first, so none trails at the end.
    for (; ids && *ids; ++ids) out += (out.empty() ? "" : ",") + std::string(*ids);
    return out;
}

// A settings record every console keeps unchanged at start, with a few
// fields that no normalisation touches.
PalvoLauncherCSettings settled_settings() {
    PalvoLauncherCSettings s;
    // Clears padding as well as fields, because the test ends with a byte-for-byte comparison of
    // whole records. Fields not set below are expected to stay zero.
    memset(&s, 0, sizeof s);
    s.output_method = 2;
    s.window_scale = 3;
    s.enable_audio = 1;
    s.audio_freq = 32768;
    s.volume = 80;
    s.source[0] = 2;
    s.deadzone[0] = 15;
    s.deadzone[1] = 15;
    // Taken by reference so that the array entries themselves are set, whatever their number.
    for (int &mode : s.pad_mode) mode = 1;
    s.window_size = 960;
    s.supersampling = 1;
    s.memcard_enabled[0] = 1;
    s.memcard_enabled[1] = 1;
    s.fast_forward_speed = 2;
    s.rewind_depth = 100;
    s.rewind_interval = 30;
    s.vsync = 1;
    s.ws_cells = 8;
    s.display_layout = 0;
    // Expected back as -1 for every console, the Nintendo DS included, so initialisation must not
    // settle it to 0 or 1.
    s.virtual_stylus = -1;
    // This entry and the next lie in different rows of their tables, so a copy that kept only the
    // first player's binds would be noticed.
    s.key_binds[0][0] = 82;
    s.pad_binds[3][7] = 1005;
    strcpy(s.player_name, "Ada");
    strcpy(s.shader, "assets/shaders/crt.slangp");
    strcpy(s.gamepad_guid[1], "030000005e040000");
    return s;
}

} // namespace

TEST(ConsoleAliases, EveryAliasThroughModelInit) {
    for (const AliasCase &c : kCases) {
        // Adds the alias to each failure message; without it a failed check in this loop would not
        // tell which row it came from.
        SCOPED_TRACE(c.alias);
        PalvoLauncherCGameDescriptor d;
        // The null checks below rely on this: a name or key that the alias call leaves alone must
        // still read as null.
        memset(&d, 0, sizeof d);
        EXPECT_EQ(host_apply_console_aliases(&d, c.alias), c.console_name ? 1 : 0);
        if (c.console_name) {
            EXPECT_STREQ(d.console_name, c.console_name);
        } else {
            EXPECT_EQ(d.console_name, nullptr);
        }
        if (c.console_key) {
            EXPECT_STREQ(d.console_key, c.console_key);
        } else {
            EXPECT_EQ(d.console_key, nullptr);
        }
        // Checked for unmatched names too: "xbox" returns 0, yet the zeroed descriptor must now
        // hold "ROM".
        EXPECT_STREQ(d.media_noun, c.media_noun);

        const PalvoLauncherCSettings in = settled_settings();
        // A new model for each row, so no state from the previous alias can hide a field that
        // initialisation fails to set.
        auto m = std::make_unique<LauncherModel>();
        launcher_model_init(m.get(), &in, &d, "");
        const LauncherSystemProfile *p = m->profile;
        // A fatal check, since the lines below dereference the profile. If it fails, the whole
        // test ends and the remaining aliases are not tried.
        ASSERT_NE(p, nullptr);
        EXPECT_STREQ(p->id, c.profile_id);
        EXPECT_EQ(m->max_players, c.max_players);
        EXPECT_EQ(m->start_offered != 0, c.start_offered);
        EXPECT_EQ(joined(p->dashboard_panels), c.dashboard);
        EXPECT_EQ(joined(p->settings_panels), c.settings_panels);
        // The same for each console in the table, which is why it has no column there.
        EXPECT_EQ(joined(p->controller_panels), "controller_config");
        EXPECT_EQ(p->file_pattern_count, c.pattern_count);
        if (c.dialog_label) {
            EXPECT_STREQ(p->file_dialog_label, c.dialog_label);
        } else {
            EXPECT_EQ(p->file_dialog_label, nullptr);
        }
        EXPECT_EQ(p->hotkey_mask, c.hotkey_mask);
        // Each button's slot must equal its index, so the third entry has slot 2; a reordered or
        // skipped slot fails here.
        for (int b = 0; b < p->pad_button_count; ++b) EXPECT_EQ(p->pad_buttons[b].slot, b);

        // Only the host shortcut defaults fill in; the Nintendo DS has two.
        PalvoLauncherCSettings expected = in;
        // Decided by the profile and not the alias, so "nds", "NintendoDS" and "ds" all take this
        // branch.
        bool nds = strcmp(c.profile_id, "nds") == 0;
        if (nds) {
            // The input has zeros in these fields, and initialisation replaces them with the
            // defaults checked below.
            expected.assist_keys[0] = 43;
            expected.assist_pads[0] = 109;
            expected.assist_pads[1] = 1;
            EXPECT_EQ(m->host_shortcut_count, 2);
            EXPECT_EQ(m->assist_key_defaults[0], 43);
            // The second shortcut has no default key, so expected.assist_keys[1] is left at zero
            // above.
            EXPECT_EQ(m->assist_key_defaults[1], 0);
            EXPECT_EQ(m->assist_pad_defaults[0], 109);
            EXPECT_EQ(m->assist_pad_defaults[1], 1);
            EXPECT_STREQ(m->host_shortcut_labels[1], "Virtual Stylus Tap");
        }

        // Edits made while the window runs come back in one piece.
        m->settings.volume = 55;
        safe_copy(m->settings.player_name, sizeof m->settings.player_name, "Grace");
        m->settings.key_binds[1][2] = 44;
        expected.volume = 55;
        // "Grace" is longer than "Ada" and overwrites all of it, so no old characters remain
        // behind the terminator to upset the byte comparison.
        strcpy(expected.player_name, "Grace");
        expected.key_binds[1][2] = 44;
        PalvoLauncherCSettings out;
        // A nonzero fill, so that bytes the commit fails to write differ from the expected record
        // instead of passing as zeros.
        memset(&out, 0xA5, sizeof out);
        launcher_model_commit(m.get(), &out);
        // Covers the whole record, so a new settings field is checked without a line of its own. A
        // failure names the alias but not the field that differs.
        EXPECT_EQ(memcmp(&out, &expected, sizeof out), 0);
    }
}

// Either null argument must give 0 without a crash. With a null name the descriptor is still given
// the "ROM" noun, as for an unlisted console, while its console name stays null.
TEST(ConsoleAliases, NullDescriptorOrName) {
    EXPECT_EQ(host_apply_console_aliases(nullptr, "nds"), 0);
    PalvoLauncherCGameDescriptor d;
    memset(&d, 0, sizeof d);
    EXPECT_EQ(host_apply_console_aliases(&d, nullptr), 0);
    EXPECT_STREQ(d.media_noun, "ROM");
    EXPECT_EQ(d.console_name, nullptr);
}

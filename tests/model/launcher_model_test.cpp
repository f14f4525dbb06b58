/*
 * Checks how a launcher model is built from a host's game descriptor and saved settings: what
 * fills the gaps, how values out of range are pulled back, and which settings count only when the
 * descriptor offers them. Most tests edit a zeroed descriptor and settings, run init and read the
 * results from the model. Many then edit a little more and run init again on the same model, so
 * values set in an earlier step still apply later in that test. The last tests work on a finished
 * model, restoring the host's defaults and opening the config view.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string.h>
#include <string>
#include <vector>

#include "model/launcher_model.h"

namespace {

// Inputs and model for one test. GoogleTest builds a new fixture for each test, so edits don't
// carry over between them. Everything starts at zero, which means null pointers, empty texts and
// nothing offered; clearing with memset is valid only while both structs stay plain C data.
struct ModelFixture : ::testing::Test {
    PalvoLauncherCGameDescriptor d;
    PalvoLauncherCSettings s;
    std::unique_ptr<LauncherModel> m = std::make_unique<LauncherModel>();

    ModelFixture() {
        memset(&d, 0, sizeof d);
        memset(&s, 0, sizeof s);
        d.console_name = "NINTENDO DS";
    }
    // Call it after the edits to d and s, and again after further ones. The default empty path
    // starts the model without an image.
    void init(const char *game_path = "") { launcher_model_init(m.get(), &s, &d, game_path); }
};

} // namespace

TEST(ModelInit, NullModelAndNullInputs) {
    // These calls check that a null model is tolerated by the entry points that return nothing as
    // well as by those with an answer.
    launcher_model_init(nullptr, nullptr, nullptr, nullptr);
    launcher_model_commit(nullptr, nullptr);
    EXPECT_EQ(launcher_model_set_view(nullptr, 3), nullptr);
    launcher_model_open_config(nullptr, 3);
    launcher_model_restore_defaults(nullptr);
    launcher_model_request_restore_defaults(nullptr);
    launcher_model_cancel_restore_defaults(nullptr);
    EXPECT_EQ(launcher_model_can_restore_defaults(nullptr), 0);
    EXPECT_STREQ(launcher_model_user_dir(nullptr), "");

    auto m = std::make_unique<LauncherModel>();
    memset(m.get(), 0x5A, sizeof *m); // init zero-fills whatever was there
    launcher_model_init(m.get(), nullptr, nullptr, nullptr);
    EXPECT_STREQ(m->title, "Unknown Game");
    EXPECT_STREQ(m->region, "");
    EXPECT_STREQ(m->media_noun, "ROM");
    // Without a console name the SNES profile is the fallback, and a missing player count becomes
    // 2.
    EXPECT_EQ(m->profile, &kSystemProfileSnes);
    EXPECT_EQ(m->max_players, 2);
    // These three need -1 for "none", because 0 is a real index. Zero-filling isn't enough, so
    // init has to write them afterwards.
    EXPECT_EQ(m->assist_pad_button_action, -1);
    EXPECT_EQ(m->start_selected, -1);
    EXPECT_EQ(m->disc_selected, -1);
    EXPECT_EQ(m->view, 0);
    EXPECT_EQ(m->rom_set, 0);
    EXPECT_EQ(m->mod_provider, nullptr);
    EXPECT_EQ(m->netplay_on, 0);
    launcher_model_commit(m.get(), nullptr);
}

TEST_F(ModelFixture, DescriptorCountsAreClamped) {
    // Seventeen names, one more than the sixteen the model counts.
    static const char *const views[17] = {"a", "b", "c", "d", "e", "f", "g", "h", "i",
                                          "j", "k", "l", "m", "n", "o", "p", "q"};
    static const PalvoLauncherCNetplayCallbacks np = {};
    struct Case {
        int max_players, expected_players;
    } cases[] = {{0, 1}, {9, 1}, {-3, 1}};
    for (const Case &c : cases) {
        d.max_players = c.max_players;
        init();
        EXPECT_EQ(m->max_players, c.expected_players) << c.max_players; // the DS row allows one
    }
    // The DS profile forces one player and would hide the general limits, so the rest of the test
    // uses another console.
    d.console_name = "SUPER NINTENDO";
    d.max_players = 0;
    d.host_shortcut_count = 20;
    d.pak_port_count = 5;
    d.fixed_pad_mode = 7;
    d.netplay_enabled = 1;
    d.netplay = &np;
    d.netplay_views = views;
    d.netplay_view_count = 17;
    // Index 16 exists in the host's list of 17 but not among the 16 that count. It goes back to 0,
    // not to the last view.
    s.netplay_view = 16;
    init();
    EXPECT_EQ(m->max_players, 2);
    EXPECT_EQ(m->host_shortcut_count, 16);
    EXPECT_EQ(m->pak_port_count, 4);
    EXPECT_EQ(m->fixed_pad_mode, 2);
    EXPECT_EQ(m->netplay_view_count, 16);
    EXPECT_EQ(m->settings.netplay_view, 0);

    d.max_players = 9;
    d.netplay_enabled = 0; // views only count with netplay on
    s.netplay_view = 1;
    init();
    // The count is 0 below, yet the list pointer is still passed on, so a reader must go by the
    // count.
    EXPECT_EQ(m->max_players, 8);
    EXPECT_EQ(m->netplay_view_count, 0);
    EXPECT_EQ(m->settings.netplay_view, 0);
    EXPECT_EQ(m->netplay_views, views);
}

TEST_F(ModelFixture, TextsAndFlagsFromDescriptor) {
    d.title = nullptr;
    d.media_noun = nullptr;
    // Any nonzero flag should arrive as exactly 1; 7 is used to show it.
    d.offers_renderer = 7;
    init();
    EXPECT_STREQ(m->title, "Unknown Game");
    EXPECT_STREQ(m->media_noun, "ROM");
    EXPECT_EQ(m->offers_renderer, 1);
    d.title = "Quorvel DS";
    d.region = "Europe";
    d.media_noun = "Disc";
    init();
    EXPECT_STREQ(m->title, "Quorvel DS");
    EXPECT_STREQ(m->region, "Europe");
    EXPECT_STREQ(m->media_noun, "Disc");
}

TEST_F(ModelFixture, IncompleteListsAreEmpty) {
    static const char *const patterns[] = {"*.nds"};
    static const int32_t values[] = {0, 1};
    static const char *const labels[] = {"Nearest", "Bilinear"};
    static const LauncherKnownDump dumps[] = {{"Dump", nullptr, "abc", nullptr, 1, nullptr}};
    // Each list lacks one half: the ROM patterns have no count, the BIOS patterns no array, the
    // filter labels no values. The model then reports both pointer and count as empty, so code
    // reading a list never meets half of one.
    d.rom_patterns = patterns;
    d.rom_pattern_count = 0;
    d.bios_patterns = nullptr;
    d.bios_pattern_count = 3;
    d.texture_filter_labels = labels;
    d.texture_filter_values = nullptr;
    d.texture_filter_count = 2;
    d.known_dumps = dumps;
    d.known_dump_count = 0;
    init();
    EXPECT_EQ(m->rom_patterns, nullptr);
    EXPECT_EQ(m->rom_pattern_count, 0);
    EXPECT_EQ(m->bios_pattern_count, 0);
    EXPECT_EQ(m->texture_filter_labels, nullptr);
    EXPECT_EQ(m->texture_filter_count, 0);
    EXPECT_EQ(m->known_dump_count, 0);

    // With the missing halves supplied the lists appear. The pointers equal the host's own, so the
    // arrays aren't copied and must outlive the model's use of them.
    d.rom_pattern_count = 1;
    d.texture_filter_values = values;
    d.known_dump_count = 1;
    init();
    EXPECT_EQ(m->rom_pattern_count, 1);
    EXPECT_EQ(m->texture_filter_values, values);
    EXPECT_EQ(m->known_dumps, dumps);
}

TEST_F(ModelFixture, SetupValuesNeedSetupEnabled) {
    // The checks compare only the address of this function, so its result doesn't matter here.
    d.rebuild = [](const char *, char *, int32_t, char *, int32_t, PalvoLauncherCProgressFn, void *) -> int32_t {
        return 1;
    };
    // The same function goes into a second field that doesn't depend on setup_enabled: it arrives
    // in the first init while rebuild stays null.
    d.pgo_optimize = d.rebuild;
    d.build_status_text = "Building";
    d.toolchain_required = 1;
    d.toolchain_probe = []() -> int32_t { return 1; };
    init();
    EXPECT_EQ(m->rebuild, nullptr);
    EXPECT_EQ(m->build_status_text, nullptr);
    EXPECT_EQ(m->toolchain_required, 0);
    EXPECT_EQ(m->toolchain_probe, nullptr);
    EXPECT_EQ(m->pgo_optimize, d.pgo_optimize);

    d.setup_enabled = 1;
    init();
    EXPECT_EQ(m->rebuild, d.rebuild);
    EXPECT_STREQ(m->build_status_text, "Building");
    EXPECT_EQ(m->toolchain_probe, d.toolchain_probe);
    // The ready flag agrees with the probe's answer of 1.
    EXPECT_EQ(m->toolchain_ready, 1);
}

TEST_F(ModelFixture, DiscSetCountsLeadingRowsWithPaths) {
    // The third row has an empty path, so counting stops at 2 even though the fourth row has one.
    static const LauncherDiscRow rows[] = {
        {1, "Disc 1", "a.cue"}, {2, "Disc 2", "b.cue"}, {3, "Disc 3", ""}, {4, "Disc 4", "d.cue"},
    };
    d.disc_set = rows;
    d.disc_set_count = 4;
    // Number 9 lies past the two usable discs and selects the last, index 1. Further down, number
    // 0 with a single disc selects index 0.
    s.disc_number = 9;
    init();
    EXPECT_EQ(m->disc_count, 2);
    EXPECT_EQ(m->disc_selected, 1);
    d.disc_set_count = 1;
    s.disc_number = 0;
    init();
    EXPECT_EQ(m->disc_count, 1);
    EXPECT_EQ(m->disc_selected, 0);
}

TEST_F(ModelFixture, ShortcutAndFastForwardRules) {
    // A default is used only where the player's binding is 0. Key 0 keeps 20 over the default 43,
    // key 2 takes 7 and pad 0 takes 109, while pad 1 keeps its -1 over the default 1.
    static const int32_t keys[] = {43, 0, 7};
    static const int32_t pads[] = {109, 1, 0};
    d.host_shortcut_count = 3;
    d.host_shortcut_key_defaults = keys;
    d.host_shortcut_pad_defaults = pads;
    // The host's number counts from one and the model's from zero: 2 becomes 1. With three
    // shortcuts the later value 4 is out of range and becomes -1.
    d.assist_pad_button_action = 2;
    s.assist_keys[0] = 20; // a player's own binding stays
    s.assist_pads[1] = -1; // an emptied binding stays empty
    s.assist_keys[5] = 99; // beyond the host's shortcuts: untouched
    // The lower limit is raised to 2 and the upper follows it, so a speed of 0 ends at 2. The
    // default 1001 is too large and falls back to 1.
    d.fast_forward_min = 0;
    d.fast_forward_max = 1;
    d.fast_forward_default = 1001;
    s.fast_forward_speed = 0;
    init();
    EXPECT_EQ(m->assist_pad_button_action, 1);
    EXPECT_EQ(m->settings.assist_keys[0], 20);
    EXPECT_EQ(m->settings.assist_keys[2], 7);
    EXPECT_EQ(m->settings.assist_pads[0], 109);
    EXPECT_EQ(m->settings.assist_pads[1], -1);
    EXPECT_EQ(m->settings.assist_keys[5], 99);
    EXPECT_EQ(m->assist_key_defaults[2], 7);
    EXPECT_EQ(m->fast_forward_min, 2);
    EXPECT_EQ(m->fast_forward_max, 2);
    EXPECT_EQ(m->fast_forward_default, 1);
    EXPECT_EQ(m->settings.fast_forward_speed, 2);

    // Without default arrays the current bindings become the defaults.
    d.host_shortcut_pad_defaults = nullptr;
    d.assist_pad_button_action = 4;
    d.fast_forward_min = 3;
    d.fast_forward_max = 8;
    // A default of 500 is kept although the range is 3 to 8, so those limits bind the chosen speed
    // and not the default.
    d.fast_forward_default = 500;
    s.fast_forward_speed = 12;
    init();
    EXPECT_EQ(m->assist_pad_button_action, -1);
    EXPECT_EQ(m->assist_key_defaults[0], 20);
    EXPECT_EQ(m->assist_key_defaults[5], 99);
    // Only the pad array was removed, but the key defaults are ignored too: this binding stays 0
    // and doesn't take the 7 still in keys. The two arrays count only as a pair.
    EXPECT_EQ(m->settings.assist_keys[2], 0);
    EXPECT_EQ(m->fast_forward_default, 500);
    EXPECT_EQ(m->settings.fast_forward_speed, 8);
}

TEST_F(ModelFixture, RewindValues) {
    // Values outside the accepted set fall back to 50 and 15; they aren't moved to the nearest
    // choice. A depth of 75 gives 50 and not 100, and an interval of 16 gives 15 just as 7 does.
    struct Case {
        int depth, interval, want_depth, want_interval;
    } cases[] = {{100, 30, 100, 30}, {200, 1, 200, 1}, {75, 7, 50, 15}, {0, 0, 50, 15}, {-50, 16, 50, 15}};
    for (const Case &c : cases) {
        s.rewind_depth = c.depth;
        s.rewind_interval = c.interval;
        init();
        EXPECT_EQ(m->settings.rewind_depth, c.want_depth) << c.depth;
        EXPECT_EQ(m->settings.rewind_interval, c.want_interval) << c.interval;
    }
}

TEST_F(ModelFixture, SettingsNormalisedAtStart) {
    s.shortcut_mode = 5;
    s.rom_patch_enabled = 1;
    strcpy(s.rom_patch_path, "p.ips");
    strcpy(s.rom_patch_output_crc32, "deadbeef");
    s.record_replay = 1;
    // A netplay session left in the host's settings must not survive a start, so both the valid
    // flag and the number are expected to be cleared.
    s.netplay_session.valid = 1;
    s.netplay_session.session_number = 77;
    // Negative counts as off and anything above 0 as on: -1 becomes 0 and 3 becomes 1.
    s.memcard_enabled[0] = -1;
    s.memcard_enabled[1] = 3;
    s.adaptive_view = 1;
    s.linear_filtering = 4;
    s.sharp_scaling = 1;
    s.frame_blend = 9;
    s.run_ahead = 7;
    init();
    // A reference into the model, so after each later init it shows the new values without being
    // taken again.
    const PalvoLauncherCSettings &w = m->settings;
    EXPECT_EQ(w.shortcut_mode, 1);
    EXPECT_EQ(w.rom_patch_enabled, 0); // ROM patching not offered
    EXPECT_STREQ(w.rom_patch_path, "");
    EXPECT_STREQ(w.rom_patch_output_crc32, "");
    EXPECT_EQ(w.record_replay, 0);
    EXPECT_EQ(w.netplay_session.valid, 0);
    EXPECT_EQ(w.netplay_session.session_number, 0u);
    EXPECT_EQ(w.memcard_enabled[0], 0);
    EXPECT_EQ(w.memcard_enabled[1], 1);
    EXPECT_EQ(w.adaptive_view, 0);
    EXPECT_EQ(w.linear_filtering, 4); // untouched without sharp scaling
    EXPECT_EQ(w.frame_blend, 9);
    EXPECT_EQ(w.run_ahead, 7);

    // The settings aren't edited again before this init. The patch path and checksum come back,
    // which shows that the first init cleared only the model's copy and left the host's alone.
    d.offers_rom_patch = 1;
    d.offers_record_replay = 1;
    d.offers_adaptive_view = 1;
    d.offers_sharp_scaling = 1;
    d.offers_frame_blend = 1;
    d.offers_run_ahead = 1;
    init();
    EXPECT_EQ(w.rom_patch_enabled, 1);
    EXPECT_STREQ(w.rom_patch_output_crc32, "deadbeef");
    EXPECT_EQ(w.record_replay, 1);
    EXPECT_EQ(w.adaptive_view, 1);
    // Linear filtering and sharp scaling exclude each other. When both are on, linear filtering
    // wins: 4 becomes 1 and sharp scaling drops to 0. With linear filtering at 0 the last step
    // keeps sharp scaling and turns 3 into 1.
    EXPECT_EQ(w.linear_filtering, 1);
    EXPECT_EQ(w.sharp_scaling, 0);
    EXPECT_EQ(w.frame_blend, 1);
    EXPECT_EQ(w.run_ahead, 4);

    // Patching is still offered and switched on, but without a path it has to be turned off.
    s.rom_patch_path[0] = '\0';
    d.game_running = 1;
    s.linear_filtering = 0;
    s.sharp_scaling = 3;
    init();
    EXPECT_EQ(w.rom_patch_enabled, 0);
    EXPECT_EQ(w.record_replay, 0); // never while the game runs
    EXPECT_EQ(w.sharp_scaling, 1);
}

TEST_F(ModelFixture, HostTextsWithoutTerminatorEndInsideTheirFields) {
    // Fills each field to its last byte, leaving no terminator. Init has to end the text inside
    // the field, which gives a length of size minus one; otherwise strlen would read on into the
    // next field.
    memset(s.gamepad_guid, 'g', sizeof s.gamepad_guid);
    memset(s.player_name, 'p', sizeof s.player_name);
    memset(s.shader, 's', sizeof s.shader);
    memset(s.solar_country, 'c', sizeof s.solar_country);
    init();
    for (const auto &guid : m->settings.gamepad_guid) EXPECT_EQ(strlen(guid), sizeof guid - 1);
    EXPECT_EQ(strlen(m->settings.player_name), sizeof s.player_name - 1);
    EXPECT_EQ(strlen(m->settings.shader), sizeof s.shader - 1);
    EXPECT_EQ(strlen(m->settings.solar_country), sizeof s.solar_country - 1);
}

TEST_F(ModelFixture, ProfileChosenByDisplayName) {
    // Names match without regard to case, and "PlayStation 2" must not be taken for the first
    // PlayStation. bios_required matters only for names that match nothing: XBOX gets the
    // PlayStation profile with it and the SNES one without, and a null name behaves the same way.
    struct Case {
        const char *name;
        int32_t bios_required;
        const LauncherSystemProfile *profile;
        bool start_offered;
    } cases[] = {
        {"playstation", 0, &kSystemProfilePsx, true},
        {"PlayStation 2", 0, &kSystemProfilePs2, false},
        {"Nintendo", 0, &kSystemProfileNes, false},
        {"famicom disk system", 0, &kSystemProfileNes, false},
        {"Sega 32X", 0, &kSystemProfileGenesis, false},
        {"game boy", 0, &kSystemProfileGb, false},
        {"XBOX", 1, &kSystemProfilePsx, true},
        {"XBOX", 0, &kSystemProfileSnes, false},
        {"", 0, &kSystemProfileSnes, false},
        {nullptr, 1, &kSystemProfilePsx, true},
    };
    for (const Case &c : cases) {
        d.console_name = c.name;
        d.bios_required = c.bios_required;
        init();
        EXPECT_EQ(m->profile, c.profile) << (c.name ? c.name : "(null)");
        EXPECT_EQ(m->start_offered != 0, c.start_offered);
        EXPECT_EQ(m->start_count, 0);
        EXPECT_EQ(m->start_selected, -1);
    }
    d.console_name = "XBOX";
    d.bios_required = 0;
    // Pointers to members let one loop try each flag alone. With an unknown name any one of these
    // offers is enough to choose the PlayStation profile.
    int32_t PalvoLauncherCGameDescriptor::*flags[] = {
        &PalvoLauncherCGameDescriptor::offers_input_sources, &PalvoLauncherCGameDescriptor::offers_window_size,
        &PalvoLauncherCGameDescriptor::offers_renderer, &PalvoLauncherCGameDescriptor::offers_supersampling};
    for (auto flag : flags) {
        d.*flag = 1;
        init();
        EXPECT_EQ(m->profile, &kSystemProfilePsx);
        // Cleared again, or the next flag would pass because of this one.
        d.*flag = 0;
    }
}

TEST_F(ModelFixture, PadModesAtStart) {
    d.console_name = "SUPER NINTENDO";
    d.offers_input_sources = 1;
    // While pad modes aren't offered, the fixed mode goes to every player and replaces the 1 saved
    // for the first.
    d.fixed_pad_mode = 2;
    s.pad_mode[0] = 1;
    init();
    for (int mode : m->settings.pad_mode) EXPECT_EQ(mode, 2);

    d.offers_pad_modes = 1; // no profile rows: built-in modes
    int modes[8] = {0, 3, 2, 1, 0, 7, 1, 2};
    memcpy(s.pad_mode, modes, sizeof modes);
    s.source[2] = 1;
    s.source[3] = 1;
    init();
    // Modes 0 and 3 become 1, and 7 is left alone. Source 1 turns the fourth player's 1 into 2,
    // while the third already has 2. The fixed mode is still set but no longer applies.
    int want[8] = {1, 1, 2, 2, 1, 7, 1, 2};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(m->settings.pad_mode[i], want[i]) << i;

    d.console_name = "SEGA GENESIS"; // rows 0 and 1
    init();
    // Only 0 and 1 are valid here, and anything else goes to 0, not to the nearest row: 3, 2 and 7
    // all become 0.
    int want_genesis[8] = {0, 0, 0, 1, 0, 0, 1, 0};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(m->settings.pad_mode[i], want_genesis[i]) << i;

    d.console_name = "PLAYSTATION";
    d.offers_negcon = 1;
    init();
    // With neGcon offered, mode 3 survives for the second player. The other entries end at 1,
    // including the saved 0, 2 and 7.
    int want_psx[8] = {1, 3, 1, 1, 1, 1, 1, 1};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(m->settings.pad_mode[i], want_psx[i]) << i;
}

TEST_F(ModelFixture, DisplayValuesAtStart) {
    // 100 isn't an accepted rate and switches to 0, while 144 further down is kept.
    s.interp_fps = 100;
    s.window_size = 1000;
    d.offers_frame_interp = 1;
    init();
    EXPECT_EQ(m->settings.interp_fps, 0);
    EXPECT_EQ(m->settings.window_size, 1000); // row not offered: kept
    s.interp_fps = 144;
    // Once the row is offered, the saved 1000 is no longer kept and becomes 960.
    d.offers_window_size = 1;
    init();
    EXPECT_EQ(m->settings.interp_fps, 144);
    EXPECT_EQ(m->settings.window_size, 960);

    // Bit v of the mask allows value v, and 0 is the fallback even when its bit is clear. In these
    // rows a refused value drops to the next lower allowed one: mask 2 turns 7 into 1, and mask 4
    // turns 1 into 0. Mask 0 leaves 5 untouched.
    struct Aspect {
        int mask, value, want;
    } aspects[] = {{0, 5, 5}, {6, -1, 0}, {6, 2, 2}, {2, 7, 1}, {4, 1, 0}, {4, 2, 2}, {1, 2, 0}, {2, 1, 1}};
    for (const Aspect &a : aspects) {
        d.aspect_mask = a.mask;
        s.display_aspect = a.value;
        init();
        EXPECT_EQ(m->settings.display_aspect, a.want) << a.mask << "/" << a.value;
    }
    static const char *const aspect_labels[] = {"A", "B", "C"};
    d.aspect_labels = aspect_labels;
    // Mask 2 is still set from the loop and would give 1. The result is 2, the last of three
    // labels, so a label list takes over from the mask.
    d.aspect_count = 3;
    s.display_aspect = 9;
    init();
    EXPECT_EQ(m->settings.display_aspect, 2);

    static const char *const layouts[] = {"Stacked window", "Separate windows"};
    s.display_layout = 5;
    init();
    EXPECT_EQ(m->settings.display_layout, 0); // no layouts
    d.display_layouts = layouts;
    d.display_layout_count = 2;
    init();
    EXPECT_EQ(m->settings.display_layout, 1);
}

TEST_F(ModelFixture, PictureValuesAtStart) {
    // The list has a gap at 3. The saved 3 falls back to the first value, 1, and not to a
    // neighbour.
    static const int32_t res_values[] = {1, 2, 4};
    static const char *const res_labels[] = {"1x", "2x", "4x"};
    static const int32_t tf_values[] = {3, 5};
    d.offers_supersampling = 1;
    d.internal_resolution_labels = res_labels;
    d.internal_resolution_values = res_values;
    d.internal_resolution_count = 3;
    d.offers_screen_kind = 1;
    d.offers_texture_filter = 1;
    d.offers_fmv_filter = 1;
    d.offers_vsync = 1;
    // Values outside the built-in ranges: supersampling rises from 0 to 1, the texture filter and
    // vsync drop to 1, and an FMV filter of 0 becomes 4.
    s.supersampling = 0;
    s.internal_resolution = 3;
    s.screen_kind = 6;
    s.texture_filter = 8;
    s.fmv_filter = 0;
    s.vsync = 4;
    init();
    EXPECT_EQ(m->settings.supersampling, 1);
    EXPECT_EQ(m->settings.internal_resolution, 1);
    EXPECT_EQ(m->settings.screen_kind, 3); // built-in kinds 0..3
    EXPECT_EQ(m->settings.texture_filter, 1);
    EXPECT_EQ(m->settings.fmv_filter, 4);
    EXPECT_EQ(m->settings.vsync, 1);

    // Screen kind 6 and vsync 4 are still set from the first half. They were cut to 3 and 1 there,
    // and are accepted now that the profile and the vsync modes allow them.
    d.console_name = "GAME BOY"; // seven screen kinds
    d.offers_vsync_modes = 1;
    d.texture_filter_labels = res_labels;
    // With a host list, the unknown filter 8 becomes the list's first value, 3, where the built-in
    // choices gave 1.
    d.texture_filter_values = tf_values;
    d.texture_filter_count = 2;
    s.supersampling = 9;
    s.internal_resolution = 4;
    s.texture_filter = 8;
    s.fmv_filter = 3;
    init();
    EXPECT_EQ(m->settings.supersampling, 4);
    EXPECT_EQ(m->settings.internal_resolution, 4);
    EXPECT_EQ(m->settings.screen_kind, 6);
    EXPECT_EQ(m->settings.texture_filter, 3);
    EXPECT_EQ(m->settings.fmv_filter, 3);
    EXPECT_EQ(m->settings.vsync, 4);
}

TEST_F(ModelFixture, InputValuesAtStart) {
    static const char *const languages[] = {"English", "French"};
    d.languages = languages;
    d.language_count = 2;
    d.coarse_deadzone = 1;
    d.offers_mouse_seat = 1;
    d.offers_gyro = 1;
    d.console_name = "SEGA GENESIS";
    s.language = 4;
    // With the coarse setting the first player's deadzone becomes 50 and also replaces the second
    // player's 3. Further down, 23 gives 20 for both.
    s.deadzone[0] = 57;
    s.deadzone[1] = 3;
    s.mouse_sensitivity = 0;
    // A negative gyro value counts as unset and becomes 1.0, while the small positive 0.1 used
    // later is only raised to the minimum of 0.25.
    s.gyro_sensitivity = -2;
    s.ws_cells = 0;
    init();
    const PalvoLauncherCSettings &w = m->settings;
    EXPECT_EQ(w.language, 1);
    EXPECT_EQ(w.deadzone[0], 50);
    EXPECT_EQ(w.deadzone[1], 50);
    // The source, the mouse switches and the binds were all zero in the settings, so the values
    // checked from here on are filled in by init.
    EXPECT_EQ(w.source[0], 1);
    EXPECT_EQ(w.keyboard_mouse, 1);
    EXPECT_FLOAT_EQ(w.mouse_sensitivity, 0.06f);
    EXPECT_EQ(w.mouse_invert_y, 1);
    EXPECT_EQ(w.mouse_binds[0], 0);
    EXPECT_EQ(w.mouse_binds[1], 2);
    EXPECT_EQ(w.mouse_binds[2], -1);
    EXPECT_FLOAT_EQ(w.gyro_sensitivity, 1.0f);
    EXPECT_EQ(w.ws_cells, 8);

    s.deadzone[0] = 23;
    // 0.9 is above the upper limit and becomes 0.5; the 0 used before became 0.06.
    s.mouse_sensitivity = 0.9f;
    s.gyro_sensitivity = 0.1f;
    s.ws_cells = 40;
    init();
    EXPECT_EQ(w.deadzone[0], 20);
    EXPECT_EQ(w.deadzone[1], 20);
    EXPECT_FLOAT_EQ(w.mouse_sensitivity, 0.5f);
    EXPECT_FLOAT_EQ(w.gyro_sensitivity, 0.25f);
    EXPECT_EQ(w.ws_cells, 16);
}

TEST_F(ModelFixture, RendererReconciledAtStart) {
    static const char *const ids[] = {"auto", "soft", "gl43"};
    static const char *const labels[] = {"Automatic", "Software", "OpenGL 4.3"};
    d.offers_renderer = 1;
    d.renderer_ids = ids;
    d.renderer_labels = labels;
    d.renderer_count = 3;
    // The id outranks the index: "gl43" is found at position 2 although the saved index says 0.
    strcpy(s.renderer_id, "gl43");
    s.renderer_index = 0;
    init();
    EXPECT_EQ(m->settings.renderer_index, 2);
    // An unknown id falls back to the first entry even though index 2 would be valid, and the
    // stored id is rewritten to match.
    strcpy(s.renderer_id, "vulkan");
    s.renderer_index = 2;
    init();
    EXPECT_EQ(m->settings.renderer_index, 0);
    EXPECT_STREQ(m->settings.renderer_id, "auto");

    // Without ids the index decides alone, and the "vulkan" still in the settings is ignored. 7 is
    // cut to the last label, 2, and 1 is kept.
    d.renderer_ids = nullptr; // labels only
    s.renderer_index = 7;
    init();
    EXPECT_EQ(m->settings.renderer_index, 2);
    s.renderer_index = 1;
    init();
    EXPECT_EQ(m->settings.renderer_index, 1);

    d.renderer_labels = nullptr; // two built-in choices
    s.renderer_index = 5;
    init();
    EXPECT_EQ(m->settings.renderer_index, 1);

    // When the row isn't offered, the saved index passes through unchecked.
    d.offers_renderer = 0;
    s.renderer_index = 5;
    init();
    EXPECT_EQ(m->settings.renderer_index, 5);
}

TEST_F(ModelFixture, UserDirFromSettingsPath) {
    d.settings_path = "/home/ada/games/config.ini";
    init();
    // The trailing separator is kept, so a file name can be appended directly.
    EXPECT_STREQ(launcher_model_user_dir(m.get()), "/home/ada/games/");
    // A backslash counts as a separator as well.
    d.settings_path = "C:\\games\\config.ini";
    init();
    EXPECT_STREQ(m->user_dir, "C:\\games\\");
    d.settings_path = "";
    init();
    EXPECT_STREQ(m->user_dir, "");
    // A bare file name has no directory part, so one is found another way. It depends on where the
    // test runs, which is why only its ending is checked.
    d.settings_path = "config.ini";
    init();
    std::string dir = m->user_dir;
    // ASSERT and not EXPECT, because calling back() on an empty string is undefined.
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), '/');
    // A directory that doesn't fit the field gives an empty text. Cutting it short would name a
    // different directory.
    std::string too_long(600, 'a');
    too_long += "/config.ini";
    d.settings_path = too_long.c_str();
    init();
    EXPECT_STREQ(m->user_dir, "");
}

TEST_F(ModelFixture, BindingTextsStartFromDefaults) {
    init();
    // Only the first player starts with keys; the second player's slots read "(unbound)".
    EXPECT_STREQ(m->bind_key_text[0][0], "Up");
    EXPECT_STREQ(m->bind_key_text[0][11], "RShift");
    EXPECT_STREQ(m->bind_key_text[1][0], "(unbound)");
    EXPECT_STREQ(m->bind_pad_text[0][3], "(unbound)");
    EXPECT_STREQ(m->bind_key_alt_text[7][11], "(unbound)");
    EXPECT_STREQ(m->bind_pad_alt_text[0][11], "(unbound)");
    // An empty text marks a slot that isn't a button on this profile, unlike "(unbound)", which
    // marks a button without a binding.
    EXPECT_STREQ(m->bind_key_text[0][12], ""); // beyond the profile's twelve buttons
    EXPECT_STREQ(m->hotkey_text[0], "");

    d.console_name = "PLAYSTATION"; // 24 buttons
    init();
    EXPECT_STREQ(m->bind_key_text[0][12], "(unbound)");
    EXPECT_STREQ(m->bind_key_text[0][23], "(unbound)");
}

TEST_F(ModelFixture, RestoreDefaultsKeepsRecordReplay) {
    launcher_model_init(m.get(), &s, &d, "");
    launcher_model_request_restore_defaults(m.get());
    EXPECT_EQ(m->restore_defaults_open, 0); // no host defaults
    EXPECT_EQ(launcher_model_can_restore_defaults(m.get()), 0);

    PalvoLauncherCSettings defaults;
    memset(&defaults, 0, sizeof defaults);
    defaults.volume = 100;
    // 75 and 9 are values init wouldn't accept. Restoring puts the host's defaults through the
    // same rules, so they arrive as 50 and 4.
    defaults.rewind_depth = 75;
    defaults.rewind_interval = 30;
    defaults.run_ahead = 9;
    defaults.record_replay = 0;
    d.defaults = &defaults;
    d.offers_record_replay = 1;
    // The saved choice is 1 and the default 0, so the 1 found after restoring shows that this
    // setting is left out of the reset.
    s.record_replay = 1;
    s.volume = 20;
    init();
    EXPECT_EQ(launcher_model_can_restore_defaults(m.get()), 1);
    launcher_model_request_restore_defaults(m.get());
    EXPECT_EQ(m->restore_defaults_open, 1);
    launcher_model_cancel_restore_defaults(m.get());
    EXPECT_EQ(m->restore_defaults_open, 0);
    // Cancelling closed the question, so it is opened again to show that restoring closes it too.
    launcher_model_request_restore_defaults(m.get());
    launcher_model_restore_defaults(m.get());
    EXPECT_EQ(m->restore_defaults_open, 0);
    EXPECT_EQ(m->settings.volume, 100);
    EXPECT_EQ(m->settings.record_replay, 1);
    EXPECT_EQ(m->settings.rewind_depth, 50);
    EXPECT_EQ(m->settings.rewind_interval, 30);
    EXPECT_EQ(m->settings.run_ahead, 4);
}

TEST_F(ModelFixture, OpenConfigClampsPlayer) {
    init();
    // Players are indexed 0 to 7, so 12 is cut to 7 and -4 is raised to 0.
    launcher_model_open_config(m.get(), 12);
    EXPECT_EQ(m->view, 2);
    EXPECT_EQ(m->config_player, 7);
    launcher_model_open_config(m.get(), -4);
    EXPECT_EQ(m->config_player, 0);
}

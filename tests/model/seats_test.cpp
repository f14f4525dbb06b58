// Player seats: sources, pads, the paired PlayStation mouse, pad modes,
// counts, tabs and labels.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/launcher_model.h"
#include "model/model_offers.h"
#include "model/model_seats.h"
#include "model/model_tabs.h"

namespace {

// A zeroed model of a console with the given host player count; the flags
// a test needs are set on it directly.
std::unique_ptr<LauncherModel> seat_model(const LauncherSystemProfile *profile, int players = 2) {
    // make_unique value-initialises the model, and launcher_model_init is not called. No host
    // offer is therefore on, and counts such as card_slot_count are 0, until a test sets them.
    auto m = std::make_unique<LauncherModel>();
    m->profile = profile;
    m->max_players = players;
    return m;
}

// A copy of what describes one seat, gathered from the settings and from the model's own arrays.
// The texts are strings, so seats compare by content and a copy stays valid when the model
// changes.
struct Seat {
    int source, pad_instance, pad_number;
    std::string name, guid;
};

Seat seat(const LauncherModel &m, int i) {
    return {m.settings.source[i], m.pad_instance[i], m.settings.pad_number[i], m.pad_name[i],
            m.settings.gamepad_guid[i]};
}

// Each field has its own EXPECT, so one wrong seat reports all its differences at once. Failures
// point to this function and not to the calling line, which is why the seat number is added to the
// message.
void expect_seat(const LauncherModel &m, int i, const Seat &want) {
    const Seat got = seat(m, i);
    EXPECT_EQ(got.source, want.source) << "seat " << i;
    EXPECT_EQ(got.pad_instance, want.pad_instance) << "seat " << i;
    EXPECT_EQ(got.pad_number, want.pad_number) << "seat " << i;
    EXPECT_EQ(got.name, want.name) << "seat " << i;
    EXPECT_EQ(got.guid, want.guid) << "seat " << i;
}

// An empty seat has no source and also no trace of a former pad.
const Seat kNone = {0, 0, 0, "", ""};

TEST(Seats, SourceKindsStoredAndPadFields) {
    auto m = seat_model(&kSystemProfilePsx);
    m->offers_mouse_source = 1;
    struct Case {
        // Kinds outside the range, and kinds the host does not offer, are stored as 0. The mouse
        // is offered here, so 3 is kept, while 4 falls back to no source.
        int kind;
        int stored;
    } cases[] = {{-3, 0}, {0, 0}, {1, 1}, {3, 3}, {4, 0} /* no GunCon offered */, {9, 0}};
    for (const Case &c : cases) {
        // The seat gets a pad first, so anything left of it would show. The second call still
        // passes pad details along with a kind that is no pad, and these must be ignored.
        launcher_model_set_source(m.get(), 2, LAUNCHER_SRC_GAMEPAD, 4, "Pad", "g");
        launcher_model_set_source(m.get(), 2, c.kind, 4, "Pad", "g");
        expect_seat(*m, 2, {c.stored, 0, 0, "", ""});
    }
    m->offers_guncon = 1;
    // The same 9 that gave an empty seat in the loop now gives the GunCon, because the host offers
    // it.
    launcher_model_set_source(m.get(), 2, 9, 0, nullptr, nullptr);
    EXPECT_EQ(m->settings.source[2], LAUNCHER_SRC_GUNCON);

    // The pointer kinds exist only on the PlayStation.
    auto snes = seat_model(&kSystemProfileSnes);
    snes->offers_mouse_source = snes->offers_guncon = 1;
    launcher_model_set_source(snes.get(), 0, LAUNCHER_SRC_PS1_MOUSE, 0, nullptr, nullptr);
    EXPECT_EQ(snes->settings.source[0], LAUNCHER_SRC_NONE);

    // Absent texts, long texts, a seat out of range.
    launcher_model_set_source(m.get(), 12, LAUNCHER_SRC_GAMEPAD, 7, nullptr, nullptr);
    // Seat 12 is taken as the last seat, 7. The pad number is the instance plus one, so 7 becomes
    // 8, and a missing name is shown as "Gamepad".
    expect_seat(*m, 7, {2, 7, 8, "Gamepad", ""});
    const std::string long_name(100, 'n'), long_guid(60, 'g');
    launcher_model_set_source(m.get(), -1, LAUNCHER_SRC_GAMEPAD, 1, long_name.c_str(), long_guid.c_str());
    // Seat -1 is taken as seat 0. Of the 100-letter name 63 letters are kept and of the 60-letter
    // GUID 39, each with a terminator behind.
    expect_seat(*m, 0, {2, 1, 2, std::string(63, 'n'), std::string(39, 'g')});
    // The seat's own texts given back to it.
    launcher_model_set_source(m.get(), 0, LAUNCHER_SRC_GAMEPAD, 1, m->pad_name[0], m->settings.gamepad_guid[0]);
    // The arguments in this call pointed into the very fields being written. Emptying the seat
    // before copying them would lose the texts, so they must come out unchanged.
    expect_seat(*m, 0, {2, 1, 2, std::string(63, 'n'), std::string(39, 'g')});
}

TEST(Seats, OnePadOnePlayerOnlyOnTheSuperNintendo) {
    // Pad 5 goes to seats 0, 1 and finally 2. On the Super Nintendo each step takes it from the
    // seat before, so only seat 2 has it at the end. On the Genesis all three keep it. Seat 3 has
    // a different pad and must not be affected on either console.
    for (const LauncherSystemProfile *p : {&kSystemProfileSnes, &kSystemProfileGenesis}) {
        auto m = seat_model(p, 4);
        launcher_model_set_source(m.get(), 0, LAUNCHER_SRC_GAMEPAD, 5, "Pad", "g5");
        launcher_model_set_source(m.get(), 1, LAUNCHER_SRC_GAMEPAD, 5, "Pad", "g5");
        launcher_model_set_source(m.get(), 3, LAUNCHER_SRC_GAMEPAD, 6, "Other", "g6");
        launcher_model_set_source(m.get(), 2, LAUNCHER_SRC_GAMEPAD, 5, "Pad", "g5");
        const bool snes = p == &kSystemProfileSnes;
        for (int i : {0, 1}) expect_seat(*m, i, snes ? kNone : Seat{2, 5, 6, "Pad", "g5"});
        expect_seat(*m, 2, {2, 5, 6, "Pad", "g5"});
        expect_seat(*m, 3, {2, 6, 7, "Other", "g6"});

        // Player 1's own assignment follows the same rule.
        launcher_model_set_primary_source(m.get(), LAUNCHER_SRC_GAMEPAD, 6, "Other", "g6");
        expect_seat(*m, 3, snes ? kNone : Seat{2, 6, 7, "Other", "g6"});
        expect_seat(*m, 0, {2, 6, 7, "Other", "g6"});
    }
}

// A one-player PlayStation game pairs the mouse on one port with a pad on the other.
TEST(Seats, PairedMouseOnAOnePlayerPlayStationGame) {
    auto m = seat_model(&kSystemProfilePsx, 1);
    m->offers_mouse_source = 1;
    EXPECT_EQ(launcher_model_mouse_pair_available(m.get()), 1);
    EXPECT_EQ(launcher_model_visible_player_count(m.get()), 1);
    // A single player needs no tabs. Both this and the visible count change below as soon as the
    // mouse is paired.
    EXPECT_EQ(launcher_model_player_tabs(m.get()), 0);
    launcher_model_set_primary_source(m.get(), LAUNCHER_SRC_GAMEPAD, 3, "Pad", "g3");

    // The mouse takes player 1's seat, and the pad that was there moves to seat 1 with its
    // instance, number, name and GUID, so the player does not lose it.
    launcher_model_set_primary_source(m.get(), LAUNCHER_SRC_PS1_MOUSE, 0, nullptr, nullptr);
    expect_seat(*m, 0, {3, 0, 0, "", ""});
    expect_seat(*m, 1, {2, 3, 4, "Pad", "g3"});
    // Ports count from 1 and seats from 0. The mouse on port 1 is in seat 0, and the pad's seat is
    // index 1.
    EXPECT_EQ(launcher_model_mouse_pair_port(m.get()), 1);
    EXPECT_EQ(launcher_model_mouse_pair_pad_seat(m.get()), 1);
    // The game still has one player, but both ports are now in use, so both seats are shown and
    // get tabs.
    EXPECT_EQ(launcher_model_visible_player_count(m.get()), 2);
    EXPECT_EQ(launcher_model_player_tabs(m.get()), 2);

    // Choosing the mouse again must do nothing. Moving player 1's source across once more would
    // put the mouse in seat 1 and wipe out the pad.
    launcher_model_set_primary_source(m.get(), LAUNCHER_SRC_PS1_MOUSE, 0, nullptr, nullptr);
    expect_seat(*m, 0, {3, 0, 0, "", ""});
    expect_seat(*m, 1, {2, 3, 4, "Pad", "g3"});

    // The mouse moves to port 2 and back by swapping the seats.
    launcher_model_set_mouse_pair_port(m.get(), 2);
    expect_seat(*m, 0, {2, 3, 4, "Pad", "g3"});
    EXPECT_EQ(launcher_model_mouse_pair_port(m.get()), 2);
    EXPECT_EQ(launcher_model_mouse_pair_pad_seat(m.get()), 0);
    // With the mouse on port 2, asking for it on player 1 changes nothing;
    // any other choice drops the mouse.
    launcher_model_set_primary_source(m.get(), LAUNCHER_SRC_PS1_MOUSE, 0, nullptr, nullptr);
    EXPECT_EQ(m->settings.source[1], LAUNCHER_SRC_PS1_MOUSE);
    launcher_model_set_primary_source(m.get(), LAUNCHER_SRC_KEYBOARD, 0, nullptr, nullptr);
    // Seat 0 held the pad and seat 1 the mouse. The keyboard replaces the pad, and the mouse is
    // removed with nothing put in its place.
    expect_seat(*m, 0, {1, 0, 0, "", ""});
    expect_seat(*m, 1, kNone);

    // The keyboard moves to seat 1, as the pad did earlier. The mouse is then already on port 1,
    // so the next call must not swap. A swap would put the mouse in seat 1, and choosing the
    // keyboard would then leave that seat empty.
    launcher_model_set_primary_source(m.get(), LAUNCHER_SRC_PS1_MOUSE, 0, nullptr, nullptr);
    launcher_model_set_mouse_pair_port(m.get(), 1);
    launcher_model_set_primary_source(m.get(), LAUNCHER_SRC_KEYBOARD, 0, nullptr, nullptr);
    expect_seat(*m, 0, {1, 0, 0, "", ""});
    expect_seat(*m, 1, {1, 0, 0, "", ""}); // the keyboard moved to port 2 and stays

    // A pad given to player 1 that seat 2 holds leaves seat 2.
    launcher_model_set_source(m.get(), 1, LAUNCHER_SRC_GAMEPAD, 3, "Pad", "g3");
    // The instance changes from 3 to 8 but the GUID is the same, so the pad is recognised by its
    // GUID. A comparison of instances alone would leave it in both seats.
    launcher_model_set_primary_source(m.get(), LAUNCHER_SRC_GAMEPAD, 8, "Same", "g3");
    expect_seat(*m, 0, {2, 8, 9, "Same", "g3"});
    expect_seat(*m, 1, kNone);
}

TEST(Seats, PrimaryPointerKindsByHostOffer) {
    // A row names the profile, the player count, the two host offers, the kind asked for and the
    // kind stored. A pointer kind that is not available empties the seat; it is never exchanged
    // for the other one, as the second row shows with only the GunCon offered.
    struct Case {
        const LauncherSystemProfile *profile;
        int players, mouse, guncon, kind, stored;
    } cases[] = {
        {&kSystemProfilePsx, 2, 0, 1, LAUNCHER_SRC_GUNCON, LAUNCHER_SRC_GUNCON},
        {&kSystemProfilePsx, 2, 0, 1, LAUNCHER_SRC_PS1_MOUSE, LAUNCHER_SRC_NONE},
        {&kSystemProfilePsx, 2, 0, 0, LAUNCHER_SRC_GUNCON, LAUNCHER_SRC_NONE},
        {&kSystemProfilePsx, 2, 1, 0, LAUNCHER_SRC_PS1_MOUSE, LAUNCHER_SRC_PS1_MOUSE},
        {&kSystemProfilePsx, 2, 1, 0, LAUNCHER_SRC_GUNCON, LAUNCHER_SRC_NONE},
        {&kSystemProfilePsx, 2, 1, 1, LAUNCHER_SRC_GUNCON, LAUNCHER_SRC_GUNCON},
        {&kSystemProfileSnes, 2, 1, 1, LAUNCHER_SRC_PS1_MOUSE, LAUNCHER_SRC_NONE},
        {&kSystemProfileSnes, 2, 1, 1, LAUNCHER_SRC_GUNCON, LAUNCHER_SRC_NONE},
        {&kSystemProfilePsx, 1, 1, 1, LAUNCHER_SRC_GUNCON, LAUNCHER_SRC_GUNCON},
    };
    for (const Case &c : cases) {
        auto m = seat_model(c.profile, c.players);
        m->offers_mouse_source = uint8_t(c.mouse);
        m->offers_guncon = uint8_t(c.guncon);
        // Starting from a pad shows that a refused kind does not simply leave the old source in
        // place. The pad's instance and GUID must be gone in every row, although the call passes
        // them again.
        launcher_model_set_source(m.get(), 0, LAUNCHER_SRC_GAMEPAD, 2, "Pad", "g");
        launcher_model_set_primary_source(m.get(), c.kind, 2, "Pad", "g");
        EXPECT_EQ(m->settings.source[0], c.stored) << c.profile->id << " kind " << c.kind << " mouse " << c.mouse;
        EXPECT_EQ(m->pad_instance[0], 0);
        EXPECT_STREQ(m->settings.gamepad_guid[0], "");
    }
}

TEST(Seats, CyclingSkipsPointerKindsNotOffered) {
    auto m = seat_model(&kSystemProfilePsx);
    int seen[6] = {};
    for (int i = 0; i < 6; ++i) {
        launcher_model_cycle_player_src(m.get(), 1);
        seen[i] = m->settings.source[1];
    }
    // The order is none, keyboard, gamepad and round again. Six steps cover two full turns, so the
    // return to none is seen twice.
    EXPECT_EQ(std::vector<int>(seen, seen + 6), (std::vector<int>{1, 2, 0, 1, 2, 0}));
    m->offers_guncon = 1;
    // With only the GunCon offered, the step from gamepad passes over the mouse and goes from 2 to
    // 4. Once the mouse is offered too, the same step stops at 3.
    m->settings.source[1] = LAUNCHER_SRC_GAMEPAD;
    launcher_model_cycle_player_src(m.get(), 1);
    EXPECT_EQ(m->settings.source[1], LAUNCHER_SRC_GUNCON);
    m->offers_mouse_source = 1;
    m->settings.source[1] = LAUNCHER_SRC_GAMEPAD;
    launcher_model_cycle_player_src(m.get(), 1);
    EXPECT_EQ(m->settings.source[1], LAUNCHER_SRC_PS1_MOUSE);
}

TEST(Seats, PadModes) {
    // A row holds the mode before the call, the mode asked for and the one stored. Mode 3 is
    // refused, not clamped: on the Super Nintendo it leaves the earlier 1, while 7 becomes 2. A
    // mode missing from a table is refused in the same way, so 2 on the PlayStation leaves 1.
    struct Case {
        const LauncherSystemProfile *profile;
        int negcon, source, mode_before, mode, stored;
    } cases[] = {
        // No mode table: keyboards take D-Pad only, pads 1..2 clamped.
        {&kSystemProfileSnes, 0, LAUNCHER_SRC_KEYBOARD, 2, 1, 2},
        {&kSystemProfileSnes, 0, LAUNCHER_SRC_KEYBOARD, 1, 2, 2},
        {&kSystemProfileSnes, 0, LAUNCHER_SRC_GAMEPAD, 2, 0, 1},
        {&kSystemProfileSnes, 0, LAUNCHER_SRC_GAMEPAD, 1, 7, 2},
        {&kSystemProfileSnes, 1, LAUNCHER_SRC_GAMEPAD, 1, 3, 1}, // neGcon only on the PlayStation
        // The PlayStation's table has "Auto" (1); neGcon when offered.
        {&kSystemProfilePsx, 1, LAUNCHER_SRC_GAMEPAD, 1, 3, 3},
        {&kSystemProfilePsx, 0, LAUNCHER_SRC_GAMEPAD, 1, 3, 1},
        {&kSystemProfilePsx, 0, LAUNCHER_SRC_GAMEPAD, 3, 1, 1},
        {&kSystemProfilePsx, 0, LAUNCHER_SRC_GAMEPAD, 1, 2, 1},
        // A table decides alone, keyboard or not.
        {&kSystemProfileGenesis, 0, LAUNCHER_SRC_KEYBOARD, 0, 1, 1},
        {&kSystemProfileGenesis, 0, LAUNCHER_SRC_KEYBOARD, 1, 2, 1},
    };
    for (const Case &c : cases) {
        auto m = seat_model(c.profile);
        // Both offers are switched on for the table. The check after the loop sets only the input
        // sources, and there the same setter has to leave the mode at 0.
        m->offers_input_sources = m->offers_pad_modes = 1;
        m->offers_negcon = uint8_t(c.negcon);
        m->settings.source[3] = c.source;
        m->settings.pad_mode[3] = c.mode_before;
        launcher_model_set_pad_mode(m.get(), 3, c.mode);
        EXPECT_EQ(m->settings.pad_mode[3], c.stored) << c.profile->id << " mode " << c.mode;
    }
    auto off = seat_model(&kSystemProfileSnes);
    off->offers_input_sources = 1;
    launcher_model_set_pad_mode(off.get(), 0, 2);
    EXPECT_EQ(off->settings.pad_mode[0], 0) << "pad modes not offered";
}

TEST(Seats, PadModeDefaultOnSourceChange) {
    auto m = seat_model(&kSystemProfileSnes);
    m->offers_input_sources = m->offers_pad_modes = 1;
    launcher_model_set_source(m.get(), 0, LAUNCHER_SRC_KEYBOARD, 0, nullptr, nullptr);
    // Without a mode table a change of source also picks the mode: 2 for a keyboard, which takes
    // D-Pad only, and 1 for a gamepad. Emptying the seat keeps the last mode.
    EXPECT_EQ(m->settings.pad_mode[0], 2);
    launcher_model_set_source(m.get(), 0, LAUNCHER_SRC_GAMEPAD, 1, nullptr, nullptr);
    EXPECT_EQ(m->settings.pad_mode[0], 1);
    launcher_model_set_source(m.get(), 0, LAUNCHER_SRC_NONE, 0, nullptr, nullptr);
    EXPECT_EQ(m->settings.pad_mode[0], 1);
    // The mode is written directly, because this model does not offer neGcon and the setter would
    // refuse 3. A switch to the keyboard would otherwise give 2.
    m->settings.pad_mode[0] = 3;
    launcher_model_set_source(m.get(), 0, LAUNCHER_SRC_KEYBOARD, 0, nullptr, nullptr);
    EXPECT_EQ(m->settings.pad_mode[0], 3) << "a neGcon seat keeps its mode";
    // A profile with a mode table keeps the seat's mode.
    auto psx = seat_model(&kSystemProfilePsx);
    psx->offers_input_sources = psx->offers_pad_modes = 1;
    psx->settings.pad_mode[0] = 1;
    launcher_model_set_source(psx.get(), 0, LAUNCHER_SRC_KEYBOARD, 0, nullptr, nullptr);
    // On the Super Nintendo the same change would have turned 1 into 2. Here 1 is an entry of the
    // profile's own table and must survive.
    EXPECT_EQ(psx->settings.pad_mode[0], 1);
}

TEST(Seats, ActiveButtonCountFollowsThePadMode) {
    // Without a model there is no profile to ask, so a fixed count is returned.
    EXPECT_EQ(launcher_model_active_button_count(nullptr, 0), 12);
    auto genesis = seat_model(&kSystemProfileGenesis);
    // The Genesis table has its own button count for each mode: 8 for mode 0 and 12 for mode 1.
    // Mode 5 is written past the setter to reach the case without a row.
    genesis->settings.pad_mode[1] = 0;
    EXPECT_EQ(launcher_model_active_button_count(genesis.get(), 1), 8);
    genesis->settings.pad_mode[1] = 1;
    EXPECT_EQ(launcher_model_active_button_count(genesis.get(), 1), 12);
    genesis->settings.pad_mode[1] = 5;
    EXPECT_EQ(launcher_model_active_button_count(genesis.get(), 1), 12) << "no row: the profile's count";
    auto psx = seat_model(&kSystemProfilePsx);
    // Seat 9 lies past the last seat, yet the call must still answer with a PlayStation count and
    // not read outside the arrays.
    EXPECT_EQ(launcher_model_active_button_count(psx.get(), 9), 24);
}

TEST(Seats, CountsAndTabs) {
    // Visible seats and tabs are separate results. Eight PlayStation players without a multitap
    // show only 2 seats, and five with one show 5. One player gets no tabs, and hiding the tabs
    // leaves the 4 seats visible.
    struct Case {
        const LauncherSystemProfile *profile;
        int players, multitap, hide_tabs, visible, tabs;
    } cases[] = {
        {&kSystemProfileSnes, 1, 0, 0, 1, 0}, {&kSystemProfileSnes, 2, 0, 0, 2, 2},
        {&kSystemProfileSnes, 8, 0, 0, 8, 8}, {&kSystemProfilePsx, 8, 0, 0, 2, 2},
        {&kSystemProfilePsx, 5, 1, 0, 5, 5},  {&kSystemProfileSnes, 4, 0, 1, 4, 0},
    };
    for (const Case &c : cases) {
        auto m = seat_model(c.profile, c.players);
        m->settings.multitap = c.multitap;
        m->hide_player_tabs = uint8_t(c.hide_tabs);
        EXPECT_EQ(launcher_model_visible_player_count(m.get()), c.visible) << c.profile->id << " " << c.players;
        EXPECT_EQ(launcher_model_player_tabs(m.get()), c.tabs) << c.profile->id << " " << c.players;
    }
    auto m = seat_model(&kSystemProfileSnes, 4);
    // The limit is applied in two places. Storing cuts 11 to the last seat, 7, and reading cuts
    // that to the last of four tabs, 3. Reading does not change the stored value, as the final
    // check shows.
    for (auto [set, shown] : {std::pair{-2, 0}, {2, 2}, {6, 3}, {11, 3}}) {
        launcher_model_set_player_tab(m.get(), set);
        EXPECT_EQ(launcher_model_player_tab(m.get()), shown) << set;
    }
    EXPECT_EQ(m->player_tab, 7);
}

TEST(Seats, CardTabs) {
    auto psx = seat_model(&kSystemProfilePsx);
    // A slot count of 0 in the zeroed model stands for no limit, so the PlayStation shows its two
    // cards. Setting it to 1 removes the second tab.
    EXPECT_EQ(launcher_model_card_tabs(psx.get()), 2);
    psx->card_slot_count = 1;
    EXPECT_EQ(launcher_model_card_tabs(psx.get()), 1);
    // The 5 is stored as 1, the higher of the two slots, even though the host allows one card.
    // Reading then gives 0, the only tab there is.
    launcher_model_set_card_tab(psx.get(), 5);
    EXPECT_EQ(psx->card_tab, 1);
    EXPECT_EQ(launcher_model_card_tab(psx.get()), 0);
    launcher_model_set_card_tab(psx.get(), -3);
    EXPECT_EQ(psx->card_tab, 0);
    // This profile has no card tabs at all. A tab left over in the field must not be reported, so
    // the answer falls back to 0.
    auto nds = seat_model(&kSystemProfileNds);
    nds->card_tab = 1;
    EXPECT_EQ(launcher_model_card_tabs(nds.get()), 0);
    EXPECT_EQ(launcher_model_card_tab(nds.get()), 0);
}

TEST(Seats, MultitapOffSendsTheControllerViewToPlayerTwo) {
    auto m = seat_model(&kSystemProfilePsx, 5);
    launcher_model_toggle_multitap(m.get());
    EXPECT_EQ(launcher_model_multitap_enabled(m.get()), 1);
    // Index 3 is the fourth player, whose seat disappears with the multitap. The view has to move
    // to index 1, the last seat still shown, or it would go on configuring a hidden player.
    m->config_player = 3;
    launcher_model_toggle_multitap(m.get());
    EXPECT_EQ(m->settings.multitap, 0);
    EXPECT_EQ(m->config_player, 1);
    // The multitap was just switched off, and the analog option toggles all the same, so the two
    // are kept separately.
    launcher_model_toggle_multitap_analog(m.get());
    EXPECT_EQ(launcher_model_multitap_analog_enabled(m.get()), 1);
    // Two players: no multitap to switch.
    auto two = seat_model(&kSystemProfilePsx, 2);
    launcher_model_toggle_multitap(two.get());
    launcher_model_toggle_multitap_analog(two.get());
    EXPECT_EQ(two->settings.multitap + two->settings.multitap_analog, 0);
}

TEST(Seats, MouseGyroStylusAndDeadzoneOptions) {
    auto m = seat_model(&kSystemProfileNds);
    m->offers_mouse_seat = 1;
    // Seat 0 starts with a pad so that the switch to the mouse has something to replace. The mouse
    // is used together with the keyboard, which is why the source becomes 1 and the pad's details
    // are cleared.
    launcher_model_set_source(m.get(), 0, LAUNCHER_SRC_GAMEPAD, 2, "Pad", "g");
    launcher_model_set_mouse_source(m.get(), 1);
    expect_seat(*m, 0, {1, 0, 0, "", ""});
    EXPECT_STREQ(launcher_model_player_src_label(m.get(), 0), "Keyboard + Mouse");
    EXPECT_STREQ(launcher_model_player_src_label(m.get(), 1), "None");

    // Values are brought into range, not refused: 3.0 falls to the upper limit of 0.5, and further
    // down a gyro value of 0.1 rises to 0.25.
    launcher_model_set_mouse_sensitivity(m.get(), 3.0f);
    EXPECT_FLOAT_EQ(m->settings.mouse_sensitivity, 0.5f);
    // NaN compares false with both limits, so plain range checks would let it through into the
    // settings. It has to be caught separately.
    launcher_model_set_mouse_sensitivity(m.get(), std::nanf(""));
    EXPECT_FLOAT_EQ(m->settings.mouse_sensitivity, 0.5f) << "NaN leaves the value";
    launcher_model_set_gyro_sensitivity(m.get(), 9.0f);
    EXPECT_FLOAT_EQ(m->settings.gyro_sensitivity, 0.0f) << "gyro not offered";
    m->offers_gyro = 1;
    launcher_model_set_gyro_sensitivity(m.get(), 0.1f);
    EXPECT_FLOAT_EQ(m->settings.gyro_sensitivity, 0.25f);

    // Any negative bind is stored as -1, so -7 does not survive as a value of its own.
    launcher_model_set_mouse_bind(m.get(), 2, -7);
    launcher_model_set_mouse_bind(m.get(), 3, 4);
    launcher_model_set_mouse_bind(m.get(), 0, 5);
    EXPECT_EQ(m->settings.mouse_binds[0], 5);
    EXPECT_EQ(m->settings.mouse_binds[2], -1);

    launcher_model_toggle_virtual_stylus(m.get());
    EXPECT_EQ(m->settings.virtual_stylus, 0) << "not offered";
    m->offers_virtual_stylus = 1;
    // A stored 0 counts as on once the stylus is offered. The first toggle therefore switches it
    // off and stores -1, and the second stores an explicit 1.
    launcher_model_toggle_virtual_stylus(m.get());
    EXPECT_EQ(m->settings.virtual_stylus, -1);
    EXPECT_EQ(launcher_model_virtual_stylus_enabled(m.get()), 0);
    launcher_model_toggle_virtual_stylus(m.get());
    EXPECT_EQ(m->settings.virtual_stylus, 1);

    // Both arguments are limited: seat 9 becomes 7 and 130 becomes 100. The huge negative step
    // that follows must stop at 0 and not leave a negative deadzone.
    launcher_model_set_deadzone(m.get(), 9, 130);
    EXPECT_EQ(m->settings.deadzone[7], 100);
    launcher_model_deadzone_delta(m.get(), 7, -2147483647);
    EXPECT_EQ(m->settings.deadzone[7], 0);
}

TEST(Seats, LightGunTogglesKeptByTheHost) {
    auto m = seat_model(&kSystemProfileNes);
    m->offers_zapper = m->host_input = 1;
    // Both settings are 0, but the host already has the mouse on. The toggles start from the
    // host's state, so the mouse goes to -1 for off, and the crosshair, which is not on, goes to
    // 1.
    m->zapper_mouse_on = 1;
    launcher_model_toggle_zapper_mouse(m.get());
    launcher_model_toggle_zapper_crosshair(m.get());
    EXPECT_EQ(m->settings.zapper_mouse, -1);
    EXPECT_EQ(m->settings.zapper_crosshair, 1);
}

TEST(Seats, Labels) {
    auto m = seat_model(&kSystemProfilePsx);
    // A pointer kind is named only while the host offers it, otherwise the seat reads "None".
    // Source 6 is above the range and is shown as the GunCon, like 4. A pad without a name is
    // called "Gamepad", even when its GUID is known.
    struct Case {
        int source;
        const char *name, *guid;
        int mouse, guncon;
        const char *label;
    } cases[] = {
        {-1, "", "", 0, 0, "None"},
        {0, "", "", 0, 0, "None"},
        {1, "", "", 0, 0, "Keyboard"},
        {2, "DualShock", "abc", 0, 0, "DualShock"},
        {2, "Gamepad", "abc", 0, 0, "Gamepad"},  // never the GUID
        {2, "", "ff0013db000000000000504944564944", 0, 0, "Gamepad"},
        {2, "", "", 0, 0, "Gamepad"},
        {3, "", "", 0, 0, "None"},
        {3, "", "", 1, 0, "PS1 Mouse"},
        {4, "", "", 0, 1, "GunCon"},
        {6, "", "", 0, 1, "GunCon"},
        {4, "", "", 0, 0, "None"},
    };
    for (const Case &c : cases) {
        // The fields are written directly, because launcher_model_set_source would correct values
        // such as -1 and 6 before the label function ever saw them.
        m->settings.source[4] = c.source;
        snprintf(m->pad_name[4], sizeof m->pad_name[4], "%s", c.name);
        snprintf(m->settings.gamepad_guid[4], sizeof m->settings.gamepad_guid[4], "%s", c.guid);
        m->offers_mouse_source = uint8_t(c.mouse);
        m->offers_guncon = uint8_t(c.guncon);
        EXPECT_STREQ(launcher_model_player_src_label(m.get(), 4), c.label) << c.source << " " << c.name;
    }
    // A scale of 0 has never been set and is shown as 1x, not as 0x.
    m->settings.window_scale = 0;
    EXPECT_STREQ(launcher_model_scale_label(m.get()), "1x");
    m->settings.window_scale = 4;
    EXPECT_STREQ(launcher_model_scale_label(m.get()), "4x");
    m->settings.audio_freq = 48000;
    EXPECT_STREQ(launcher_model_freq_label(m.get()), "48000 Hz");
}

TEST(Seats, NullModel) {
    // The setters have nothing to report, so they only need to return without touching the null
    // pointer. The queries each have a fixed answer, and for the pad's seat it is -1, because 0
    // would name a real seat.
    launcher_model_set_source(nullptr, 0, 2, 1, "a", "b");
    launcher_model_set_primary_source(nullptr, 3, 0, nullptr, nullptr);
    launcher_model_cycle_player_src(nullptr, 0);
    launcher_model_set_pad_mode(nullptr, 0, 1);
    launcher_model_toggle_multitap(nullptr);
    launcher_model_set_mouse_pair_port(nullptr, 1);
    EXPECT_EQ(launcher_model_visible_player_count(nullptr), 1);
    EXPECT_EQ(launcher_model_player_tabs(nullptr), 0);
    EXPECT_EQ(launcher_model_mouse_pair_pad_seat(nullptr), -1);
    EXPECT_STREQ(launcher_model_player_src_label(nullptr, 0), "None");
}

} // namespace

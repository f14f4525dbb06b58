// The lobby room page over the fake service, without a window: its dialogs
// (Lobby Settings, Lobby Mods, the mod files prompt), seat swaps, kicks and
// the player menu, each checked through the service's calls, the mod
// provider's calls or the ignore list.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "drawn_text.h"
#include "fake_mod_provider.h"
#include "netplay_fixture.h"
#include "ui/netplay/netplay_pages.h"
#include "ui/settings/builtin_picker.h"

namespace {

// Without a display no desktop file dialog is tried: picks open the
// built-in browser, which a test can answer.
struct ScopedEnvs {
    testfs::ScopedEnv x{"DISPLAY", nullptr}, wayland{"WAYLAND_DISPLAY", nullptr};
};

class Room : public NetplayUi {
  protected:
    Room() {
        g_lobby_settings_synced = false;
        s_lobby_rom_dismissed = false;
    }
    ~Room() override {
        if (g_picker.open) builtin_picker_finish(nullptr);
    }

    // A model that can launch (its game image is a readable file), in a room
    // of four seats: Ada (the local player) and Bo, hosted by `host_is_local`
    // ? Ada : Bo.
    void enter(bool host_is_local) {
        testfs::write_file(dir.file("game.nds"), std::string(4096, 'g'));
        descriptor.mod_provider = mods ? &mods->table : nullptr;
        launcher_model_init(m.get(), &settings, &descriptor, dir.file("game.nds").c_str());
        fake.in_room = 1;
        fake.local_host = host_is_local;
        fake.room_size = 4;
        PalvoLauncherCNetplayMember ada = FakeNetplay::seated("Ada", host_is_local ? 0 : 1, -1, true, host_is_local);
        PalvoLauncherCNetplayMember bo = FakeNetplay::seated("Bo", host_is_local ? 1 : 0, 40, false, !host_is_local);
        std::snprintf(bo.account_id, sizeof bo.account_id, "acc-bo");
        fake.members = {ada, bo};
        fake.calls.clear();
    }
    void page(int n = 1) { draw([&] { draw_lobby(m.get(), &theme); }, n); }
    // The full name of a child window drawn in the last frame.
    static std::string child(const char *part) {
        const ImGuiWindow *w = HeadlessImGui::window_named(part);
        return w ? w->Name : "";
    }
    // The id of the item `label` of a seat row drawn in the window `window`,
    // the row of the member in that seat: a row is known by its member's
    // account, else the name (lobby_seat_ids.cpp).
    ImGuiID seat_item(const std::string &window, int seat, const char *label) const {
        for (const PalvoLauncherCNetplayMember &p : fake.members) {
            if (p.seat != seat) continue;
            const bool account = p.account_id[0] != 0;
            return imgui_item_id(window.c_str(), {"lobby_members", account ? "account" : "name",
                                                  ImguiIdPart::whole(account ? p.account_id : p.name), -1, label});
        }
        return 0;
    }
    // Opens the player menu drawn under `path` in the window `window`, or
    // the one of the seat row of that seat there, and answers the menu's
    // popup window, empty when it did not open.
    std::string open_player_menu(const std::string &window, std::initializer_list<ImguiIdPart> path) {
        return open_menu(imgui_item_id(window.c_str(), path));
    }
    std::string open_player_menu(const std::string &window, int seat) {
        return open_menu(seat_item(window, seat, "##player_menu"));
    }
    std::string open_menu(ImGuiID menu) {
        char popup[32];
        std::snprintf(popup, sizeof popup, "##Popup_%08x", menu);
        gui.frame([&] {
            ImGui::OpenPopupEx(menu);
            draw_lobby(m.get(), &theme);
        });
        page();
        return imgui_popup_open(popup) ? popup : "";
    }
    // Puts typed text into an integer field of a dialog: the field is
    // activated (which selects its text), then the characters arrive.
    void type(const char *window, const char *field, const char *text) {
        imgui_activate(window, {field, ""});
        GImGui->NavNextActivateFlags = ImGuiActivateFlags_PreferInput;
        page();
        ImGui::GetIO().AddInputCharactersUTF8(text);
        page(2);
        ImGui::ClearActiveID();
        page();
    }

    // Clicks with the mouse at the start of the line under a drawn text (a
    // checkbox without a label sits there); a click, unlike an activation
    // by code, is refused by a disabled widget.
    void click_under(const std::string &text) {
        page();
        const std::vector<DrawnGlyph> glyphs = drawn_glyphs();
        std::string drawn;
        for (const DrawnGlyph &g : glyphs) drawn += g.c;
        const size_t at = drawn.find(unspaced(text));
        ASSERT_NE(at, std::string::npos) << drawn;
        const ImGuiStyle &style = ImGui::GetStyle();
        const float line_top = glyphs[at].centre.y - ImGui::GetTextLineHeight() * 0.5f;
        const float h = ImGui::GetFrameHeight();
        const ImVec2 p(glyphs[at].centre.x - 2.0f + h * 0.5f,
                       line_top + ImGui::GetTextLineHeight() + style.ItemSpacing.y + h * 0.5f);
        gui.click([&] { draw_lobby(m.get(), &theme); }, p);
        page();
    }

    std::unique_ptr<FakeModProvider> mods;
};

TEST_F(Room, LobbySettingsHostSendsClampedFramesOnceManual) {
    enter(true);
    m->np_lan_lobby = 1;
    std::snprintf(m->np_lan_host, sizeof m->np_lan_host, "192.168.1.4:7790");
    fake.input_delay = 9;
    fake.prediction = 12;
    m->np_room_info_modal = 1;
    page(3);
    ASSERT_TRUE(imgui_popup_open("Lobby Settings"));
    EXPECT_EQ(fake.count("public_address"), 1) << "asked once per room";
    EXPECT_STREQ(m->np_public_ip, "Unavailable");
    EXPECT_NE(unspaced(drawn_text()).find("LANIPAddress"), std::string::npos);
    EXPECT_EQ(m->np_input_delay, 9) << "the host reads the room's settings once";
    EXPECT_EQ(m->np_input_prediction, 12);
    fake.input_delay = 3;
    page();
    EXPECT_EQ(m->np_input_delay, 9) << "and keeps its own values afterwards";

    click_under("Manual Input Delay");
    ASSERT_EQ(m->np_manual_input_delay, 1);
    type("Lobby Settings", "##lobby_input_delay", "25");
    EXPECT_EQ(fake.last("set_input_delay"), "20");
    EXPECT_EQ(m->np_input_delay, 20);

    click_under("Manual Input Prediction");
    ASSERT_EQ(m->np_manual_input_prediction, 1);
    type("Lobby Settings", "##lobby_input_prediction", "1");
    EXPECT_EQ(fake.last("set_prediction"), "2");
    EXPECT_EQ(m->np_input_prediction, 2);

    imgui_activate("Lobby Settings", {"Close"});
    page(2);
    EXPECT_EQ(m->np_room_info_modal, 0);
    EXPECT_FALSE(imgui_popup_open("Lobby Settings"));
    EXPECT_EQ(fake.count("public_address"), 1);
}

TEST_F(Room, LobbySettingsOfAGuestFollowTheServiceAndSendNothing) {
    enter(false);
    fake.public_ip = "203.0.113.9";
    m->np_room_info_modal = 1;
    fake.input_delay = 12;
    fake.prediction = 30;
    fake.rollback = 0;
    page(2);
    ASSERT_TRUE(imgui_popup_open("Lobby Settings"));
    EXPECT_EQ(m->np_input_delay, 12);
    EXPECT_EQ(m->np_input_prediction, 16) << "clamped to 2..16";
    EXPECT_EQ(m->np_rollback, 0);
    EXPECT_NE(unspaced(drawn_text()).find("LobbyServer"), std::string::npos) << "an online room";
    EXPECT_EQ(fake.count("public_address"), 0);
    fake.input_delay = 1;
    page();
    EXPECT_EQ(m->np_input_delay, 2) << "read again every frame, clamped to 2..20";

    click_under("Manual Input Delay");
    EXPECT_EQ(m->np_manual_input_delay, 0) << "a guest's settings are locked";
    EXPECT_EQ(fake.count("set_input_delay"), 0);
    EXPECT_EQ(fake.count("set_prediction"), 0);
}

class RoomMods : public Room {
  protected:
    RoomMods() {
        FakeModScenario s;
        s.features = {FakeModProvider::feature("pack", "turbo", "Turbo", 0),
                      FakeModProvider::feature("pack", "hud", "HUD", 1)};
        s.packages = {FakeModProvider::package("pack", "Big Pack", "1.2")};
        s.refused = {"hud"};
        mods = std::make_unique<FakeModProvider>(s);
    }
    void add_resource(const char *feature, const char *key, const char *label, int required) {
        FakeModResource r{"pack", feature, FakeModProvider::resource(key, label, "file", required)};
        mods->scenario.resources.push_back(r);
    }
    static PalvoLauncherCNetplayPlanEntry plan(const char *id, const char *title, int installed,
                                               const char *note = "", const char *needed = "") {
        PalvoLauncherCNetplayPlanEntry e;
        std::memset(&e, 0, sizeof e);
        std::snprintf(e.id, sizeof e.id, "%s", id);
        std::snprintf(e.title, sizeof e.title, "%s", title);
        std::snprintf(e.version, sizeof e.version, "1.0");
        std::snprintf(e.note, sizeof e.note, "%s", note);
        std::snprintf(e.needed_files, sizeof e.needed_files, "%s", needed);
        e.installed = installed;
        return e;
    }
    void press_in(const char *list, std::initializer_list<ImguiIdPart> path) {
        imgui_activate(child(list).c_str(), path);
        page();
    }
};

TEST_F(RoomMods, HostSwitchesAModAndTheServiceHearsOfIt) {
    ScopedEnvs no_display;
    add_resource("turbo", "disc", "Turbo disc", 1);
    enter(true);
    m->np_lobby_mods_modal = 1;
    page(2);
    ASSERT_TRUE(imgui_popup_open("Lobby Mods"));
    mods->clear_log();
    press_in("##lobby_mod_list", {ImguiIdPart::whole("pack"), ImguiIdPart::whole("turbo"), "##en"});
    EXPECT_EQ(mods->args_of("feature_enable"), std::vector<std::string>{"pack|turbo|1"});
    EXPECT_EQ(fake.count("mod_plan_changed"), 1);
    ASSERT_TRUE(g_picker.open) << "the switched-on mod asks for its missing file";
    EXPECT_STREQ(g_picker.title, "Turbo disc");
    builtin_picker_finish(nullptr);

    press_in("##lobby_mod_list", {ImguiIdPart::whole("pack"), ImguiIdPart::whole("hud"), "##en"});
    EXPECT_EQ(mods->args_of("feature_enable").back(), "pack|hud|0");
    EXPECT_EQ(fake.count("mod_plan_changed"), 1) << "a refused switch changes no plan";
    EXPECT_NE(std::string(m->mod_status).find("Cannot switch hud."), std::string::npos) << m->mod_status;

    imgui_activate("Lobby Mods", {"Close"});
    page(2);
    EXPECT_EQ(m->np_lobby_mods_modal, 0);
}

TEST_F(RoomMods, GuestSeesWhatIsMissingAndFetchesIt) {
    enter(false);
    fake.plan = {plan("pack", "Big Pack", 1), plan("extra", "Extra", 0), plan("remix", "Remix", 0, "other image"),
                 plan("slow", "Slow", 0)};
    fake.plan_missing = 3;
    fake.entry_progress = {-1, -1, -1, 42};
    fake.transfer_error = "host went away";
    m->np_lobby_mods_modal = 1;
    page(2);
    ASSERT_TRUE(imgui_popup_open("Lobby Mods"));
    const std::string text = unspaced(drawn_text());
    for (const char *want : {"OKBigPack1.0", "--Extra1.0?notinstalled", "--Remix1.0?otherimage",
                             "3mod(s)unavailable.", "Oneormoremodstargetadifferentdumpofthisgame",
                             "Thisbuildcannotdownloadmods", "Transferfailed:hostwentaway"}) {
        EXPECT_NE(text.find(want), std::string::npos) << want << "\n" << text;
    }
    press_in("##lobby_plan_list", {ImguiIdPart::whole("extra"), "##get"});
    EXPECT_EQ(fake.count("download_entry"), 0) << "no downloads in this service";

    fake.downloads = 1;
    page();
    struct Case {
        int result;
        const char *status;
    } cases[] = {{0, ""},
                 {-2, "Already downloading \xE2\x80\x94 let it finish, then get Extra."},
                 {5, "Could not start the download for Extra."}};
    for (const Case &c : cases) {
        fake.download_entry_result = c.result;
        press_in("##lobby_plan_list", {ImguiIdPart::whole("extra"), "##get"});
        EXPECT_EQ(fake.last("download_entry"), "1");
        EXPECT_STREQ(m->mod_status, c.status);
    }
    fake.calls.clear();
    press_in("##lobby_plan_list", {ImguiIdPart::whole("slow"), "##get"});
    EXPECT_EQ(fake.count("download_entry"), 0) << "a downloading entry shows its progress instead";

    fake.download_all_result = 1;
    imgui_activate("Lobby Mods", {"Download All"});
    page();
    EXPECT_EQ(fake.count("download_all"), 1);
    EXPECT_STREQ(m->mod_status, "The download did not start. Leave and re-join to be offered these mods, or "
                                "install them yourself.");
    fake.download_all_result = 0;
    fake.plan_missing = 1;
    page();
    imgui_activate("Lobby Mods", {"Download"});
    page();
    EXPECT_EQ(fake.count("download_all"), 2);
    EXPECT_STREQ(m->mod_status, "");
    fake.download_progress = 30;
    page();
    imgui_activate("Lobby Mods", {"Cancel"});
    page();
    EXPECT_EQ(fake.count("cancel_downloads"), 1);

    fake.plan_missing = 0;
    fake.transfer_error.clear();
    page();
    EXPECT_NE(unspaced(drawn_text()).find("Youhaveeverymodthislobbyneeds."), std::string::npos);
}

TEST_F(RoomMods, MissingModFilesAreAskedForUntilLaterAndAgainWhenMoreAreNeeded) {
    ScopedEnvs no_display;
    add_resource("turbo", "disc", "Turbo disc", 1);
    add_resource("turbo", "extra", "Optional extra", 0);
    enter(false);
    fake.plan = {plan("pack", "Big Pack", 1, "", ",turbo,,"), plan("gone", "Gone", 0, "", "turbo")};
    page(2);
    ASSERT_TRUE(imgui_popup_open("Mod files needed"));
    EXPECT_NE(unspaced(drawn_text()).find("Thehostenabledmods"), std::string::npos);
    EXPECT_NE(unspaced(drawn_text()).find("Turbodisc(BigPack)"), std::string::npos);

    imgui_activate("Mod files needed", {"pack/turbo/disc;", "Select file###pick_file"});
    page();
    ASSERT_TRUE(g_picker.open);
    EXPECT_STREQ(g_picker.title, "Turbo disc");
    builtin_picker_finish("/games/turbo.bin");
    EXPECT_EQ(mods->args_of("resource_set"), std::vector<std::string>{"pack|turbo|disc|/games/turbo.bin"});

    imgui_activate("Mod files needed", {"Later"});
    page(2);
    EXPECT_FALSE(imgui_popup_open("Mod files needed"));
    page(2);
    EXPECT_FALSE(imgui_popup_open("Mod files needed")) << "the same list stays dismissed";

    add_resource("turbo", "key", "Turbo key", 1);
    page(2);
    EXPECT_TRUE(imgui_popup_open("Mod files needed")) << "a longer list asks again";

    mods->find_resource("pack", "turbo", "disc")->resource.valid = 1;
    mods->find_resource("pack", "turbo", "key")->resource.valid = 1;
    page(2);
    EXPECT_FALSE(imgui_popup_open("Mod files needed")) << "every file selected";
}

TEST_F(Room, HostKicksAGuestButNotThemselves) {
    enter(true);
    page(2);
    const std::string seats = child("lobby_seats");
    ASSERT_FALSE(seats.empty());
    ImGui::ActivateItem(seat_item(seats, 0, "##kick"));
    page();
    EXPECT_EQ(fake.count("kick_member"), 0) << "the host's own row";
    ImGui::ActivateItem(seat_item(seats, 1, "##kick"));
    page();
    EXPECT_EQ(fake.count("kick_member"), 1);
    EXPECT_EQ(fake.last("kick_member"), "1");

    enter(false);
    page(2);
    ImGui::ActivateItem(seat_item(seats, 0, "##kick"));
    page();
    EXPECT_EQ(fake.count("kick_member"), 0) << "a guest cannot kick";
}

// A seat row is known by its member in every table: the focus on Bo's Kick
// in P2 stays on it as Bo moves to the spectator table (and as an open
// seat's row, in P2, takes his place), and the press kicks Bo where he now
// sits, S1. Two members of one name without an account (a service that
// repeats one) keep rows of their own.
TEST_F(Room, TheFocusFollowsAMemberIntoAnotherTable) {
    enter(true);
    fake.spectator_table = 1;
    fake.spectator_places = 2;
    fake.spectator_first = 8;
    page(2);
    const std::string seats = child("lobby_seats");
    const ImGuiID kick = seat_item(seats, 1, "##kick");
    gui.frame([&] {
        draw_lobby(m.get(), &theme);
        ImGui::SetFocusID(kick, ImGui::FindWindowByName(seats.c_str()));
    });
    page(2);
    ASSERT_EQ(GImGui->NavId, kick);
    fake.members[1].seat = 8;
    fake.members[1].spectator = 1;
    page(3);
    EXPECT_EQ(seat_item(seats, 8, "##kick"), kick) << "the same id in the spectator table";
    EXPECT_EQ(GImGui->NavId, kick) << "the focus stays on Bo's Kick";
    ImGui::ActivateItem(kick);
    page();
    EXPECT_EQ(fake.last("kick_member"), "8");

    fake.members.push_back(FakeNetplay::seated("Cy", 2, 30, false, false));
    fake.members.push_back(FakeNetplay::seated("Cy", 3, 40, false, false));
    page(2);
    static std::map<ImGuiID, int> laid_out;
    laid_out.clear();
    gui.frame([&] {
        draw_lobby(m.get(), &theme);
        nav_each_item([](void *, const ImRect &, ImGuiID id, const ImGuiWindow *) { ++laid_out[id]; }, nullptr);
    });
    for (const auto &item : laid_out) EXPECT_EQ(item.second, 1) << "no two rows share their controls' ids";
    EXPECT_NE(laid_out.count(seat_item(seats, 2, "##kick")), 0u) << "the first Cy's row is known by the name";
}

// Drags the row of one seat onto another with the mouse.
class RoomDrag : public Room {
  protected:
    ImVec2 handle(int seat) {
        const ImGuiWindow *w = HeadlessImGui::window_named("/lobby_seats");
        const ImGuiTable *t = ImGui::TableFindByID(ImHashStr("lobby_players", 0, imgui_scope_of(w)));
        return ImVec2(t->Columns[0].MinX + 14.0f, t->InnerRect.Min.y + t->LastFirstRowHeight + 42.0f * seat + 21.0f);
    }
    void drag(int from, int to) {
        auto body = [&] { draw_lobby(m.get(), &theme); };
        gui.frame(body);
        const ImVec2 a = handle(from), b = handle(to);
        gui.frame(body, a);
        gui.frame(body, a, true);
        for (int i = 1; i <= 4; ++i) {
            gui.frame(body, ImVec2(a.x + 20.0f * i, a.y + (b.y - a.y) * float(i) / 4.0f), true);
        }
        gui.frame(body, b, true);
        gui.frame(body, b, false);
        gui.frame(body);
    }
};

TEST_F(RoomDrag, AGuestAsksForASeatOrASwap) {
    enter(false);  // Ada sits in P2, the host Bo in P1
    drag(1, 2);
    EXPECT_EQ(fake.last("take_seat"), "2");
    EXPECT_STREQ(m->np_lobby_message, "");
    fake.take_seat_result = 1;
    drag(1, 3);
    EXPECT_STREQ(m->np_lobby_message, "Could not move to P4 (seat refused by the host).");

    drag(1, 0);
    EXPECT_EQ(fake.last("request_swap"), "0");
    fake.swap_result = 7;
    drag(1, 0);
    EXPECT_STREQ(m->np_lobby_message, "Could not ask Bo to swap seats.");
    fake.table.request_swap = nullptr;
    drag(1, 0);
    EXPECT_STREQ(m->np_lobby_message, "P1 is taken.");

    fake.calls.clear();
    drag(1, 1);
    EXPECT_EQ(fake.count("take_seat") + fake.count("move_member"), 0) << "dropped onto itself";
    drag(0, 2);
    EXPECT_EQ(fake.count("move_member"), 0) << "a guest cannot move the host";
}

TEST_F(RoomDrag, TheHostMovesAGuestAndHearsOfARefusal) {
    enter(true);
    drag(1, 3);
    EXPECT_EQ(fake.last("move_member"), "1 3");
    fake.move_result = 1;
    drag(1, 2);
    EXPECT_STREQ(m->np_lobby_message, "Could not move Bo to P3.");
}

// The seat row's menu makes the drag's moves: in a LAN room a guest's own
// row offers "Move to seat…" with the open seats, and the seat chosen is
// taken as a drop there would take it; the host's row of a full room has
// the move disabled, and a line under it says why.
TEST_F(RoomDrag, TheSeatRowsMenuMovesAsTheDragDoes) {
    enter(false);  // Ada sits in P2, the host Bo in P1
    m->np_mode = 1;
    page(2);
    const std::string popup = open_player_menu(child("lobby_seats"), 1);
    ASSERT_FALSE(popup.empty()) << "a guest's own row has a menu";
    EXPECT_FALSE(drew("Ignore Player")) << "nobody ignores themself";
    imgui_activate(popup.c_str(), {"Move to seat\xE2\x80\xA6"});
    page(2);
    const ImGuiWindow *seats = HeadlessImGui::window_named("##Menu_");
    ASSERT_NE(seats, nullptr) << "the open seats";
    const std::string seats_name = seats->Name;
    for (const char *open_seat : {"P3", "P4"})
        EXPECT_GE(drawn_at(open_seat, 0, seats_name.c_str()).x, 0.0f) << open_seat << ": " << drawn_text();
    EXPECT_LT(drawn_at("P1", 0, seats_name.c_str()).x, 0.0f) << "a taken seat";
    imgui_activate(seats_name.c_str(), {3, "P4"});
    page(2);
    EXPECT_EQ(fake.last("take_seat"), "3");
    EXPECT_EQ(HeadlessImGui::window_named("##Menu_"), nullptr) << "the menu closed";

    enter(true);
    fake.room_size = 2;
    page(2);
    const std::string full = open_player_menu(child("lobby_seats"), 1);
    ASSERT_FALSE(full.empty());
    page();
    const ImVec2 move = drawn_at("Movetoseat");
    ASSERT_GE(move.x, 0.0f) << drawn_text();
    EXPECT_TRUE(drew("Every seat is taken.")) << "said under the row, where keys and a pad read it\n" << drawn_text();
    gui.click([&] { draw_lobby(m.get(), &theme); }, move);
    EXPECT_EQ(HeadlessImGui::window_named("##Menu_"), nullptr) << "no seat is open";
    EXPECT_TRUE(drew("Every seat is taken.")) << drawn_text();
}

TEST_F(Room, ASwapRequestIsAnsweredAndDeclinedForAWhileAfterKeepingTheSeat) {
    enter(false);
    fake.incoming = 1;
    fake.incoming_name = "Bo";
    fake.incoming_seat = 0;
    page(2);
    ASSERT_TRUE(imgui_popup_open("Swap seats?"));
    EXPECT_NE(unspaced(drawn_text()).find("Bowantstoswapseatswithyou.TheyareinP1;youwouldmovethere."),
              std::string::npos)
        << drawn_text();
    imgui_activate("Swap seats?", {"Swap"});
    page(2);
    EXPECT_EQ(fake.last("answer_swap"), "1");
    EXPECT_FALSE(imgui_popup_open("Swap seats?"));

    fake.incoming = 1;
    page(2);
    imgui_activate("Swap seats?", {"Keep my seat"});
    page(2);
    EXPECT_EQ(fake.last("answer_swap"), "0");
    fake.calls.clear();
    fake.incoming = 1;
    page(2);
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"poll", "answer_swap 0", "poll"}))
        << "declined at once, without a dialog";
    EXPECT_FALSE(imgui_popup_open("Swap seats?"));
    EXPECT_NE(unspaced(drawn_text()).find("Decliningseatrequestsforanother"), std::string::npos);

    ImGui::GetIO().DeltaTime = 31.0f;
    page();
    ImGui::GetIO().DeltaTime = 1.0f / 60.0f;
    fake.incoming = 1;
    page(2);
    EXPECT_TRUE(imgui_popup_open("Swap seats?")) << "after 30 seconds requests are shown again";

    // The local player's own request.
    fake.incoming = 0;
    fake.swap_state = -1;
    page(2);
    EXPECT_NE(unspaced(drawn_text()).find("Thatplayerkepttheirseat."), std::string::npos);
    imgui_activate(child("lobby_seats").c_str(), {"OK##swapres"});
    page();
    EXPECT_EQ(fake.count("clear_swap_result"), 1);
    fake.swap_state = 2;
    page();
    EXPECT_EQ(fake.count("clear_swap_result"), 2) << "a done swap is acknowledged silently";
}

// The window's clock starts again with every window run; a pause set late
// in a long run does not go on declining in the next one.
TEST_F(Room, TheSeatRequestPauseEndsWithItsWindowRun) {
    enter(false);
    fake.incoming_name = "Bo";
    ImGuiContext *fixture = ImGui::GetCurrentContext();
    auto window_run = [&](const std::function<void()> &steps) {
        ImGuiContext *run = ImGui::CreateContext();
        ImGui::SetCurrentContext(run);
        ImGuiIO &io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(1100, 880);
        io.DeltaTime = 1.0f / 60.0f;
        unsigned char *pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        steps();
        ImGui::DestroyContext(run);
        ImGui::SetCurrentContext(fixture);
    };
    window_run([&] {
        ImGui::GetIO().DeltaTime = 1000.0f;
        page();
        ImGui::GetIO().DeltaTime = 1.0f / 60.0f;
        fake.incoming = 1;
        page(2);
        imgui_activate("Swap seats?", {"Keep my seat"});
        page(2);
    });
    ASSERT_EQ(fake.last("answer_swap"), "0");
    window_run([&] {
        fake.calls.clear();
        fake.incoming = 1;
        page(2);
        EXPECT_TRUE(imgui_popup_open("Swap seats?"));
        EXPECT_EQ(fake.count("answer_swap"), 0);
    });
}

// A dialog already open keeps its place: a seat request that arrives
// meanwhile waits for it to close instead of taking turns with it every
// frame, and the dialog the player looks at stays usable.
TEST_F(Room, ASwapRequestWaitsWhileAnotherDialogIsOpen) {
    enter(true);
    m->np_room_info_modal = 1;
    page(2);
    ASSERT_TRUE(imgui_popup_open("Lobby Settings"));
    fake.incoming = 1;
    fake.incoming_name = "Bo";
    fake.incoming_seat = 1;
    page(3);
    EXPECT_TRUE(imgui_popup_open("Lobby Settings"));
    EXPECT_EQ(HeadlessImGui::window_named("Swap seats?"), nullptr) << "not drawn under the open dialog";
    EXPECT_EQ(fake.count("answer_swap"), 0) << "the request waits, unanswered";
    imgui_activate("Lobby Settings", {"Close"});
    page(3);
    EXPECT_FALSE(imgui_popup_open("Lobby Settings"));
    ASSERT_TRUE(imgui_popup_open("Swap seats?"));
    imgui_activate("Swap seats?", {"Swap"});
    page(2);
    EXPECT_EQ(fake.last("answer_swap"), "1");

    // A player without their game is asked for it first; the room's
    // settings open once that is answered.
    init();
    fake.incoming = 0;
    page(2);
    ASSERT_TRUE(imgui_popup_open("Game ROM needed"));
    m->np_room_info_modal = 1;
    page(3);
    EXPECT_TRUE(imgui_popup_open("Game ROM needed"));
    EXPECT_EQ(HeadlessImGui::window_named("Lobby Settings"), nullptr);
    imgui_activate("Game ROM needed", {"Later"});
    page(3);
    EXPECT_TRUE(imgui_popup_open("Lobby Settings"));
}

TEST_F(Room, PeerNamesShowAsTheyStandAndNameNoWidget) {
    enter(true);
    std::snprintf(fake.members[1].name, sizeof fake.members[1].name, "Bo %%s%%n ##x###y");
    m->np_mode = 2;
    page(2);
    EXPECT_TRUE(drew("Bo %s%n ##x###y")) << drawn_text();
    // The player menu keeps the row's own id whatever the name holds.
    EXPECT_FALSE(open_player_menu(child("lobby_seats"), 1).empty());
}

TEST_F(Room, PlayerMenuIgnoresBlocksAndLeadsToTheList) {
    enter(true);
    m->np_mode = 2;
    page(2);
    const std::string seats = child("lobby_seats");
    ASSERT_NE(ImGui::FindWindowByName(seats.c_str()), nullptr);
    std::string popup;
    auto open_menu = [&] {
        popup = open_player_menu(seats, 1);
        ASSERT_FALSE(popup.empty());
    };

    open_menu();
    imgui_activate(popup.c_str(), {"Ignore Player"});
    page(2);
    EXPECT_EQ(palvo_moderation_level("acc-bo"), 1);
    EXPECT_NE(file("moderation.ini").find("\n[ignored]\nacc-bo = Bo\n"), std::string::npos) << file("moderation.ini");

    open_menu();
    imgui_activate(popup.c_str(), {"Block Player"});
    page(2);
    EXPECT_EQ(palvo_moderation_level("acc-bo"), 2);
    EXPECT_NE(file("moderation.ini").find("\n[blocked]\nacc-bo = Bo\n"), std::string::npos);
    EXPECT_EQ(file("moderation.ini").find("\n[ignored]\n"), std::string::npos) << "one level at a time";

    open_menu();
    imgui_activate(popup.c_str(), {"Block Player"});
    page(2);
    EXPECT_EQ(palvo_moderation_level("acc-bo"), 0);
    EXPECT_EQ(file("moderation.ini").find("acc-bo"), std::string::npos);

    open_menu();
    imgui_activate(popup.c_str(), {"Moderation list..."});
    page();
    EXPECT_EQ(m->np_moderation_modal, 1);
}

// Account ids with "#", ";" or "[" are ordinary: they are ignored and kept
// like any other, and the chat of such a player is hidden. An id the list
// cannot keep is not offered, and the menu says why; so is blocking an id
// that would split the list sent to the server.
TEST_F(Room, PlayerMenuKeepsEveryIdTheListCanReadBack) {
    enter(true);
    m->np_mode = 2;
    for (const char *id : {"mallory#1234", "semi;colon", "br[acket"}) {
        std::snprintf(fake.members[1].account_id, sizeof fake.members[1].account_id, "%s", id);
        PalvoLauncherCNetplayChatLine line = FakeNetplay::chat_line("Bo", "buy gold", 1);
        std::snprintf(line.account_id, sizeof line.account_id, "%s", id);
        fake.lobby_chat = {line};
        page(2);
        ASSERT_TRUE(drew("buy gold")) << id;
        const std::string popup = open_player_menu(child("lobby_seats"), 1);
        ASSERT_FALSE(popup.empty()) << id;
        imgui_activate(popup.c_str(), {"Ignore Player"});
        page(2);
        EXPECT_EQ(palvo_moderation_level(id), 1) << id;
        EXPECT_NE(file("moderation.ini").find(std::string("\n[ignored]\n") + id + " = Bo\n"), std::string::npos)
            << file("moderation.ini");
        EXPECT_FALSE(drew("buy gold")) << id << ": the chat line is hidden";
        palvo_moderation_load(dir.path().c_str());
        EXPECT_EQ(palvo_moderation_level(id), 1) << id << " reads back";
        palvo_moderation_set(id, nullptr, 0);
    }
    fake.lobby_chat.clear();

    const struct {
        const char *id, *item, *why;
    } refused[] = {
        {"eq=ual", "Ignore Player", "The account id holds \"=\""},
        {"#first", "Ignore Player", "begins with a sign"},
        {"semi;colon", "Block Player", "The account id holds \";\""},
    };
    for (const auto &r : refused) {
        std::snprintf(fake.members[1].account_id, sizeof fake.members[1].account_id, "%s", r.id);
        page(2);
        const std::string popup = open_player_menu(child("lobby_seats"), 1);
        ASSERT_FALSE(popup.empty()) << r.id;
        EXPECT_TRUE(drew(r.why)) << r.id << ": " << drawn_text();
        imgui_activate(popup.c_str(), {r.item});
        page(2);
        EXPECT_EQ(palvo_moderation_level(r.id), 0) << r.id;
        EXPECT_EQ(file("moderation.ini").find(r.id), std::string::npos) << r.id;
    }
}

TEST_F(Room, AChatLineCanBeReportedFromItsSendersMenu) {
    enter(false);
    m->np_mode = 2;
    PalvoLauncherCNetplayChatLine line = FakeNetplay::chat_line("Bo", "buy gold", 1);
    std::snprintf(line.account_id, sizeof line.account_id, "acc-bo");
    std::snprintf(line.message_id, sizeof line.message_id, "msg-77");
    fake.lobby_chat = {line};
    page(2);
    const std::string log = child("/##chat_log");
    ASSERT_FALSE(log.empty());
    const std::string popup = open_player_menu(log, {1, -1, "##player_menu"});
    ASSERT_FALSE(popup.empty());
    std::snprintf(m->np_report_note, sizeof m->np_report_note, "old note");
    imgui_activate(popup.c_str(), {"Report Message..."});
    page();
    EXPECT_EQ(m->np_report_modal, 1);
    EXPECT_STREQ(m->np_report_message_id, "msg-77");
    EXPECT_STREQ(m->np_report_name, "Bo");
    EXPECT_STREQ(m->np_report_note, "");
}

// A chat line is known by its sequence number: the focus on Cy's name stays
// there as the log lets its oldest line go, and Report reports Cy's line.
TEST_F(Room, TheFocusOnAChatNameStaysWhileTheLogLetsItsOldestLineGo) {
    enter(false);
    m->np_mode = 2;
    fake.lobby_chat.clear();
    for (const char *who : {"Bo", "Cy"}) {
        PalvoLauncherCNetplayChatLine line =
            FakeNetplay::chat_line(who, "hi", static_cast<uint32_t>(fake.lobby_chat.size() + 1));
        std::snprintf(line.account_id, sizeof line.account_id, "acc-%s", who);
        std::snprintf(line.message_id, sizeof line.message_id, "msg-%s", who);
        fake.lobby_chat.push_back(line);
    }
    page(2);
    const std::string log = child("/##chat_log");
    const ImGuiID cy = imgui_item_id(log.c_str(), {2, -1, "##player_name"});
    gui.frame([&] {
        draw_lobby(m.get(), &theme);
        ImGui::SetFocusID(cy, ImGui::FindWindowByName(log.c_str()));
    });
    page(2);
    ASSERT_EQ(GImGui->NavId, cy);
    fake.lobby_chat.erase(fake.lobby_chat.begin());
    page(3);
    EXPECT_EQ(GImGui->NavId, cy) << "the focus stays on Cy's name";
    const std::string popup = open_player_menu(log, {2, -1, "##player_menu"});
    ASSERT_FALSE(popup.empty());
    imgui_activate(popup.c_str(), {"Report Message..."});
    page();
    EXPECT_STREQ(m->np_report_message_id, "msg-Cy");
}

}  // namespace

#include "host_walk_steps.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "desktop/launcher_debug.h"
#include "cell_texts.h"
#include "drawn_text.h"
#include "host_services.h"
#include "host_walk_lists.h"
#include "item_report.h"
#include "model/launcher_model.h"
#include "model/mod_records.h"
#include "platform/launcher_platform.h"
#include "ui/cards/card_manager_ui.h"
#include "ui/mods/mod_feature_resources.h"
#include "ui/netplay/netplay_modals.h"
#include "ui/shell/kit/launcher_frame_pacing.h"

namespace {

// The dialogs a model flag opens, by the flag's name.
const struct {
    const char *name;
    uint8_t LauncherModel::*flag;
} kFlags[] = {
    {"skip_confirm_open", &LauncherModel::skip_confirm_open},
    {"restore_defaults_open", &LauncherModel::restore_defaults_open},
    {"bios_confirm_open", &LauncherModel::bios_confirm_open},
    {"bios_play_prompt_open", &LauncherModel::bios_play_prompt_open},
    {"pgo_confirm_open", &LauncherModel::pgo_confirm_open},
    {"fmv_timing_confirm_open", &LauncherModel::fmv_timing_confirm_open},
    {"setup_open", &LauncherModel::setup_open},
    {"np_name_modal", &LauncherModel::np_name_modal},
    {"np_network_modal", &LauncherModel::np_network_modal},
    {"np_host_modal", &LauncherModel::np_host_modal},
    {"np_join_modal", &LauncherModel::np_join_modal},
    {"np_join_direct_modal", &LauncherModel::np_join_direct_modal},
    {"np_automatch_modal", &LauncherModel::np_automatch_modal},
    {"np_moderation_modal", &LauncherModel::np_moderation_modal},
    {"np_report_modal", &LauncherModel::np_report_modal},
    {"np_room_info_modal", &LauncherModel::np_room_info_modal},
    {"np_lobby_mods_modal", &LauncherModel::np_lobby_mods_modal},
};

const struct {
    const char *name;
    int view;
} kViews[] = {{"dashboard", LAUNCHER_VIEW_DASHBOARD},   {"settings", LAUNCHER_VIEW_SETTINGS},
              {"controller", LAUNCHER_VIEW_CONTROLLER}, {"netplay", LAUNCHER_VIEW_NETPLAY},
              {"mods", LAUNCHER_VIEW_MODS},             {"assist_tools", LAUNCHER_VIEW_ASSIST_TOOLS},
              {"credits", LAUNCHER_VIEW_CREDITS},       {"lobby", LAUNCHER_VIEW_LOBBY},
              {"netplay_mode", LAUNCHER_VIEW_NETPLAY_MODE}, {"signin", LAUNCHER_VIEW_SIGNIN}};

const char *const kWays[] = {"down", "right", "left", "up", "activate", "back", "menu", "footer", "next_tab", "tab_before"};

int way_of(const std::string &name) {
    for (int i = 0; i < 10; ++i)
        if (name == kWays[i]) return i;
    return -1;
}

std::string without_spaces(const std::string &text) {
    std::string out;
    for (char c : text)
        if (c != ' ') out += c;
    return out;
}

// "TEXT" or "TEXT|N".
void text_and_count(const std::string &arg, std::string *text, int *n) {
    const size_t bar = arg.rfind('|');
    *n = 1;
    *text = arg;
    if (bar != std::string::npos && bar + 1 < arg.size() && std::atoi(arg.c_str() + bar + 1) > 0) {
        *n = std::atoi(arg.c_str() + bar + 1);
        text->resize(bar);
    }
    *text = without_spaces(*text);
}



// How a control's drawn text (inside its visible part) matches a text.
enum Match { kSame, kStartsWith, kCutShort };

std::vector<const AddedItem *> controls_with(const std::string &text, Match match) {
    std::vector<const AddedItem *> found;
    for (const AddedItem &item : frame_items()) {
        if (!item.window->Active || item.window->Hidden || text.empty()) continue;
        const std::string drawn = control_text(item);
        const bool hit = match == kSame         ? drawn == text
                         : match == kStartsWith ? drawn.compare(0, text.size(), text) == 0
                                                : drawn.size() >= 3 && text.compare(0, drawn.size(), drawn) == 0;
        if (hit) found.push_back(&item);
    }
    return found;
}

// The Nth control of that text; one whose text starts so; else one whose
// label the edge of its region cuts short ("Rem" of "Remove").
const AddedItem *control_named(const std::string &arg) {
    std::string text;
    int n = 1;
    text_and_count(arg, &text, &n);
    std::vector<const AddedItem *> found = controls_with(text, kSame);
    if (found.empty()) found = controls_with(text, kStartsWith);
    if (found.empty()) found = controls_with(text, kCutShort);
    return int(found.size()) >= n ? found[size_t(n - 1)] : nullptr;
}

void move_pointer(LauncherPlatform *platform, int x, int y) {
    SDL_WarpMouseInWindow(platform->window, x, y);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(platform->window);
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
}

// A click at a point of the window (in the UI's units). The pointer comes
// from beside it in the frame before: a pointer that did not move does not
// hover anything while the keys steer. The next step waits until the
// launcher has taken the press and the release (host_walk.cpp).
bool click(WalkRun *run, LauncherPlatform *platform, ImVec2 at, int button) {
    const float s = platform->coord_scale > 0.0f ? platform->coord_scale : 1.0f;
    const int x = int(at.x * s), y = int(at.y * s);
    run->pointer_near = !run->pointer_near;
    if (run->pointer_near) {
        move_pointer(platform, x - 2, y);
        return false;
    }
    move_pointer(platform, x, y);
    for (const bool down : {true, false}) {
        SDL_Event b{};
        b.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        b.button.windowID = SDL_GetWindowID(platform->window);
        b.button.button = Uint8(button);
        b.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        b.button.clicks = 1;
        b.button.x = x;
        b.button.y = y;
        SDL_PushEvent(&b);
    }
    run->click_button = button == SDL_BUTTON_RIGHT ? 1 : button == SDL_BUTTON_MIDDLE ? 2 : 0;
    run->click_pressed = false;
    return true;
}

// The pointer onto a point of the window, from beside it in the call
// before (a pointer that did not move hovers nothing while the keys steer),
// pressing nothing.
bool hover(WalkRun *run, LauncherPlatform *platform, ImVec2 at) {
    const float s = platform->coord_scale > 0.0f ? platform->coord_scale : 1.0f;
    const int x = int(at.x * s), y = int(at.y * s);
    run->pointer_near = !run->pointer_near;
    move_pointer(platform, run->pointer_near ? x - 2 : x, y);
    return !run->pointer_near;
}

void push_key(LauncherPlatform *platform, SDL_Keycode code, Uint16 mod, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = SDL_GetWindowID(platform->window);
    e.key.keysym.scancode = SDL_GetScancodeFromKey(code);
    e.key.keysym.sym = code;
    e.key.keysym.mod = mod;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
}

// A key by SDL's name, "shift+NAME" with Shift held around it.
void key(LauncherPlatform *platform, const std::string &name) {
    const bool shift = name.compare(0, 6, "shift+") == 0 && name.size() > 6;
    const SDL_Keycode code = SDL_GetKeyFromName(name.c_str() + (shift ? 6 : 0));
    const Uint16 mod = shift ? KMOD_LSHIFT : 0;
    if (shift) push_key(platform, SDLK_LSHIFT, mod, true);
    push_key(platform, code, mod, true);
    push_key(platform, code, mod, false);
    if (shift) push_key(platform, SDLK_LSHIFT, 0, false);
}

// Text typed into the field that takes the keys, in pieces of what one
// text event holds (a test's ASCII text).
void type_text(LauncherPlatform *platform, const std::string &text) {
    for (size_t at = 0; at < text.size();) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = SDL_GetWindowID(platform->window);
        const size_t n = std::min(text.size() - at, sizeof e.text.text - 1);
        std::memcpy(e.text.text, text.data() + at, n);
        e.text.text[n] = '\0';
        SDL_PushEvent(&e);
        at += n;
    }
}

// The focus on the control, its ring shown, as when the keys had brought it
// there.
void focus(const AddedItem &item) {
    ImGuiContext &g = *GImGui;
    ImGuiWindow *w = const_cast<ImGuiWindow *>(item.window);
    ImGui::FocusWindow(w);
    g.NavWindow = w;
    g.NavId = item.id;
    g.NavLayer = ImGuiNavLayer_Main;
    g.NavFocusScopeId = 0;
    g.NavIdIsAlive = true;
    w->NavLastIds[ImGuiNavLayer_Main] = item.id;
    const ImVec2 o = w->DC.CursorStartPos;
    w->NavRectRel[ImGuiNavLayer_Main] = ImRect(item.rect.Min.x - o.x, item.rect.Min.y - o.y, item.rect.Max.x - o.x,
                                               item.rect.Max.y - o.y);
    g.NavDisableHighlight = false;
    g.NavDisableMouseHover = true;
}

// Whether the windows whose name holds `window` drew text (spaces aside)
// whole, no glyph of it cut by a clip; what they drew whole goes to drawn.
bool window_drew(const std::string &window, const std::string &text, std::string *drawn) {
    drawn->clear();
    for (const DrawnGlyph &g : drawn_glyphs(window.c_str()))
        if (!g.clipped) *drawn += g.c;
    return drawn->find(without_spaces(text)) != std::string::npos;
}

// "WAY", "WAY*N" or "WAY until TEXT": the way, how many presses at most and
// the text that ends them early.
int press_way(const std::string &arg, int *times, std::string *until) {
    const size_t end = arg.find_first_of(" *");
    *times = 1;
    until->clear();
    if (end != std::string::npos && arg[end] == '*') *times = std::max(1, std::atoi(arg.c_str() + end + 1));
    const size_t word = arg.find(" until ");
    if (word != std::string::npos) {
        *times = 60;
        *until = without_spaces(arg.substr(word + 7));
    }
    return way_of(arg.substr(0, end));
}

std::string focused_text() {
    const ImGuiContext &g = *GImGui;
    for (const AddedItem &item : frame_items())
        if (g.NavId != 0 && item.id == g.NavId) return control_text(item);
    return "";
}

// Whether the focus is on the control a press's "until TEXT" names: one
// whose text is TEXT where a control shown has that text ("Save Card", not
// "Save Card As"), else one whose text starts so.
bool focus_is(const std::string &text) {
    const std::string focused = focused_text();
    if (!controls_with(text, kSame).empty()) return focused == text;
    return focused.compare(0, text.size(), text) == 0;
}

// The texts of the controls shown, for a step that found none of them.
std::string shown_texts() {
    std::string out;
    for (const AddedItem &item : frame_items()) {
        if (!item.window->Active || item.window->Hidden) continue;
        const std::string text = control_text(item);
        if (!text.empty()) out += (out.empty() ? "" : ", ") + text;
    }
    return out;
}

bool fail(WalkRun *run, const HostWalkStep &s, const char *why) {
    std::printf("%sstep %s %s failed: %s\n", walk_tag(*run).c_str(), s.kind.c_str(), s.arg.c_str(), why);
    run->stage = WalkRun::kOver;
    return false;
}

// A control or text not drawn may lie further down a region that scrolls,
// as a player would find it with the wheel: every region of the topmost
// window (the launcher's, or the dialog over it) that can scroll further
// moves down by half its height; once none can, every region goes back to
// its top, once, for what an earlier step scrolled past. False after that.
bool scroll_further(WalkRun *run, bool back_to_top = true) {
    const ImGuiContext &g = *GImGui;
    const ImGuiWindow *top = g.OpenPopupStack.Size > 0 ? g.OpenPopupStack.back().Window : nullptr;
    const std::string root = top ? top->Name : "##launcher";
    auto in_root = [&](const ImGuiWindow *w) { return w->Active && w->RootWindow && root == w->RootWindow->Name; };
    bool moved = false;
    for (ImGuiWindow *w : g.Windows) {
        if (!in_root(w) || w->Scroll.y >= w->ScrollMax.y) continue;
        ImGui::SetScrollY(w, ImMin(w->ScrollMax.y, w->Scroll.y + 0.5f * w->InnerRect.GetHeight()));
        moved = true;
    }
    if (!moved && back_to_top && !run->scrolled_back) {
        run->scrolled_back = true;
        for (ImGuiWindow *w : g.Windows) {
            if (!in_root(w) || w->Scroll.y <= 0.0f) continue;
            ImGui::SetScrollY(w, 0.0f);
            moved = true;
        }
    }
    return moved && ++run->scrolled <= 40;
}

// mod_switch: a feature switched on as its switch on the features page
// does; mod_select: the feature shown in detail, as the UI script's
// "mod-select:" chooses it.
bool mod_feature_step(WalkRun *run, LauncherModel *m, const HostWalkStep &s) {
    const std::string ids = s.arg.substr(11);
    const size_t bar = ids.find('|');
    const int count =
        m->mod_provider && m->mod_provider->feature_count ? m->mod_provider->feature_count(m->mod_provider->user_data) : 0;
    PalvoLauncherCModFeature f;
    int i = 0;
    while (i < count && !(mod_get_feature(m->mod_provider, i, &f) && ids.substr(0, bar) == f.package_id &&
                          bar != std::string::npos && ids.substr(bar + 1) == f.id))
        ++i;
    if (i == count) return fail(run, s, "no such feature");
    if (s.arg.compare(0, 11, "mod_select|") == 0) m->selected_mod_feature = i;
    else change_mod_feature(m, &f, true);
    return true;
}

// "down*N" or "up*N": N notches of the wheel, turned with the pointer at the
// middle of the window, or "... over TEXT" on the text's first glyph; the
// pointer comes there in the call before.
bool wheel_step(WalkRun *run, LauncherPlatform *platform, const HostWalkStep &s) {
    const size_t over = s.arg.find(" over ");
    int times = 1;
    std::string until;
    const int way = press_way(s.arg.substr(0, over), &times, &until);
    run->pointer_near = !run->pointer_near;
    if (run->pointer_near) {
        ImVec2 at(float(platform->width) / 2.0f, float(platform->height) / 2.0f);
        if (over != std::string::npos) {
            at = drawn_at(without_spaces(s.arg.substr(over + 6)), 0);
            if (at.x < 0.0f) {
                run->pointer_near = false;
                return fail(run, s, "no such text");
            }
        }
        const float scale = platform->coord_scale > 0.0f ? platform->coord_scale : 1.0f;
        move_pointer(platform, int(at.x * scale), int(at.y * scale));
        return false;
    }
    for (int i = 0; i < times; ++i) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.windowID = SDL_GetWindowID(platform->window);
        e.wheel.y = way == 0 ? -1 : 1;
        e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        SDL_PushEvent(&e);
    }
    return true;
}

// A press of the pad's button by its SDL name ("rightshoulder").
void button_step(const std::string &name) {
    const int count = SDL_NumJoysticks();
    SDL_Event e{};
    e.cbutton.which = count > 0 ? SDL_JoystickGetDeviceInstanceID(count - 1) : 0;
    e.cbutton.button = Uint8(SDL_GameControllerGetButtonFromString(name.c_str()));
    for (const bool down : {true, false}) {
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&e);
    }
}

// "NAME VALUE": the pad's axis by its SDL name ("righty") moved to the value,
// where it stays, as a stick held there.
bool axis_step(WalkRun *run, const HostWalkStep &s) {
    const size_t space = s.arg.find(' ');
    const SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(s.arg.substr(0, space).c_str());
    const int value = std::atoi(s.arg.c_str() + space + 1);
    if (axis == SDL_CONTROLLER_AXIS_INVALID || value < -32768 || value > 32767) return fail(run, s, "no such axis or value");
    const int count = SDL_NumJoysticks();
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = count > 0 ? SDL_JoystickGetDeviceInstanceID(count - 1) : 0;
    e.caxis.axis = Uint8(axis);
    e.caxis.value = Sint16(value);
    SDL_PushEvent(&e);
    return true;
}

// What the player sees at rest: the focus, as after a press, and how far
// each window and region shown is scrolled.
void report_step(const WalkRun &run, const std::string &label) {
    const std::string tag = walk_tag(run) + "report " + label + " ";
    std::printf("%sfocus %s\n", tag.c_str(), nav_focus_text().c_str());
    for (const ImGuiWindow *w : GImGui->Windows) {
        if (!w->Active) continue;
        std::printf("%sscroll %s at %.0f of %.0f\n", tag.c_str(), w->Name, double(w->Scroll.y),
                    double(w->ScrollMax.y));
    }
}

// cells: what each item of the windows whose name holds the text drew
// (cell_texts.h); cells_page: the same at each place of the page from here
// to its end, its regions scrolled half their height at a time.
bool cells_step(WalkRun *run, const HostWalkStep &s) {
    for (const CellText &cell : cell_texts(s.arg.c_str())) {
        char id[16] = "--------";
        if (cell.id) std::snprintf(id, sizeof id, "%08X", cell.id);
        std::printf("%scell %s %s\n", walk_tag(*run).c_str(), id, cell.text.c_str());
    }
    return s.kind == "cells" || !scroll_further(run, false);
}

// "WAY*N every MS": the presses of the run go MS milliseconds apart by the
// launcher's clock (the frames' time, which a window that draws nothing
// moves on through a pause of presses), each as soon as its time has come.
bool tap_step(WalkRun *run, LauncherPlatform *platform, int way, int times, int ms) {
    const double now = frame_pacer_now();
    if (!run->tapping) {
        run->tapping = true;
        run->tap_due = now;
    }
    // Frames come by the press's time, also while the window would rest.
    if (now < run->tap_due) {
        shell_frame_wake_after(run->tap_due - now);
        return false;
    }
    std::printf("%stap %d\n", walk_tag(*run).c_str(), run->step_presses + 1);
    nav_walk_press(run->pad, platform->window, way);
    run->tap_due += ms / 1000.0;
    if (++run->step_presses < times) {
        shell_frame_wake_after(ms / 1000.0);
        return false;
    }
    run->tapping = false;
    return true;
}

// One press of the run, after the focus the one before left is reported.
bool press_step(WalkRun *run, LauncherPlatform *platform, const HostWalkStep &s) {
    int times = 1;
    std::string until;
    const int way = press_way(s.arg, &times, &until);
    const size_t every = s.arg.find(" every ");
    if (every != std::string::npos) return tap_step(run, platform, way, times, std::atoi(s.arg.c_str() + every + 7));
    if (run->step_pressing) {
        std::printf("%sfocus %s\n", walk_tag(*run).c_str(), nav_focus_text().c_str());
        if (!until.empty() && focus_is(until)) {
            run->step_pressing = false;
            return true;
        }
        // Pressed on though the focus stays, it would stay.
        run->step_stayed = GImGui->NavId == run->step_focus ? run->step_stayed + 1 : 0;
        run->step_focus = GImGui->NavId;
        if (run->step_presses >= times || (!until.empty() && run->step_stayed >= 3)) {
            run->step_pressing = false;
            if (!until.empty()) return fail(run, s, "the focus never came there");
            return true;
        }
    } else {
        run->step_focus = GImGui->NavId;
        run->step_stayed = 0;
    }
    run->step_pressing = true;
    ++run->step_presses;
    nav_walk_press(run->pad, platform->window, way);
    return false;
}

void start_seek(WalkRun *run, const std::string &what, int n) {
    const size_t within = what.find(" within ");
    const std::string text = what.substr(0, within);
    run->seek = NavWalk{};
    if (within != std::string::npos) run->seek.seek_within = what.substr(within + 8);
    run->seek.pad = run->pad;
    run->seek.root.clear();
    run->seek.resizes.clear();
    run->seek.seek = text;
    run->seek.seek_n = n;
    run->seeking = true;
}

// A resize step: the window's size in pixels for the size asked in the
// UI's units, then frames until the UI has it (a bound only for a window
// server that never gives it).
bool resize_step(WalkRun *run, LauncherPlatform *platform, const HostWalkStep &s) {
    float w = 0.0f, h = 0.0f;
    if (std::sscanf(s.arg.c_str(), "%fx%f", &w, &h) != 2) return fail(run, s, "no size");
    const ImVec2 now = ImGui::GetIO().DisplaySize;
    if (run->resize_waited < 0) {
        int pw = 0, ph = 0;
        SDL_GetWindowSize(platform->window, &pw, &ph);
        SDL_SetWindowSize(platform->window, int(w * float(pw) / now.x + 0.5f), int(h * float(ph) / now.y + 0.5f));
        run->resize_waited = 0;
        return false;
    }
    const bool sized = std::fabs(now.x - w) <= 1.0f && std::fabs(now.y - h) <= 1.0f;
    if (!sized && ++run->resize_waited < 20000) return false;
    run->resize_waited = -1;
    if (!sized) return fail(run, s, "the window never took that size");
    std::printf("%sstep resize %s: focus %s\n", walk_tag(*run).c_str(), s.arg.c_str(), nav_focus_text().c_str());
    return true;
}

// A reach step, "TEXT[|N][ within WINDOW][ via MENU]": the seek's frames
// run on their own between the calls. A control not found there is looked for in the menu
// that MENU (a control found the same way) opens when pressed, as where a
// narrow footer gathers its buttons.
bool reach_step(WalkRun *run, LauncherPlatform *platform, const HostWalkStep &s) {
    const size_t via_at = s.arg.find(" via ");
    const std::string via = via_at == std::string::npos ? "" : s.arg.substr(via_at + 5);
    std::string text = s.arg.substr(0, via_at);
    const size_t within = text.find(" within ");
    const std::string where = within == std::string::npos ? "" : text.substr(within);
    text = text.substr(0, within);
    int n = 1;
    const size_t bar = text.rfind('|');
    if (bar != std::string::npos && std::atoi(text.c_str() + bar + 1) > 0) {
        n = std::atoi(text.c_str() + bar + 1);
        text.resize(bar);
    }
    text += where;
    auto failed = [&](const char *why) {
        run->reach_stage = 0;
        std::string seen;
        for (const auto &c : run->seek.controls) seen += "\n  " + c.second;
        return fail(run, s,
                    (std::string(why) + " (" + run->seek.ended + " after " + std::to_string(run->seek.presses) +
                     " presses), the focus on " + nav_focus_text() + "; the moves came to:" + seen)
                        .c_str());
    };
    switch (run->reach_stage) {
    case 0:
        start_seek(run, text, n);
        run->reach_stage = 1;
        return false;
    case 1:
        if (run->seek.found) break;
        if (via.empty()) return failed("the moves never came there");
        start_seek(run, via, 1);
        run->reach_stage = 2;
        return false;
    case 2:
        if (!run->seek.found) return failed("the moves came neither there nor to the menu");
        nav_walk_press(run->pad, platform->window, 4);
        run->reach_stage = 3;
        return false;
    case 3:
        start_seek(run, text, n);
        run->reach_stage = 4;
        return false;
    default:
        if (!run->seek.found) return failed("the menu does not hold it");
        break;
    }
    std::printf("%sstep reach %s in %d presses on %s\n", walk_tag(*run).c_str(), s.arg.c_str(), run->seek.presses,
                nav_focus_text().c_str());
    run->reach_stage = 0;
    run->seek = NavWalk{};
    return true;
}

}  // namespace

std::string walk_tag(const WalkRun &run) { return std::string(TEST_HOST_TAG "walk ") + run.walk->name + " "; }

bool walk_change(WalkRun *run, const std::string &change, std::string *error) {
    auto trim = [](const std::string &t) {
        const size_t a = t.find_first_not_of(" \t"), b = t.find_last_not_of(" \t");
        return a == std::string::npos ? std::string() : t.substr(a, b - a + 1);
    };
    const std::string text = trim(change);
    const size_t space = text.find(' ');
    if (space == std::string::npos || text.find('=') == std::string::npos) {
        *error = "no SECTION KEY = VALUE";
        return false;
    }
    if (!run->service_change) {
        *error = "no service to change";
        return false;
    }
    const std::string section = text.substr(0, space);
    // The lines of one step change the lists between two frames.
    for (size_t at = space + 1; at <= text.size();) {
        size_t end = text.find(" ; ", at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        const size_t eq = line.find('=');
        if (eq == std::string::npos) {
            *error = "no KEY = VALUE in " + line;
            return false;
        }
        if (!run->service_change(section, trim(line.substr(0, eq)), trim(line.substr(eq + 1)), error)) return false;
        at = end + 3;
    }
    return true;
}

bool known_step(const std::string &kind, const std::string &arg) {
    if (kind == "view") {
        for (const auto &v : kViews)
            if (arg == v.name) return true;
        return !arg.empty() && arg.find_first_not_of("0123456789") == std::string::npos;
    }
    if (kind == "flag") {
        for (const auto &f : kFlags)
            if (arg == f.name) return true;
        return false;
    }
    if (kind == "press") {
        const size_t end = arg.find_first_of(" *");
        return way_of(arg.substr(0, end)) >= 0;
    }
    if (kind == "wheel") {
        const std::string way = arg.substr(0, std::min(arg.find('*'), arg.find(' ')));
        return way == "down" || way == "up";
    }
    if (kind == "button") return SDL_GameControllerGetButtonFromString(arg.c_str()) != SDL_CONTROLLER_BUTTON_INVALID;
    if (kind == "axis")
        return arg.find(' ') != std::string::npos &&
               SDL_GameControllerGetAxisFromString(arg.substr(0, arg.find(' ')).c_str()) != SDL_CONTROLLER_AXIS_INVALID;
    if (kind == "open")
        return arg == "card_manager" || arg == "host_lobby" || arg.compare(0, 11, "mod_switch|") == 0 ||
               arg.compare(0, 11, "mod_select|") == 0;
    if (kind == "wait") return !arg.empty();
    if (kind == "netplay") return arg == "online" || arg == "lan";
    if (kind == "resize") return std::strchr(arg.c_str(), 'x') != nullptr;
    if (kind == "card_select") return std::strchr(arg.c_str(), '|') != nullptr;
    if (kind == "shows" || kind == "hides") return arg.find('|') != std::string::npos && arg.back() != '|';
    if (kind == "type") return !arg.empty();
    if (kind == "change" && arg.find('=') != std::string::npos) return arg.find(' ') != std::string::npos;
    if (kind == "hover") return arg.size() > 1 && arg[0] == '@';
    if (kind == "change") return list_change_known(arg);
    return (kind == "click" || kind == "menu" || kind == "focus" || kind == "reach" || kind == "key" ||
            kind == "shot" || kind == "report" || kind == "cells" || kind == "cells_page") &&
           !arg.empty();
}

bool walk_step(WalkRun *run, LauncherModel *m, LauncherPlatform *platform) {
    const HostWalkStep &s = run->walk->steps[run->step];
    if (s.kind == "view") {
        int view = std::atoi(s.arg.c_str());
        for (const auto &v : kViews)
            if (s.arg == v.name) view = v.view;
        if (view == LAUNCHER_VIEW_NETPLAY) m->np_browser_active = 0;
        launcher_model_set_view(m, view);
    } else if (s.kind == "flag") {
        for (const auto &f : kFlags)
            if (s.arg == f.name) m->*f.flag = 1;
    } else if (s.kind == "wait") {
        std::string text;
        int n = 1;
        text_and_count(s.arg, &text, &n);
        if (controls_with(text, kStartsWith).empty()) {
            if (++run->waited_window <= 300) return false;
            return fail(run, s, ("it never came, among " + shown_texts()).c_str());
        }
        run->waited_window = 0;
    } else if (s.kind == "shows" || s.kind == "hides") {
        const size_t bar = s.arg.find('|');
        std::string drawn;
        if (window_drew(s.arg.substr(0, bar), s.arg.substr(bar + 1), &drawn) != (s.kind == "shows")) {
            if (++run->waited_window <= 300) return false;
            return fail(run, s, ("it never did; the window drew " + drawn).c_str());
        }
        run->waited_window = 0;
    } else if (s.kind == "type") {
        type_text(platform, s.arg);
    } else if (s.kind == "change" && s.arg.find('=') != std::string::npos) {
        std::string error;
        if (!walk_change(run, s.arg, &error)) return fail(run, s, error.c_str());
        std::printf("%sstep change %s\n", walk_tag(*run).c_str(), s.arg.c_str());
    } else if (s.kind == "netplay") {
        // As the netplay mode page's cards choose it.
        m->np_mode = s.arg == "online" ? LAUNCHER_NETPLAY_ONLINE : LAUNCHER_NETPLAY_LAN;
    } else if (s.kind == "open" && s.arg == "card_manager") {
        // As the SAVES panel's button does.
        card_manager_ui::open_manager(m->card_service, m->settings.memcard_path[0], m->settings.memcard_path[1]);
    } else if (s.kind == "open" && s.arg == "host_lobby") {
        // As the netplay footer's Host Lobby does.
        footer_host_lobby(m);
    } else if (s.kind == "open") {
        return mod_feature_step(run, m, s);
    } else if (s.kind == "card_select") {
        const int slot = std::atoi(s.arg.c_str()), index = std::atoi(std::strchr(s.arg.c_str(), '|') + 1);
        if (slot < 0 || slot > 1 || index < 0 || size_t(index) >= card_manager_ui::cards[slot].card.saves.size())
            return fail(run, s, "no such save");
        card_manager_ui::cards[slot].selected = index;
    } else if (s.kind == "key") {
        key(platform, s.arg);
    } else if (s.kind == "wheel") {
        return wheel_step(run, platform, s);
    } else if (s.kind == "button") {
        button_step(s.arg);
    } else if (s.kind == "axis") {
        return axis_step(run, s);
    } else if (s.kind == "report") {
        report_step(*run, s.arg);
    } else if (s.kind == "shot") {
        launcher_capture_png(s.arg.c_str(), platform->pixel_width, platform->pixel_height);
    } else if ((s.kind == "click" || s.kind == "menu" || s.kind == "hover") && s.arg[0] == '@') {
        std::string text;
        int n = 1;
        text_and_count(s.arg.substr(1), &text, &n);
        const ImVec2 at = drawn_at(text, n - 1);
        if (at.x < 0.0f) return scroll_further(run) ? false : fail(run, s, "no such text");
        if (!run->pointer_near)
            std::printf("%sstep %s %s at %.0f,%.0f\n", walk_tag(*run).c_str(), s.kind.c_str(), s.arg.c_str(),
                        double(at.x), double(at.y));
        if (s.kind == "hover") return hover(run, platform, at);
        return click(run, platform, at, s.kind == "menu" ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT);
    } else if (s.kind == "click" || s.kind == "menu" || s.kind == "focus") {
        const AddedItem *item = control_named(s.arg);
        if (!item && scroll_further(run)) return false;
        if (!item) return fail(run, s, ("no such control among " + shown_texts()).c_str());
        if (!run->pointer_near)
            std::printf("%sstep %s %s on %08X in %s at %.0f,%.0f text %s\n", walk_tag(*run).c_str(), s.kind.c_str(),
                        s.arg.c_str(), item->id, item->window->Name, double(item->rect.Min.x),
                        double(item->rect.Min.y), control_text(*item).c_str());
        ImRect r = item->rect;
        r.ClipWithFull(item->clip);
        if (s.kind == "focus") focus(*item);
        else return click(run, platform, r.GetCenter(), s.kind == "menu" ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT);
    } else if (s.kind == "press") {
        return press_step(run, platform, s);
    } else if (s.kind == "cells" || s.kind == "cells_page") {
        return cells_step(run, s);
    } else if (s.kind == "reach") {
        return reach_step(run, platform, s);
    } else if (s.kind == "resize") {
        return resize_step(run, platform, s);
    } else if (s.kind == "change") {
        std::string done, why;
        if (!list_change(m, s.arg, &done, &why)) return fail(run, s, why.c_str());
        std::printf("%sstep change %s: %s\n", walk_tag(*run).c_str(), s.arg.c_str(), done.c_str());
    }
    return true;
}

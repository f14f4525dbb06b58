#include "ui/shell/kit/imgui_nav.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "ui/shell/kit/imgui_internal_186.h"
#include "ui/shell/kit/imgui_nav_glue.h"
#include "ui/shell/kit/launcher_imgui_sdl.h"

namespace {

// Keys whose presses the glue reads itself: through the library's key map
// where it names them, else by SDL scancode.
enum NavKey { kKeyEscape, kKeyEnter, kKeyPadEnter, kKeySpace, kKeyBackspace, kKeyLeft, kKeyRight, kKeyPageUp,
              kKeyPageDown, kKeyTab, kKeyF10, kKeyApplication, kKeyMenu, kKeyCount };
const int kMapped[kKeyCount] = {ImGuiKey_Escape,    ImGuiKey_Enter,     ImGuiKey_KeyPadEnter, ImGuiKey_Space,
                                ImGuiKey_Backspace, ImGuiKey_LeftArrow, ImGuiKey_RightArrow,  ImGuiKey_PageUp,
                                ImGuiKey_PageDown,  ImGuiKey_Tab,       -1,                   -1,
                                -1};
const int kScancodes[kKeyCount] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, SDL_SCANCODE_F10, SDL_SCANCODE_APPLICATION,
                                   SDL_SCANCODE_MENU};

// What a press asks of the glue, and the keys and pad buttons that make it:
// a key (with Shift held, or whatever the modifiers), a navigation input of
// the pad, or an SDL pad button the library has no input for.
enum NavPress { kPressActivate, kPressBack, kPressContext, kPressFocusShortcut, kPressTab, kPressTabBack };
const struct {
    NavPress press;
    NavKey key;       // kKeyCount: none
    int shift;        // 1 held, 0 not held, -1 either
    int pad;          // ImGuiNavInput, -1: none
    int pad_button;   // SDL_GameControllerButton, -1: none
} kPresses[] = {
    {kPressActivate, kKeyEnter, -1, ImGuiNavInput_Activate, -1},
    {kPressActivate, kKeyPadEnter, -1, -1, -1},
    {kPressActivate, kKeySpace, -1, -1, -1},
    {kPressBack, kKeyEscape, -1, ImGuiNavInput_Cancel, -1},
    {kPressContext, kKeyApplication, -1, ImGuiNavInput_Menu, -1},
    {kPressContext, kKeyMenu, -1, -1, -1},
    {kPressContext, kKeyF10, 1, -1, -1},
    {kPressFocusShortcut, kKeyBackspace, -1, ImGuiNavInput_Cancel, SDL_CONTROLLER_BUTTON_START},
    {kPressTab, kKeyTab, 0, -1, -1},
    {kPressTabBack, kKeyTab, 1, -1, -1},
};

struct NavState {
    ImGuiContext *context = nullptr;  // the state belongs to one GUI context
    ImGuiID paging_region = 0;        // a joined region paging on its own
    bool key_was_down[kKeyCount] = {};
    bool key_pressed[kKeyCount] = {};
    // The pad's navigation inputs as the frame before saw them, and their
    // presses in this frame.
    bool pad_was_down[ImGuiNavInput_COUNT] = {};
    bool pad_pressed[ImGuiNavInput_COUNT] = {};
    // A key or pad input taken by the glue stays away from the library until
    // it is released, so a held key does not reach it as a late press.
    bool escape_taken = false, cancel_taken = false, sideways_taken = false, tab_taken = false;
    int escape_index = -1;  // the key map's Escape while the library does not see it
    bool enter_activates = false;

    // Controls that left and right change: drawn in the frame before, and
    // in this one.
    std::vector<ImGuiID> steppers_before, steppers;
    ImGuiID step_id = 0;
    int step = 0;
    int held_dir = 0;
    float held_for = 0.0f;

    ImGuiID context_id = 0;
    bool cancel_popup = false;
    bool focus_shortcut = false;

    // A directional move, tried in stages until one finds a control.
    struct Move {
        ImGuiDir dir = ImGuiDir_None;
        ImGuiID regions[6] = {};  // the scrolling regions and columns around the focus, innermost first
        int region_count = 0;
        int stage = 0;      // 2 x the region (region_count: the whole window) + 1 when stretched
        bool retry = false;  // the stage waits to be submitted in this pass
        ImGuiID kept = 0;    // the region scored on its own in this pass
    } move;
    // The focus's window given the region of a move's stage as its root for
    // the moves, the root it had, and the region, joined to the window's
    // moves before.
    ImGuiWindow *rooted = nullptr;
    ImGuiWindow *rooted_from = nullptr;
    ImGuiWindow *rooted_region = nullptr;
    // The navigation inputs of the frame's first pass, for the passes after.
    float nav_inputs[ImGuiNavInput_COUNT] = {};
    bool back = false;  // Escape or pad B with nothing open
    ImGuiID ring_for = 0;  // a default focus that shows its ring once it is taken
    ImGuiID reveal = 0;    // a focus to scroll into sight when its control is added
    // The window's default focus control in this pass, and as the frame
    // before ended.
    ImGuiID default_id = 0;
    ImGuiID default_before = 0;
    // A focus lost with its item is looked for anew in the next frame, or
    // given to the control that refocus names.
    bool reinit = false;
    struct Refocus {
        ImGuiID id = 0;
        ImGuiWindow *window = nullptr;
        ImRect rect;
        bool ring = false;
        bool let_go = false;  // the text field being edited lets go of the keys first (Tab)
    } refocus;
    // A Tab whose way leads into a region scrolled out of view waits a frame
    // laid out with every region (lay_out_all, that frame and the next,
    // where the focus lands): its direction (0: none), the focus it leaves,
    // and whether a text field being edited lets go of the keys.
    struct Tab {
        int dir = 0;
        ImGuiID from = 0;
        bool let_go = false;
        const ImGuiWindow *entering = nullptr;  // the region out of view it goes into
        std::vector<const ImGuiWindow *> scrolled;  // regions scrolled into view for it
        // A row selected first, its pane before the focus, until the step
        // lands (the focus on another row would take the selection back);
        // asked once.
        ImGuiID selects = 0;
    } tab;
    bool lay_out_all = false;
    // The focus after a change of layout: the control out of sight since a
    // change, whether it was brought into sight in the frame before, and
    // whether a press on it was withheld in this one.
    ImGuiID following = 0;
    bool revealed = false;
    bool withheld = false;
    // The focus waits in this frame (nav_focus_waits), and did in the one
    // before.
    bool waits = false, waited = false;
    bool pressing = false;  // Enter, Space, pad A or pad Y pressed in this frame
    bool reinit_asked = false;  // the window looks for it in this frame
    bool came_back = false;     // a way back gave it to the control that left the page
    ImGuiID init_result = 0;    // what it found, as the frame ended
    bool settling = false;      // presses wait until it is found
    ImGuiID frame_nav_id = 0;  // the focus as the frame began
    bool kept_unlaid = false;  // the frame ended with the focus kept in a region it skipped
    // The popups open as the frame before ended: each with the control that
    // had the focus as it opened and the window that control was in.
    struct Opened {
        ImGuiID popup;
        ImGuiID opener;
        const ImGuiWindow *source;
    };
    std::vector<Opened> opened;
    ImGuiWindow *pass_nav_window = nullptr;  // the focus's window as the pass began
    // nav_prefer_begin: the result found before the region, while it looks.
    bool preferring = false;
    ImGuiID saved_result = 0;
    ImRect saved_rect;
};

NavState s_nav;

int key_index(NavKey k) { return kMapped[k] >= 0 ? ImGui::GetIO().KeyMap[kMapped[k]] : kScancodes[k]; }

// Whether the press was made in this frame by the keys or by the pad, each
// only while it steers.
bool pressed(NavPress press, bool keys, bool pad, bool *by_key = nullptr, bool *by_pad = nullptr) {
    const ImGuiIO &io = ImGui::GetIO();
    bool key = false, button = false;
    for (const auto &p : kPresses) {
        if (p.press != press) continue;
        const bool shift = p.shift < 0 || (p.shift == 1) == io.KeyShift;
        key = key || (keys && p.key != kKeyCount && s_nav.key_pressed[p.key] && shift);
        button = button || (pad && p.pad >= 0 && s_nav.pad_pressed[p.pad]) ||
                 (pad && p.pad_button >= 0 && launcher_imgui_sdl_pad_pressed(p.pad_button));
    }
    if (by_key) *by_key = key;
    if (by_pad) *by_pad = button;
    return key || button;
}

// A text field is being edited, and whether its text differs from the text
// it had as the edit began.
bool typing() {
    const ImGuiContext &g = *GImGui;
    return g.ActiveId != 0 && g.InputTextState.ID == g.ActiveId;
}

bool text_edited() {
    const ImGuiInputTextState &state = GImGui->InputTextState;
    if (!typing() || state.TextW.Size == 0) return false;
    std::vector<char> now(size_t(state.CurLenW) * 4 + 1);
    ImTextStrToUtf8(now.data(), int(now.size()), state.TextW.Data, state.TextW.Data + state.CurLenW);
    const char *was = state.InitialTextA.Size > 0 ? state.InitialTextA.Data : "";
    return std::strcmp(now.data(), was) != 0;
}

bool key_down(NavKey k) {
    const int index = key_index(k);
    return index >= 0 && index < IM_ARRAYSIZE(ImGuiIO::KeysDown) && ImGui::GetIO().KeysDown[index];
}

void take_key(NavKey k) {
    const int index = key_index(k);
    if (index >= 0 && index < IM_ARRAYSIZE(ImGuiIO::KeysDown)) ImGui::GetIO().KeysDown[index] = false;
}

bool pad_on() {
    const ImGuiIO &io = ImGui::GetIO();
    return (io.ConfigFlags & ImGuiConfigFlags_NavEnableGamepad) && (io.BackendFlags & ImGuiBackendFlags_HasGamepad);
}

bool popup_open() { return GImGui->OpenPopupStack.Size > 0; }

// No control active, a text field being edited included. (The library's
// io.WantTextInput lags two frames behind a field that let go of the keys:
// a press then would reach the library, which would leave the region.)
bool nothing_active() { return GImGui->ActiveId == 0; }

ImGuiWindow *top_popup() {
    const ImGuiContext &g = *GImGui;
    return g.OpenPopupStack.Size > 0 ? g.OpenPopupStack.back().Window : nullptr;
}

// Which of two candidates of a move is nearer, by the library's own rule.
bool nearer(const ImGuiNavItemData &a, const ImGuiNavItemData &b) {
    return a.DistBox < b.DistBox || (a.DistBox == b.DistBox && a.DistCenter < b.DistCenter);
}

// The library prefers any control of the focused region to a nearer one
// outside it, unless that one is in a direct child; the launcher's regions
// nest (page, column, panel), so a move takes the nearest control of the
// whole window.
void choose_nearest_move() {
    ImGuiContext &g = *GImGui;
    if (!g.NavMoveSubmitted || g.NavMoveForwardToNextFrame || (g.NavMoveFlags & kNavSpecialMoves)) return;
    if (g.NavMoveResultOther.ID == 0 || g.NavMoveResultLocal.ID == 0) return;
    if (nearer(g.NavMoveResultOther, g.NavMoveResultLocal)) g.NavMoveResultLocal = g.NavMoveResultOther;
}

// The focused control's rectangle on the screen.
ImRect nav_rect() {
    ImGuiContext &g = *GImGui;
    ImGuiWindow *w = g.NavWindow;
    const ImRect &rel = w->NavRectRel[g.NavLayer];
    const ImVec2 o = w->DC.CursorStartPos;
    return ImRect(rel.Min.x + o.x, rel.Min.y + o.y, rel.Max.x + o.x, rel.Max.y + o.y);
}

// The library measures every move from the focused control's left edge;
// moves to the left and right start from its middle instead, so a control
// drawn inside a wider one (a row's button) lies to the right of the row
// and the row to the left of it, and a move does not bounce between them.
void score_sideways_moves_from_the_middle() {
    ImGuiContext &g = *GImGui;
    if (!g.NavMoveSubmitted || !g.NavWindow || g.NavId == 0) return;
    if (g.NavMoveDir != ImGuiDir_Right && g.NavMoveDir != ImGuiDir_Left) return;
    if (g.NavMoveFlags & kNavSpecialMoves) return;
    if (s_nav.move.dir != ImGuiDir_None && s_nav.move.stage % 2 != 0) return;  // stretched already
    const float x = nav_rect().GetCenter().x;
    g.NavScoringRect.Min.x = g.NavScoringRect.Max.x = x;
}

// The window of a joined region around the window w (w itself included).
ImGuiWindow *region_around(ImGuiWindow *w, ImGuiID child_id) {
    for (; w; w = w->ParentWindow)
        if (w->ChildId == child_id) return w;
    return nullptr;
}

// A region that joins the window's moves and scrolls along the move's axis:
// its controls past its edges are out of sight, further away on the screen
// than the window's controls around it.
bool scrolls_along(const ImGuiWindow *w, ImGuiDir dir) {
    const bool vertical = dir == ImGuiDir_Up || dir == ImGuiDir_Down;
    return (vertical ? w->ScrollMax.y : w->ScrollMax.x) > 0.0f;
}

// A directional move goes to the nearest control that way inside the
// scrolling region around the focus, and the region scrolls to it; only when
// the region has none that way does the move look in the region around it,
// and so on out to the whole window. (Scored over the whole window at once,
// a control in view outside the region, such as the footer under a page,
// would come ahead of the region's own controls past its edge.) Each stage
// is scored as the library scores, then, when that finds nothing, once more
// with the focused control stretched across the window: the library looks
// only within a quarter turn of the move, measured from the control's edge;
// stretched, any control on that side counts, the nearest row or column
// first. A stage that finds nothing hands the move to the next one in the
// following pass.
void start_move(ImGuiContext &g) {
    NavState::Move &m = s_nav.move;
    m = NavState::Move{};
    if (!g.NavMoveSubmitted || g.NavMoveForwardToNextFrame || (g.NavMoveFlags & kNavSpecialMoves)) return;
    if (g.NavMoveDir == ImGuiDir_None || !g.NavWindow || g.NavId == 0) return;
    // A popup's move that found nothing wraps around to the popup's far edge
    // once, as the library does; that try is its last.
    if (g.NavMoveFlags & ImGuiNavMoveFlags_Forwarded) return;
    m.dir = g.NavMoveDir;
    const bool vertical = m.dir == ImGuiDir_Up || m.dir == ImGuiDir_Down;
    for (ImGuiWindow *w = g.NavWindow; w && (w->Flags & ImGuiWindowFlags_NavFlattened); w = w->ParentWindow) {
        // A column (a region with another beside it): a move up or down
        // stays in it while it has a control that way, rather than zig-zag
        // between the columns.
        const bool stage = scrolls_along(w, m.dir) || (vertical && nav_region_is_column(w));
        if (stage && m.region_count < IM_ARRAYSIZE(m.regions)) m.regions[m.region_count++] = w->ChildId;
    }
}

// A region that found nothing that way among what it laid out may hold
// more out of sight that it did not lay out at all (a table scrolled wholly
// away, the rows a list leaves out): it scrolls a step that way, up to its
// end, before the move leaves it. True when it scrolled.
bool scroll_region_on(NavState::Move &m) {
    ImGuiContext &g = *GImGui;
    ImGuiWindow *w = region_around(g.NavWindow, m.regions[m.stage / 2]);
    if (!w) return false;
    const bool vertical = m.dir == ImGuiDir_Up || m.dir == ImGuiDir_Down;
    const int axis = vertical ? ImGuiAxis_Y : ImGuiAxis_X;
    const float step = 0.5f * (vertical ? w->InnerRect.GetHeight() : w->InnerRect.GetWidth());
    const bool back = m.dir == ImGuiDir_Up || m.dir == ImGuiDir_Left;
    const float at = w->Scroll[axis], end = back ? 0.0f : w->ScrollMax[axis];
    if (step <= 0.0f || (back ? at <= end : at >= end)) return false;
    const float to = back ? ImMax(end, at - step) : ImMin(end, at + step);
    if (vertical) ImGui::SetScrollY(w, to);
    else ImGui::SetScrollX(w, to);
    return true;
}

// A move to the left that found nothing in a submenu of a menu goes back to
// the menu's row that opened it, the submenu closing (moves stay in the
// menu that has the focus; the library closes only a submenu's own
// submenus so).
void leave_submenu(ImGuiDir dir) {
    ImGuiContext &g = *GImGui;
    ImGuiWindow *top = top_popup();
    if (dir != ImGuiDir_Left || !top || !(top->Flags & ImGuiWindowFlags_ChildMenu) || !top->ParentWindow ||
        !(top->ParentWindow->Flags & ImGuiWindowFlags_Popup) || !g.NavWindow || g.NavWindow->RootWindowForNav != top)
        return;
    ImGui::ClosePopupToLevel(g.OpenPopupStack.Size - 1, true);
    g.NavDisableHighlight = false;
}

// Before a pass: whether the stage scored in the pass before found a
// control, else the next stage.
void resolve_move() {
    ImGuiContext &g = *GImGui;
    NavState::Move &m = s_nav.move;
    m.kept = 0;
    m.retry = false;
    if (m.dir == ImGuiDir_None) return;
    const bool scored = g.NavMoveSubmitted && !g.NavMoveForwardToNextFrame && g.NavMoveDir == m.dir &&
                        !(g.NavMoveFlags & kNavSpecialMoves);
    const bool found = g.NavMoveResultLocal.ID != 0 || g.NavMoveResultOther.ID != 0;
    if (!scored || found || !g.NavWindow || g.NavId == 0) {
        m.dir = ImGuiDir_None;
        return;
    }
    if (m.stage % 2 == 1 && m.stage / 2 < m.region_count && scroll_region_on(m)) {
        --m.stage;  // the region's own stage again, on what came into sight
        m.retry = true;
        return;
    }
    if (++m.stage > 2 * m.region_count + 1) {
        leave_submenu(m.dir);
        m.dir = ImGuiDir_None;
        return;
    }
    m.retry = true;
}

// Right after the library began the pass: the move's stage to score in it.
void score_move_stage() {
    ImGuiContext &g = *GImGui;
    NavState::Move &m = s_nav.move;
    // A stage of a region took the region out of the window's moves and gave
    // the focus's window the region as its root; the library gives both back
    // only as it begins them again, after the controls drawn before them,
    // which the next stage scores too.
    if (s_nav.rooted) {
        s_nav.rooted->RootWindowForNav = s_nav.rooted_from;
        s_nav.rooted_region->Flags |= ImGuiWindowFlags_NavFlattened;
    }
    s_nav.rooted = s_nav.rooted_region = nullptr;
    if (m.retry) {
        m.retry = false;
        if (g.NavMoveSubmitted || !g.NavWindow || g.NavId == 0) {
            start_move(g);  // a new move replaced it
        } else if (m.stage % 2 == 0) {
            ImGui::NavMoveRequestSubmit(m.dir, m.dir, ImGuiNavMoveFlags_None, ImGuiScrollFlags_None);
        } else {
            ImRect r = nav_rect();
            const float far = 100000.0f;
            const ImVec2 c = r.GetCenter();
            if (m.dir == ImGuiDir_Up || m.dir == ImGuiDir_Down) {
                r.Min.x = c.x - far;
                r.Max.x = c.x + far;
            } else {
                r.Min.y = c.y - far;
                r.Max.y = c.y + far;
            }
            ImGui::NavMoveRequestSubmit(m.dir, m.dir, ImGuiNavMoveFlags_None,
                                        ImGuiScrollFlags_KeepVisibleEdgeX | ImGuiScrollFlags_KeepVisibleEdgeY);
            g.NavScoringRect = r;
        }
    } else if (g.NavMoveSubmitted) {
        start_move(g);
    }
    if (m.dir == ImGuiDir_None || m.stage / 2 >= m.region_count) return;
    // The region leaves the window's moves for this pass, so that only its
    // own controls are scored; the focused control's window belongs to it
    // from the start of the pass, before it is drawn again.
    m.kept = m.regions[m.stage / 2];
    if (ImGuiWindow *region = region_around(g.NavWindow, m.kept)) {
        s_nav.rooted = g.NavWindow;
        s_nav.rooted_from = g.NavWindow->RootWindowForNav;
        s_nav.rooted_region = region;
        g.NavWindow->RootWindowForNav = region;
    }
}

// Left and right on a control that takes them: a step at the press, then
// repeated while held, as the library repeats keys.
void read_steps(bool keys, bool pad) {
    ImGuiContext &g = *GImGui;
    ImGuiIO &io = g.IO;
    s_nav.step = 0;
    s_nav.step_id = 0;
    const bool left = (keys && key_down(kKeyLeft)) || (pad && io.NavInputs[ImGuiNavInput_DpadLeft] > 0.0f);
    const bool right = (keys && key_down(kKeyRight)) || (pad && io.NavInputs[ImGuiNavInput_DpadRight] > 0.0f);
    const int dir = (right ? 1 : 0) - (left ? 1 : 0);
    const bool on_stepper = g.NavId != 0 && nothing_active() && g.NavWindow &&
                            (!popup_open() || g.NavWindow->RootWindow == top_popup()) &&
                            std::find(s_nav.steppers_before.begin(), s_nav.steppers_before.end(), g.NavId) !=
                                s_nav.steppers_before.end();
    if ((on_stepper && dir != 0) || (s_nav.sideways_taken && (left || right))) {
        s_nav.sideways_taken = true;
        take_key(kKeyLeft);
        take_key(kKeyRight);
        io.NavInputs[ImGuiNavInput_DpadLeft] = io.NavInputs[ImGuiNavInput_DpadRight] = 0.0f;
    } else {
        s_nav.sideways_taken = false;
    }
    if (!on_stepper || dir == 0) {
        s_nav.held_dir = 0;
        return;
    }
    bool fire = false;
    if (dir != s_nav.held_dir) {
        s_nav.held_dir = dir;
        s_nav.held_for = 0.0f;
        fire = true;
    } else {
        const float before = s_nav.held_for;
        s_nav.held_for += io.DeltaTime;
        const float delay = io.KeyRepeatDelay, rate = io.KeyRepeatRate;
        if (s_nav.held_for >= delay && rate > 0.0f) {
            const int was = before < delay ? -1 : int((before - delay) / rate);
            fire = int((s_nav.held_for - delay) / rate) > was;
        }
    }
    if (!fire) return;
    s_nav.step = dir;
    s_nav.step_id = g.NavId;
    g.NavDisableHighlight = false;
    g.NavDisableMouseHover = true;
}

// Escape and pad B: the library cancels an active control itself; the
// glue closes the topmost popup, or leaves a modal to close itself through
// nav_cancel_popup, and with nothing open the press is the view's "back"
// (nav_back_pressed) and, for pad B, the focus shortcut's. The library's own
// answer, leaving a child region, would lose the focus. A text field being
// edited ends its edit first, Escape and pad B alike, keeping what was typed
// as a click elsewhere does (the library would put the text back): the
// field lets go of the keys as the frame begins, the focus staying on it
// with its ring, and only the next press goes back or closes. A text field
// of the topmost dialog that took the keys by itself as the dialog opened
// (no press or click began its edit) goes with the dialog at once while
// nothing was typed, unless it is the dialog's purpose
// (nav_purpose_field_last_item): its edit ends first, as one the player began.
struct PurposeField {
    const ImGuiContext *context = nullptr;
    ImGuiID id = 0;
} s_purpose;

void read_cancel(bool keys, bool pad) {
    ImGuiContext &g = *GImGui;
    ImGuiIO &io = g.IO;
    static struct {
        const ImGuiContext *context = nullptr;
        ImGuiID field = 0;        // the text field being edited
        bool chosen = false;      // a press or a click of the player began its edit
        bool pressed_before = false;  // Enter, Space or pad A in the frame before
    } edit;
    if (edit.context != &g) edit = {&g, 0, false, false};
    const ImGuiID editing = typing() ? g.ActiveId : 0;
    if (editing != edit.field) {
        edit.field = editing;
        const bool purpose = s_purpose.context == &g && editing == s_purpose.id;
        edit.chosen = editing != 0 && (edit.pressed_before || io.MouseClicked[0] || purpose);
    }
    edit.pressed_before = s_nav.pressing;
    s_nav.cancel_popup = false;
    s_nav.focus_shortcut = false;
    s_nav.back = false;
    bool escape = false, pad_b = false;
    const bool cancel = pressed(kPressBack, keys, pad, &escape, &pad_b);
    const bool free = nothing_active();
    const bool nothing_open = free && !popup_open();
    ImGuiWindow *top = top_popup();
    const bool modal = top && (top->Flags & ImGuiWindowFlags_Modal);
    const bool active_in_modal = modal && g.ActiveId != 0 && g.ActiveIdWindow && g.ActiveIdWindow->RootWindow == top;
    if (cancel && typing() && (!active_in_modal || edit.chosen || text_edited())) {
        if (escape) s_nav.escape_taken = true;
        if (pad_b) s_nav.cancel_taken = true;
        if (g.NavId == g.ActiveId && g.NavWindow) {
            NavState::Refocus &r = s_nav.refocus;
            r = NavState::Refocus{};
            r.id = g.NavId;
            r.window = g.NavWindow;
            r.rect = nav_rect();
            r.ring = true;
            r.let_go = true;
        } else {
            ImGui::ClearActiveID();
        }
    } else if (cancel && active_in_modal) {
        s_nav.cancel_popup = true;
    } else if (cancel && free) {
        if (escape) s_nav.escape_taken = true;
        if (pad_b) s_nav.cancel_taken = true;
        if (modal) {
            s_nav.cancel_popup = true;
        } else if (popup_open()) {
            ImGui::ClosePopupToLevel(g.OpenPopupStack.Size - 1, true);
            g.NavDisableHighlight = false;
        } else {
            s_nav.back = true;
        }
    }
    if (s_nav.cancel_taken) {
        if (io.NavInputs[ImGuiNavInput_Cancel] > 0.0f || pad_b) io.NavInputs[ImGuiNavInput_Cancel] = 0.0f;
        else s_nav.cancel_taken = false;
    }
    if (nothing_open && pressed(kPressFocusShortcut, keys, pad)) s_nav.focus_shortcut = true;
}

// A Tab's step to the control it comes to, ring on. One that leads into a
// region scrolled out of view (which lays out nothing) waits for the next
// frame, laid out with every region; that frame's order holds the region's
// controls, and the frame the focus lands in lays them out too, so that the
// control is scrolled into sight as it is added. A region that even so laid
// out no control may hold what lays out only in view (a table): it is
// scrolled into view, and the frame after steps on; so does a scrolling
// region it enters once scrolled to the end it enters it at. A Shift+Tab
// back onto a row whose pane the pane beside its list does not show selects
// that row first (the rows read nav_tab_selects_row), and the frame after,
// its pane laid out, steps on into it. A step passes each region once (it
// is scrolled into view once), so a Tab lands, or stops at the end, within
// as many frames as the window has regions.
void step_tab(bool waited) {
    NavState::Tab &t = s_nav.tab;
    NavState::Refocus r;
    const ImGuiWindow *hidden = nullptr;
    const NavTabStep step = nav_items_tab_step(t.dir, t.scrolled, t.selects, &hidden, &r.id, &r.window, &r.rect);
    if (step == kTabSelectRow) {
        t.selects = r.id;
        s_nav.lay_out_all = true;
        return;
    }
    if (step == kTabRegionScrolled) {
        t.scrolled.push_back(hidden);
        s_nav.lay_out_all = true;
        return;
    }
    auto inside = [](const ImGuiWindow *w, const ImGuiWindow *region) {
        for (; w; w = w->ParentWindow)
            if (w == region) return true;
        return false;
    };
    const ImGuiWindow *scroll = nullptr;
    if (step == kTabRegionHidden && waited) scroll = hidden;
    else if (t.entering && !(step == kTabToControl && inside(r.window, t.entering)) &&
             std::find(t.scrolled.begin(), t.scrolled.end(), t.entering) == t.scrolled.end())
        scroll = t.entering;
    if (scroll) {
        nav_items_scroll_into_view(scroll, t.dir);
        t.scrolled.push_back(scroll);
        t.entering = scroll;
    } else if (step == kTabRegionHidden) {
        t.entering = hidden;
    }
    if (scroll || step == kTabRegionHidden) {
        s_nav.lay_out_all = true;
        return;
    }
    if (step == kTabToControl) {
        r.ring = true;
        r.let_go = t.let_go;
        s_nav.refocus = r;
        s_nav.lay_out_all = waited;
    } else if (!t.scrolled.empty()) {
        s_nav.reveal = GImGui->NavId;  // back to the focus, which stays
    }
    t = NavState::Tab{};
}

// Tab and Shift+Tab: the focus goes to the next or the previous control the
// window's moves go through, in the order they are laid out, those of a
// region scrolled out of view included, not past the first or the last; a
// text field being edited lets go of the keys first. (The library's own
// tabbing stops only at text fields.)
void read_tab(bool keys) {
    ImGuiContext &g = *GImGui;
    const ImGuiIO &io = g.IO;
    if (s_nav.tab_taken) {
        if (key_down(kKeyTab)) take_key(kKeyTab);
        else s_nav.tab_taken = false;
    }
    s_nav.lay_out_all = false;
    if (s_nav.tab.dir != 0) {
        if (g.NavId == s_nav.tab.from) step_tab(true);
        else s_nav.tab = NavState::Tab{};
    }
    if (!keys || io.KeyCtrl || io.KeyAlt) return;
    const int dir = pressed(kPressTab, keys, false) ? 1 : pressed(kPressTabBack, keys, false) ? -1 : 0;
    if (dir == 0 || (g.ActiveId != 0 && !typing())) return;
    take_key(kKeyTab);
    s_nav.tab_taken = true;
    s_nav.tab = NavState::Tab{};
    s_nav.tab.dir = dir;
    s_nav.tab.from = g.NavId;
    s_nav.tab.let_go = typing();
    step_tab(false);
    g.NavDisableHighlight = false;
    g.NavDisableMouseHover = true;
}

// Escape, once the glue took it, stays a key the pages can read (auto map
// stops on it); only the library's navigation stops seeing it, in every
// pass of the frame, until nav_frame_started.
void hide_taken_escape() {
    ImGuiIO &io = ImGui::GetIO();
    if (!s_nav.escape_taken) return;
    if (!key_down(kKeyEscape)) {
        s_nav.escape_taken = false;
        return;
    }
    s_nav.escape_index = io.KeyMap[ImGuiKey_Escape];
    io.KeyMap[ImGuiKey_Escape] = -1;
}

bool page_key_down() { return key_down(kKeyPageUp) || key_down(kKeyPageDown); }

// Page Up or Page Down with the focus in a region that joins the window's
// moves and scrolls: the region pages through its own rows, as a region of
// its own does, until the move is done (joined, a page reaches past it into
// the window). It leaves the window's moves before this frame's items are
// scored, the window's own ahead of it included. A region that does not
// scroll pages with the window around it.
void start_paging(ImGuiContext &g) {
    ImGuiWindow *w = g.NavWindow;
    if (!w || !(w->Flags & ImGuiWindowFlags_NavFlattened) || w->ScrollMax.y <= 0.0f || !page_key_down()) return;
    s_nav.paging_region = w->ChildId;
    w->Flags &= ~ImGuiWindowFlags_NavFlattened;
    w->RootWindowForNav = w;
}

// A pad move from a control that its window shows only in part (clicked at
// the edge of a list) would lose the focus: the library then starts the move
// from no control at all. The move starts from what shows of it instead.
void keep_focus_of_pad_move(ImGuiContext &g) {
    ImGuiWindow *w = g.NavWindow;
    if (!w || g.NavId == 0 || g.NavLayer != ImGuiNavLayer_Main) return;
    bool moving = false;
    for (ImGuiNavInput d : {ImGuiNavInput_DpadLeft, ImGuiNavInput_DpadRight, ImGuiNavInput_DpadUp,
                            ImGuiNavInput_DpadDown})
        moving = moving || s_nav.pad_pressed[d];
    if (!moving) return;
    const ImRect view = ImGui::WindowRectAbsToRel(
        w, ImRect(w->InnerRect.Min.x - 1.0f, w->InnerRect.Min.y - 1.0f, w->InnerRect.Max.x + 1.0f, w->InnerRect.Max.y + 1.0f));
    ImRect &r = w->NavRectRel[g.NavLayer];
    if (!view.Contains(r)) r.ClipWithFull(view);
}

// Moves do not wrap around: the library sends a move in a popup that found
// nothing to the popup's far edge (the flags its EndPopup sets, read as
// the frame or a pass ends); the glue takes those flags back before, and a
// pass that already forwarded such a move ends it where it stands.
void keep_moves_from_wrapping_around() {
    ImGuiContext &g = *GImGui;
    const ImGuiNavMoveFlags wrap =
        ImGuiNavMoveFlags_LoopX | ImGuiNavMoveFlags_LoopY | ImGuiNavMoveFlags_WrapX | ImGuiNavMoveFlags_WrapY;
    if (!(g.NavMoveFlags & wrap)) return;
    if (g.NavMoveForwardToNextFrame) {
        g.NavMoveForwardToNextFrame = false;
        g.NavMoveFlags = ImGuiNavMoveFlags_None;
        g.NavMoveDir = ImGuiDir_None;
        ImRect r;
        if (g.NavWindow && nav_items_focus_rect_now(&r))
            g.NavWindow->NavRectRel[g.NavLayer] = ImGui::WindowRectAbsToRel(g.NavWindow, r);
        return;
    }
    g.NavMoveFlags &= ~wrap;
}

// Whether the focus waits in this frame, as its page asked (nav_focus_waits);
// ended, once it no longer does. The ask lasts one frame.
bool focus_waits(bool *ended) {
    const bool waits = s_nav.waits;
    *ended = s_nav.waited && !waits;
    s_nav.waited = waits;
    s_nav.waits = false;
    return waits;
}

// The focus after a change of layout (a verdict, a longer or shorter text,
// the window resized, a row that came or went): a focused control pushed out
// of sight, or given the focus out of sight, is followed, ring on, its press
// withheld, and scrolled into sight by the least that shows it once the page
// has laid itself out again (a frame that laid it and its regions out as the
// frame before did: a page that changed its height measures itself a frame
// late, and a region a new layout placed out of view grows to its content
// only once it is laid out); one in a region the change scrolled wholly out
// of view is scrolled to where it lies, and followed as it is laid out. Where
// that cannot show it (a reveal that left the page as it was), or where it
// has become disabled (but for the window's default focus), the focus goes
// to the nearest enabled control all in sight; a control shown all but what
// no scroll shows (a row's highlight past the end of its list) keeps it. A
// focus the player scrolled away (the wheel, a scroll bar) stays until a
// press, which brings it back into sight in place of acting on it. A focus a
// move brought is the move's to show: the glue only scrolls it clear of what
// its clip cuts, which the library does not see (a table's frozen header
// row). The ring hidden, the pointer steers and nothing moves for it but a
// press. A focus that waits is left where it is, in sight or not, and
// brought into sight once it no longer waits, as one a change pushed out of
// sight.
void keep_focus_in_sight(ImGuiContext &g, bool moving) {
    NavState::Refocus &r = s_nav.refocus;
    if (r.id == 0 && g.NavId != 0 && g.NavWindow && !moving) nav_items_note_hidden_focus();
    const bool followed = s_nav.following != 0 && s_nav.following == g.NavId;
    const bool revealed = followed && s_nav.revealed;
    const bool withheld = s_nav.withheld;
    s_nav.following = 0;
    s_nav.revealed = false;
    s_nav.withheld = false;
    bool waited = false;
    if (focus_waits(&waited)) return;
    if (r.id != 0 || g.NavId == 0 || !g.NavWindow || moving) return;
    const NavFocusAfterChange now = nav_items_focus_after_change();
    if (now == kFocusNotLaidOut || now == kFocusInSight) return;
    // The window's default focus keeps it while it waits to be enabled (PLAY
    // while the image is checked).
    if (now == kFocusDisabled && g.NavId == s_nav.default_id) return;
    if (now == kFocusCameOutOfSight && g.NavJustMovedToId == g.NavId && !withheld) {
        nav_items_reveal_focus();
        return;
    }
    const bool settled = nav_items_focus_settled();
    // A reveal that changed nothing: no scroll shows more of it.
    if (revealed && settled && !withheld && nav_items_focus_nearly_in_sight()) return;
    if (now == kFocusDisabled || (revealed && settled && !withheld)) {
        if (nav_items_nearest_to_focus(&r.id, &r.window, &r.rect)) r.ring = !g.NavDisableHighlight;
        return;
    }
    const bool changed = (now == kFocusCameOutOfSight || now == kFocusPushedOutOfSight || waited) &&
                         !g.NavDisableHighlight && g.NavJustMovedToId != g.NavId;
    if (!withheld && !changed && !followed) return;
    s_nav.following = g.NavId;
    g.NavDisableHighlight = false;
    // A press the keys made takes the pointer's hover away, as a move does.
    if (withheld) g.NavDisableMouseHover = true;
    if (withheld || settled || waited) {
        nav_items_reveal_focus();
        s_nav.revealed = true;
    }
}

}  // namespace

void nav_withhold_press(ImGuiID id) {
    ImGuiContext &g = *GImGui;
    bool withheld = false;
    // A control activated by the program (ImGui::ActivateItem) is no press.
    for (ImGuiID *press : {&g.NavActivateId, &g.NavActivateDownId, &g.NavActivatePressedId, &g.NavActivateInputId}) {
        if (*press != id || !s_nav.pressing) continue;
        *press = 0;
        withheld = true;
    }
    if (s_nav.step_id == id && s_nav.step != 0) {
        s_nav.step = 0;
        s_nav.step_id = 0;
        withheld = true;
    }
    if (s_nav.context_id == id) {
        s_nav.context_id = 0;
        withheld = true;
    }
    s_nav.withheld = s_nav.withheld || withheld;
}

void nav_press_nothing_on(ImGuiID id) {
    ImGuiContext &g = *GImGui;
    for (ImGuiID *press : {&g.NavActivateId, &g.NavActivateDownId, &g.NavActivatePressedId, &g.NavActivateInputId})
        if (*press == id) *press = 0;
    if (s_nav.step_id == id) {
        s_nav.step = 0;
        s_nav.step_id = 0;
    }
    if (s_nav.context_id == id) s_nav.context_id = 0;
}

bool nav_kept_apart(ImGuiID child_id) {
    const ImGuiContext &g = *GImGui;
    if (child_id == 0) return false;
    if (child_id == s_nav.move.kept) return true;
    if (s_nav.paging_region != child_id) return false;
    const bool moving = g.NavMoveSubmitted || g.NavMoveScoringItems || g.NavMoveForwardToNextFrame;
    if (moving || page_key_down()) return true;
    s_nav.paging_region = 0;
    return false;
}

bool nav_scored_apart(const ImGuiWindow *w) {
    const ImGuiContext &g = *GImGui;
    const ImGuiWindow *nav = s_nav.pass_nav_window;
    return g.NavMoveScoringItems && nav && g.NavWindow != nav && w->RootWindowForNav != nav->RootWindowForNav;
}

bool nav_move_stretched(void) { return s_nav.move.dir != ImGuiDir_None && s_nav.move.stage % 2 == 1; }

bool nav_take_reveal(ImGuiID id) {
    if (id == 0 || id != s_nav.reveal) return false;
    s_nav.reveal = 0;
    return true;
}

// The library hands the focus to the topmost window (its first control)
// once the region that had it is no longer drawn. Between the passes of a
// frame, and while the focus is kept in a region the frame skipped (the
// window of a layout that put the control elsewhere gone with it), the
// focus waits in the window around, where the control finds it again under
// its id, or it is lost with it and handled as such.
static void keep_focus_of_a_region_gone(ImGuiContext &g, bool within_the_frame) {
    ImGuiWindow *w = g.NavWindow;
    if (!w || g.NavId == 0 || (!within_the_frame && !s_nav.kept_unlaid) || w->Active ||
        !(w->Flags & ImGuiWindowFlags_ChildWindow))
        return;
    ImGuiWindow *root = w->RootWindowForNav;
    if (!root || root == w || !root->Active) return;
    g.NavWindow = root;
}

// A control gone from the topmost dialog while the dialog stays (a row
// removed from its list) hands the focus to the nearest control in sight in
// that dialog, ring on, as one gone from a page does; the library would keep
// the focus on the control that is no more, where no press or move acts.
static void hand_over_in_a_dialog(ImGuiContext &g, bool lost, NavState::Refocus *r) {
    ImGuiWindow *top = top_popup();
    if (!lost || !top || !g.NavWindow || g.NavWindow->RootWindow != top) return;
    if (nav_items_nearest_in_sight(g.NavId, true, &r->id, &r->window, &r->rect)) r->ring = !g.NavDisableHighlight;
}

// A list or menu (a popup that is no modal) that the pass before did not
// draw, or whose box it drew in another region than the one that opened it
// (a layout that put the box elsewhere, or skipped the region holding it):
// the library would give the focus to the topmost window, closing the list,
// or back to the region gone once it closes. It closes with the focus on the
// control that opened it, as Escape closes it, in the window around that
// control while that control's region is not drawn; its focus is then kept
// as any other until its region is laid out.
static void close_lists_not_drawn(ImGuiContext &g) {
    for (int i = 0; i < g.OpenPopupStack.Size; ++i) {
        const ImGuiPopupData &p = g.OpenPopupStack[i];
        ImGuiWindow *source = p.SourceWindow;
        if (!p.Window || (p.Window->Active && (!source || source->Active)) ||
            (p.Window->Flags & ImGuiWindowFlags_Modal) || p.OpenFrameCount >= g.FrameCount)
            continue;
        const bool focus_in = g.NavWindow && g.NavWindow->RootWindow &&
                              (g.NavWindow->RootWindow->Flags & ImGuiWindowFlags_Popup) &&
                              !(g.NavWindow->RootWindow->Flags & ImGuiWindowFlags_Modal);
        ImGui::ClosePopupToLevel(i, false);
        ImGuiWindow *to = source && source->Active ? source : source ? source->RootWindowForNav : nullptr;
        if (!focus_in || !to || !to->Active || source->NavLastIds[ImGuiNavLayer_Main] == 0) return;
        g.NavWindow = to;
        g.NavId = source->NavLastIds[ImGuiNavLayer_Main];
        g.NavLayer = ImGuiNavLayer_Main;
        g.NavIdIsAlive = false;
        g.NavDisableHighlight = false;
        return;
    }
}

// A dialog or list that closed gives the focus back to the control that
// opened it. The library gives it back to the window that control was in,
// but where that window is no longer drawn (a resize moved the control into
// a region of another layout while the dialog stood over it) to the topmost
// window's last focus instead: the focus goes back to the opener, in the
// window around it, and is kept there as any focus until its region is laid
// out (or lost with it). Then the popups open now, each with its opener.
static void give_focus_back_from_closed_popups(ImGuiContext &g) {
    const bool in_popup = g.NavWindow && g.NavWindow->RootWindow &&
                          (g.NavWindow->RootWindow->Flags & ImGuiWindowFlags_Popup);
    for (const NavState::Opened &o : s_nav.opened) {
        const bool open = std::any_of(g.OpenPopupStack.begin(), g.OpenPopupStack.end(),
                                      [&o](const ImGuiPopupData &p) { return p.PopupId == o.popup; });
        if (open || in_popup || o.opener == 0 || g.NavId == o.opener || !o.source) continue;
        if (std::find(g.Windows.begin(), g.Windows.end(), o.source) == g.Windows.end() || o.source->Active) continue;
        ImGuiWindow *root = o.source->RootWindowForNav;
        if (!root || !root->Active) continue;
        g.NavWindow = root;
        g.NavId = o.opener;
        g.NavLayer = ImGuiNavLayer_Main;
        g.NavIdIsAlive = false;
        break;
    }
    std::vector<NavState::Opened> now;
    for (const ImGuiPopupData &p : g.OpenPopupStack) {
        auto was = std::find_if(s_nav.opened.begin(), s_nav.opened.end(),
                                [&p](const NavState::Opened &o) { return o.popup == p.PopupId; });
        if (was != s_nav.opened.end()) now.push_back(*was);
        else now.push_back({p.PopupId, p.SourceWindow ? p.SourceWindow->NavLastIds[ImGuiNavLayer_Main] : 0, p.SourceWindow});
    }
    s_nav.opened.swap(now);
}

void nav_new_frame(void) {
    ImGuiContext &g = *GImGui;
    if (s_nav.context != &g) {
        s_nav = NavState{};
        s_nav.context = &g;
    }
    close_lists_not_drawn(g);
    keep_focus_of_a_region_gone(g, false);
    nav_presses_new_frame(text_edited(), s_nav.settling);
    ImGuiIO &io = g.IO;
    const bool keys = (io.ConfigFlags & ImGuiConfigFlags_NavEnableKeyboard) != 0;
    const bool pad = pad_on();
    if (keys) start_paging(g);
    for (int k = 0; k < kKeyCount; ++k) {
        const bool down = key_down(NavKey(k));
        s_nav.key_pressed[k] = down && !s_nav.key_was_down[k];
        s_nav.key_was_down[k] = down;
    }
    // The left stick moves as the d-pad does (this library would only
    // scroll with it).
    if (pad) {
        const struct {
            ImGuiNavInput stick, dpad;
        } kStick[] = {{ImGuiNavInput_LStickLeft, ImGuiNavInput_DpadLeft},
                      {ImGuiNavInput_LStickRight, ImGuiNavInput_DpadRight},
                      {ImGuiNavInput_LStickUp, ImGuiNavInput_DpadUp},
                      {ImGuiNavInput_LStickDown, ImGuiNavInput_DpadDown}};
        for (const auto &k : kStick) {
            if (io.NavInputs[k.stick] > 0.5f) io.NavInputs[k.dpad] = 1.0f;
            io.NavInputs[k.stick] = 0.0f;
        }
    }
    // While a replaced page's focus settles, a held stick or d-pad waits
    // too (presses wait in the platform glue); it moves once it is found.
    if (s_nav.settling) {
        for (ImGuiNavInput d : {ImGuiNavInput_DpadLeft, ImGuiNavInput_DpadRight, ImGuiNavInput_DpadUp,
                                ImGuiNavInput_DpadDown})
            io.NavInputs[d] = 0.0f;
    }
    for (int i = 0; i < ImGuiNavInput_InternalStart_; ++i) {
        const bool down = pad && io.NavInputs[i] > 0.0f;
        s_nav.pad_pressed[i] = down && !s_nav.pad_was_down[i];
        s_nav.pad_was_down[i] = down;
    }
    // The pad's X is the launcher's context key only: the library would
    // switch windows with it, and a tap would send the focus to the window's
    // first control.
    io.NavInputs[ImGuiNavInput_Menu] = 0.0f;
    if (pad) keep_focus_of_pad_move(g);
    s_nav.steppers_before.swap(s_nav.steppers);
    s_nav.steppers.clear();

    nav_items_new_frame();
    choose_nearest_move();
    nav_items_offer_entry();
    resolve_move();

    // Enter presses what has the focus, as Space does; a text field takes it
    // as before.
    const bool free = nothing_active();
    if (keys && (s_nav.key_pressed[kKeyEnter] || s_nav.key_pressed[kKeyPadEnter]) && free) s_nav.enter_activates = true;
    if (s_nav.enter_activates) {
        if (key_down(kKeyEnter) || key_down(kKeyPadEnter)) {
            io.NavInputs[ImGuiNavInput_Activate] = 1.0f;
        } else {
            s_nav.enter_activates = false;
        }
    }
    // Pad A on a text field starts its edit, as Enter does on the keys (the
    // library starts it only on the pad's Y); a slider, which takes its
    // value typed the same way, keeps A as its own press.
    if (pad && s_nav.pad_pressed[ImGuiNavInput_Activate] && free && g.NavId != 0 && nav_items_inputable(g.NavId) &&
        std::find(s_nav.steppers_before.begin(), s_nav.steppers_before.end(), g.NavId) == s_nav.steppers_before.end())
        io.NavInputs[ImGuiNavInput_Input] = 1.0f;
    // A press on the focused control acts even while the ring is hidden (the
    // default focus before any move); the ring then shows where it acted.
    s_nav.pressing = pressed(kPressActivate, keys, pad) || (pad && s_nav.pad_pressed[ImGuiNavInput_Input]);
    if (s_nav.pressing && free && g.NavId != 0 && g.NavDisableHighlight) {
        g.NavDisableHighlight = false;
        g.NavDisableMouseHover = true;
    }

    read_steps(keys, pad);
    read_cancel(keys, pad);
    read_tab(keys);
    hide_taken_escape();

    s_nav.context_id = 0;
    if (pressed(kPressContext, keys, pad) && free && g.NavId != 0) {
        s_nav.context_id = g.NavId;
        g.NavDisableHighlight = false;
    }
    std::copy(io.NavInputs, io.NavInputs + ImGuiNavInput_COUNT, s_nav.nav_inputs);
}

void nav_new_pass(void) {
    close_lists_not_drawn(*GImGui);
    // A pass lays the frame out again: what it found gone counts only as
    // the frame's last pass ends.
    keep_focus_of_a_region_gone(*GImGui, true);
    // The library clears the navigation inputs as a pass ends; those of the
    // first pass hold on, so that nothing reads as released and pressed anew.
    // The frame's presses were the first pass's: a page laid out again (a
    // tab row the first pass stepped) must not take them a second time.
    ImGuiIO &io = ImGui::GetIO();
    std::copy(s_nav.nav_inputs, s_nav.nav_inputs + ImGuiNavInput_COUNT, io.NavInputs);
    std::fill(s_nav.key_pressed, s_nav.key_pressed + kKeyCount, false);
    std::fill(s_nav.pad_pressed, s_nav.pad_pressed + ImGuiNavInput_COUNT, false);
    keep_moves_from_wrapping_around();
    nav_items_new_pass();
    choose_nearest_move();
    nav_items_offer_entry();
    resolve_move();
    hide_taken_escape();
}

void nav_frame_started(void) {
    ImGuiContext &g = *GImGui;
    if (s_nav.ring_for != 0 && g.NavInitResultId == 0) {
        if (g.NavId == s_nav.ring_for) {
            g.NavDisableHighlight = false;
            s_nav.reveal = g.NavId;
        }
        s_nav.ring_for = 0;
    }
    if (s_nav.refocus.id != 0) {
        NavState::Refocus &r = s_nav.refocus;
        if (std::find(g.Windows.begin(), g.Windows.end(), r.window) != g.Windows.end()) {
            if (r.let_go && typing()) ImGui::ClearActiveID();
            ImGui::SetFocusID(r.id, r.window);
            r.window->NavRectRel[g.NavLayer] = ImGui::WindowRectAbsToRel(r.window, r.rect);
            if (r.ring) g.NavDisableHighlight = false;
            // The page may have moved it since (the rows above it gone).
            s_nav.reveal = r.id;
        }
        r = NavState::Refocus{};
    }
    // The library lays out a joined region scrolled out of view while a
    // request of the keys is under way.
    if (s_nav.lay_out_all) g.NavAnyRequest = true;
    s_nav.default_id = 0;
    s_nav.frame_nav_id = g.NavId;
    s_nav.pass_nav_window = g.NavWindow;
    score_move_stage();
    score_sideways_moves_from_the_middle();
    if (s_nav.escape_index < 0) return;
    ImGui::GetIO().KeyMap[ImGuiKey_Escape] = s_nav.escape_index;
    s_nav.escape_index = -1;
}

void nav_end_frame(void) {
    ImGuiContext &g = *GImGui;
    keep_moves_from_wrapping_around();
    give_focus_back_from_closed_popups(g);
    // A focus given during the frame, after its item was drawn, is not lost.
    // A control pressed by the keys stays active until its key is released,
    // even when its page went away with it. A focus still on the window's
    // default focus when the default moves elsewhere (PLAY, once the image
    // fails its check) is looked for anew too: it follows the default.
    const bool active = g.ActiveId != 0 && g.ActiveIdIsAlive == g.ActiveId;
    const bool hidden = g.NavId != 0 && !g.NavIdIsAlive && nav_items_focus_scrolled_away();
    const bool lost = g.NavId == s_nav.frame_nav_id && !g.NavIdIsAlive && !hidden;
    s_nav.kept_unlaid = hidden;
    const bool default_moved = s_nav.default_before != 0 && s_nav.default_id != 0 &&
                               s_nav.default_id != s_nav.default_before && g.NavId == s_nav.default_before;
    s_nav.default_before = s_nav.default_id;
    NavState::Refocus &r = s_nav.refocus;
    r = NavState::Refocus{};
    s_nav.reinit = g.NavId != 0 && (lost || default_moved) && g.NavWindow && !popup_open() && !active &&
                   !(g.NavWindow->RootWindow->Flags & ImGuiWindowFlags_Popup);
    // A control gone from a page that stays (a player ignored, a lobby
    // gone) hands the focus to the nearest control in sight, ring on; a
    // page replaced looks for it anew as it appears.
    if (s_nav.reinit && !default_moved && nav_items_nearest_in_sight(g.NavId, true, &r.id, &r.window, &r.rect)) {
        s_nav.reinit = false;
        r.ring = !g.NavDisableHighlight;
    }
    if (!s_nav.reinit && r.id == 0) hand_over_in_a_dialog(g, lost && !active, &r);
    const bool handed_over = r.id != 0;
    // A focus looked for anew that the window gave to a control of a region
    // scrolled out of view (its first) goes to the nearest control in sight.
    if (hidden && g.NavId == s_nav.init_result && !popup_open() &&
        nav_items_nearest_in_sight(g.NavId, false, &r.id, &r.window, &r.rect))
        r.ring = !g.NavDisableHighlight;
    s_nav.init_result = s_nav.reinit_asked ? g.NavInitResultId : 0;
    s_nav.cancel_popup = false;
    s_nav.focus_shortcut = false;
    s_nav.back = false;
    s_nav.move.kept = 0;
    s_nav.step = 0;
    s_nav.context_id = 0;
    // A move whose stage found nothing goes on in the next frame; a press
    // waits for it, so that it moves on from where the move ends.
    // A move that found its control lands at the start of the next frame: a
    // press waits for that too, or it would act on the control left behind
    // (left and right would step the choice box the move left).
    const NavState::Move &m = s_nav.move;
    const bool found = g.NavMoveResultLocal.ID != 0 || g.NavMoveResultOther.ID != 0 || nav_items_entry_found();
    const bool moving = m.dir != ImGuiDir_None && !found && m.stage < 2 * m.region_count + 1;
    const bool landing = g.NavMoveSubmitted && !g.NavMoveForwardToNextFrame && found;
    const bool sight_free = r.id == 0;
    keep_focus_in_sight(g, moving || landing || g.NavMoveForwardToNextFrame);
    // While the keys or a pad steer, presses wait from the frame the focus
    // is lost with its page until it is found on the new one, and while it
    // is brought into sight.
    const bool settling = s_nav.reinit || r.id != 0 || s_nav.following != 0 ||
                          (s_nav.reinit_asked && (g.NavInitRequest || g.NavInitResultId != 0)) ||
                          (g.NavId != 0 && !g.NavIdIsAlive && !hidden && !popup_open());
    s_nav.reinit_asked = false;
    s_nav.settling = settling && !g.NavDisableHighlight;
    launcher_imgui_sdl_hold_presses(s_nav.settling || moving || landing || s_nav.tab.dir != 0);
    // A page a way back opened takes no press for a while, as one whose
    // focus is looked for anew.
    nav_presses_frame_ended(handed_over || (sight_free && r.id != 0), s_nav.reinit || s_nav.came_back);
    s_nav.came_back = false;
}

void nav_show_ring(void) { GImGui->NavDisableHighlight = false; }

void nav_focus_waits(void) { s_nav.waits = true; }

void nav_root_window_begin(void) {
    ImGuiContext &g = *GImGui;
    ImGuiWindow *window = g.CurrentWindow;
    if (!s_nav.reinit || !window || !g.NavWindow || g.NavWindow->RootWindow != window) return;
    s_nav.reinit = false;
    s_nav.reinit_asked = true;
    g.NavWindow = window;
    ImGui::NavInitWindow(window, true);
}

void nav_default_focus_last_item(bool with_ring) {
    ImGuiContext &g = *GImGui;
    ImGuiWindow *window = g.CurrentWindow;
    if (!window || g.LastItemData.ID == 0 || !g.NavWindow) return;
    s_nav.default_id = g.LastItemData.ID;
    if (g.NavWindow->RootWindowForNav != window->RootWindowForNav) return;
    if (!(g.NavInitRequest || g.NavInitResultId != 0) || g.NavLayer != window->DC.NavLayerCurrent) return;
    g.NavInitRequest = false;
    g.NavAnyRequest = g.NavMoveScoringItems;
    g.NavInitResultId = g.LastItemData.ID;
    // The library keeps navigation rectangles relative to where the window's
    // content starts.
    const ImVec2 o = window->DC.CursorStartPos;
    const ImRect &r = g.LastItemData.NavRect;
    g.NavInitResultRectRel = ImRect(r.Min.x - o.x, r.Min.y - o.y, r.Max.x - o.x, r.Max.y - o.y);
    s_nav.preferring = false;
    s_nav.ring_for = with_ring ? g.NavInitResultId : 0;
}

void nav_focus_back_on(ImGuiID id) {
    ImGuiContext &g = *GImGui;
    ImGuiWindow *window = g.CurrentWindow ? g.CurrentWindow->RootWindowForNav : nullptr;
    if (id == 0 || !window || popup_open() || (g.NavWindow && g.NavWindow->RootWindowForNav != window)) return;
    const bool ring = !g.NavDisableHighlight;
    ImGui::SetFocusID(id, window);
    g.NavIdIsAlive = false;
    g.NavDisableHighlight = !ring;
    // It takes the place of a focus the window was to look for anew.
    g.NavInitRequest = false;
    g.NavInitResultId = 0;
    s_nav.reinit = false;
    s_nav.refocus = NavState::Refocus{};
    s_nav.came_back = true;
}

int nav_step_last_item(void) {
    const ImGuiID id = GImGui->LastItemData.ID;
    if (id == 0) return 0;
    if (std::find(s_nav.steppers.begin(), s_nav.steppers.end(), id) == s_nav.steppers.end())
        s_nav.steppers.push_back(id);
    if (s_nav.step_id != id) return 0;
    const int step = s_nav.step;
    s_nav.step = 0;
    s_nav.step_id = 0;
    return step;
}

bool nav_focus_takes_sideways(void) {
    const ImGuiID id = GImGui->NavId;
    return id != 0 && (std::find(s_nav.steppers.begin(), s_nav.steppers.end(), id) != s_nav.steppers.end() ||
                       std::find(s_nav.steppers_before.begin(), s_nav.steppers_before.end(), id) !=
                           s_nav.steppers_before.end());
}

bool nav_context_last_item(void) {
    const ImGuiID id = GImGui->LastItemData.ID;
    if (id == 0 || s_nav.context_id != id) return false;
    s_nav.context_id = 0;
    return true;
}

void nav_prefer_begin(void) {
    ImGuiContext &g = *GImGui;
    s_nav.preferring = false;
    if (g.NavInitRequest || g.NavInitResultId == 0) return;
    // Something drawn before took the request: look again here.
    s_nav.preferring = true;
    s_nav.saved_result = g.NavInitResultId;
    s_nav.saved_rect = g.NavInitResultRectRel;
    g.NavInitRequest = true;
    g.NavInitResultId = 0;
    g.NavAnyRequest = true;
}

void nav_prefer_end(void) {
    ImGuiContext &g = *GImGui;
    if (!s_nav.preferring) return;
    s_nav.preferring = false;
    if (g.NavInitResultId != 0) return;
    g.NavInitRequest = false;
    g.NavInitResultId = s_nav.saved_result;
    g.NavInitResultRectRel = s_nav.saved_rect;
    g.NavAnyRequest = g.NavMoveScoringItems;
}

void nav_flatten_current_window(void) {
    ImGuiWindow *w = GImGui->CurrentWindow;
    if (!w || !(w->Flags & ImGuiWindowFlags_ChildWindow) || !w->ParentWindow) return;
    if (nav_kept_apart(w->ChildId)) return;
    w->Flags |= ImGuiWindowFlags_NavFlattened;
    w->RootWindowForNav = w->ParentWindow->RootWindowForNav;
    // A table ends its region inside the library, unseen.
    if (GImGui->CurrentTable && GImGui->CurrentTable->InnerWindow == w) nav_items_note_hidden_region(w);
}

bool nav_begin_joined_child(const char *id, ImVec2 size, bool border, ImGuiWindowFlags flags, bool layout_only) {
    flags &= ~ImGuiWindowFlags_NavFlattened;
    if (!nav_kept_apart(ImGui::GetID(id))) flags |= ImGuiWindowFlags_NavFlattened;
    const ImGuiID identity = nav_identity_of_region(id, layout_only);
    const bool shown = ImGui::BeginChild(id, size, border, flags);
    nav_identity_begin(identity);
    nav_flatten_current_window();
    return shown;
}

void nav_purpose_field_last_item(void) {
    ImGuiContext &g = *GImGui;
    s_purpose.context = &g;
    s_purpose.id = g.LastItemData.ID;
    if (ImGui::IsWindowAppearing()) ImGui::SetKeyboardFocusHere(-1);
}

bool nav_cancel_popup(void) {
    if (!s_nav.cancel_popup) return false;
    ImGuiWindow *window = GImGui->CurrentWindow;
    if (!window || window->RootWindow != top_popup()) return false;
    s_nav.cancel_popup = false;
    return true;
}

bool nav_back_pressed(void) {
    if (!s_nav.back) return false;
    if (!nothing_active() || popup_open()) return false;
    s_nav.back = false;
    s_nav.focus_shortcut = false;  // pad B went back; it moves no focus too
    return true;
}

bool nav_focus_shortcut_pressed(void) {
    if (!s_nav.focus_shortcut) return false;
    return nothing_active() && !popup_open();
}

int nav_shoulder_tab(int index, int count, int step) {
    if (count <= 0 || step == 0) return index;
    return std::clamp(index + (step > 0 ? 1 : -1), 0, count - 1);
}

bool nav_slider_int(const char *id, int *value, int lo, int hi, const char *format, ImGuiSliderFlags flags) {
    bool changed = ImGui::SliderInt(id, value, lo, hi, format, flags);
    if (const int step = nav_step_last_item()) {
        const int v = ImClamp(*value + step, lo, hi);
        changed = changed || v != *value;
        *value = v;
    }
    return changed;
}

bool nav_slider_float(const char *id, float *value, float lo, float hi, const char *format, float step,
                      ImGuiSliderFlags flags) {
    bool changed = ImGui::SliderFloat(id, value, lo, hi, format, flags);
    if (const int dir = nav_step_last_item()) {
        const float v = ImClamp(*value + float(dir) * step, lo, hi);
        changed = changed || v != *value;
        *value = v;
    }
    return changed;
}

int nav_shoulder_step(void) {
    if (!pad_on() || !nothing_active() || popup_open() || s_nav.pad_was_down[ImGuiNavInput_Menu]) return 0;
    return (s_nav.pad_pressed[ImGuiNavInput_FocusNext] ? 1 : 0) - (s_nav.pad_pressed[ImGuiNavInput_FocusPrev] ? 1 : 0);
}

void nav_ring_last_item(void) {
    const ImGuiLastItemData &item = GImGui->LastItemData;
    if (item.ID != 0) ImGui::RenderNavHighlight(item.Rect, item.ID);
}

void nav_skip_begin(void) { ImGui::PushItemFlag(ImGuiItemFlags_NoNav, true); }

void nav_skip_end(void) { ImGui::PopItemFlag(); }

bool nav_focusable_last_item(const char *id, float room_x) {
    ImGuiContext &g = *GImGui;
    ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    if (max.x <= min.x || max.y <= min.y) return false;
    min.x -= room_x;
    max.x += room_x;
    const ImVec2 cursor = ImGui::GetCursorScreenPos();
    ImGuiWindow *w = g.CurrentWindow;
    const ImVec2 line = w->DC.CursorPosPrevLine;
    const float line_y = w->DC.PrevLineSize.y;
    const ImVec2 reach = w->DC.CursorMaxPos;
    ImGui::SetCursorScreenPos(min);
    const bool pressed = ImGui::InvisibleButton(id, ImVec2(max.x - min.x, max.y - min.y));
    const bool by_nav = pressed && g.NavActivateId == g.LastItemData.ID;
    nav_ring_last_item();
    // What follows on the text's line goes on after the text, as before.
    ImGui::SetCursorScreenPos(cursor);
    w->DC.CursorPosPrevLine = line;
    w->DC.PrevLineSize.y = line_y;
    w->DC.CursorMaxPos = reach;  // the room is no content of the region
    return by_nav;
}

ImGuiID nav_tab_selects_row(void) { return s_nav.tab.dir != 0 ? s_nav.tab.selects : 0; }

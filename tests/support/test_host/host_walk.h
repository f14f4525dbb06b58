// The test host's walks: in each window run, the host opens a view or a
// dialog the way its [walk] section says, then walks the window that has
// the focus with the arrow keys alone or the d-pad alone (nav_walk.h) and
// reports what it reached.
//
// [run]   walk = keys|pad       the input of every walk
//         walk_size = WxH       the window's size for every walk
//         walk_shots = PREFIX   a screenshot of each view as its walk begins,
//                               PREFIX followed by the walk's name and ".png",
//                               and of each fault the walk finds, the name
//                               followed by "_fault_N.png"
// [walk]  one walk per section, each in a window run of its own (the host
//         runs the window once per walk unless "runs" asks for more):
//   name = NAME                 the walk's name in the report
//   view = NAME|N               the model's view: the UI script's names and
//                               "signin", or a number
//   The walk tests open their views with the player's own steps alone
//   (reach, press, resize, wait); the clicks, flags and writes below are
//   for tests of a page's own behaviour.
//   click = TEXT[|N]            a click at the middle of the Nth (1st)
//                               control whose drawn text is TEXT (spaces
//                               aside); the regions of the topmost window
//                               scroll down until one is drawn
//   click = @TEXT[|N]           a click on the first glyph of the Nth
//                               drawing of TEXT (drawn_text.h)
//   menu = TEXT[|N], @TEXT[|N]  the same with the right button
//   hover = @TEXT[|N]           the pointer moves onto the first glyph of
//                               the Nth drawing of TEXT, pressing nothing
//   focus = TEXT[|N]            the focus moves there, with its ring
//   reach = TEXT[|N]            the focus moves there by the walk's arrow
//   reach = TEXT via MENU       keys or d-pad alone, as a player finds it
//   reach = TEXT within WINDOW  (nav_walk.h, seeking): the Nth (1st)
//                               control whose text is TEXT, else whose text
//                               starts so (only in windows whose name holds
//                               WINDOW); not found, in the menu that MENU
//                               (found so and pressed) opens
//   key = NAME                  a key press by SDL's key name; shift+NAME
//                               with Shift held
//   button = NAME               a press of the pad's button by SDL's name
//                               ("rightshoulder")
//   axis = NAME VALUE           the pad's axis by SDL's name ("righty") moved
//                               to VALUE (-32768..32767), where it stays
//   wheel = down*N, up*N        N notches of the wheel with the pointer at
//                               the middle of the window; "... over TEXT"
//                               on the text's first glyph (drawn_text.h)
//   report = LABEL              what shows at rest: the focus, and how far
//                               each window and region shown scrolls
//   press = WAY[*N]             a press of the walk's input, N times:
//   press = WAY until TEXT      down, right, left, up, activate, back, menu,
//                               footer, next_tab, tab_before (the last two
//                               pad only); or pressed until the focused
//                               control's text is TEXT (where a control
//                               shown has that text), else starts with it
//                               (at most 60, and never 3 times in a row
//                               without a move)
//   press = WAY*N every MS      N presses MS milliseconds apart by the
//                               clock, each when its time comes, not once
//                               the launcher is at rest (a double tap)
//   resize = WxH                the window resized live to that size in
//                               the UI's units, and the step waits for it
//   wait = TEXT                 until a control whose text starts with TEXT
//                               is shown (at most 300 frames)
//   shows = WINDOW|TEXT         until the windows whose name holds WINDOW
//   hides = WINDOW|TEXT         draw TEXT whole (spaces aside, no glyph cut
//                               by a clip), or until they do not (at most
//                               300 frames)
//   type = TEXT                 the text typed into the field being edited
//   shot = PATH                 a screenshot of the frame (PNG)
//   cells = PART                what each item of the windows whose name
//                               holds PART drew (cell_texts.h)
//   cells_page = PART           the same at each place of the page from
//                               there down to its end, its regions
//                               scrolled half their height at a time
//   flag = NAME                 a dialog's model flag set (host_walk.cpp)
//   netplay = online|lan        the netplay mode, as the mode page sets it
//   open = card_manager         the memory-card manager opens, as its
//                               button opens it
//   open = mod_switch|PKG|ID    the mod feature switched on, as its switch
//                               on the features page does
//   open = mod_select|PKG|ID    the mod feature shown in detail, as the UI
//                               script's "mod-select:" chooses it
//   open = host_lobby           the Host Lobby form, as the netplay footer
//                               opens it
//   card_select = SLOT|N        the manager's card SLOT (0, 1) selects its
//                               Nth save (from 0)
//                               These steps run in order, each once the
//                               launcher is at rest (frame_at_rest) with
//                               no job running and the image checked; a
//                               step after a click runs once the launcher
//                               took the click's press and release and
//                               came to rest after them.
//   shows = TEXT                a text the view, without a control, must
//                               show whole and uncovered at every size
//                               (repeatable)
//   window = NAME               the root window walked, once it is shown
//                               (NAME* for one whose name starts so); by
//                               default the one that holds the focus once
//                               the steps ran
//   explore = 0                 the steps only, no walk
//   busy = 1                    steps and walk go on while a model job runs
//   release = PATH              a file the host writes when the walk is over
//                               (a scripted job waits for it)
//
// Standard output, each line after "[test-host] walk NAME ":
//   in ROOT at WxH scale S      the walk begins on that window
//   focus ...                   after each press of a step: the focus at
//                               rest (nav_focus_text)
//   step KIND ARG on ID in WINDOW at X,Y   the control a step acted on
//   step reach TEXT in N presses on ...    where a reach step came
//   step KIND ARG failed: WHY   a step found nothing to act on; no walk
//   report LABEL focus ...      report: the focus at rest (nav_focus_text)
//   report LABEL scroll WINDOW at Y of MAX
//                               report: each region's scroll, and its end
//   cell ID|-------- TEXT       cells: an item's id (none for a text) and
//                               what it drew
//   reached ... (nav_walk_report)
//
// What the host was asked to do (the walk's `acts`, which no move may
// change) is what its fake services were asked to do that acts (their own
// `acts`), a launch, and each setting of the model's settings record that
// differs from the record the walk began with (a choice, a binding).
#ifndef PALVO_TEST_HOST_WALK_H
#define PALVO_TEST_HOST_WALK_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/api/palvo_launcher_api.h"
#include "nav_walk.h"

struct LauncherModel;
struct LauncherPlatform;

struct HostWalkStep {
    std::string kind, arg;
};

struct HostWalk {
    std::string name;
    std::vector<HostWalkStep> steps;
    std::string window;
    std::vector<std::string> shows;
    bool explore = true;
    bool busy = false;
    std::string release;
};

struct HostWalks {
    bool on = false;  // [run] walk
    bool pad = false;
    int width = 0, height = 0;
    std::string shots;
    std::vector<HostWalk> walks;
};

// [run] walk and walk_size; false when the key is not one of them.
bool host_walk_run_line(HostWalks *walks, const std::string &key, const std::string &value, bool *ok);
// A [walk] header, and a line under it; false with a message.
void host_walk_begin(HostWalks *walks);
bool host_walk_line(HostWalks *walks, const std::string &key, const std::string &value, std::string *error);

// One walk in the window run under way, driven from the host's frame hook
// after each rendered frame.
struct WalkRun {
    const HostWalk *walk = nullptr;  // none: the run walks nothing
    bool pad = false;
    int width = 0, height = 0;
    std::string shots;
    enum Stage { kSizing, kSteps, kWalking, kOver } stage = kSizing;
    bool size_asked = false;
    size_t step = 0;
    int step_presses = 0;  // presses of the step under way
    int resize_waited = -1;  // frames a resize step has waited for its size; -1 before it asked
    bool step_pressing = false;
    ImGuiID step_focus = 0;  // the focus before the step's last press
    int step_stayed = 0;      // presses in a row that left it there
    bool tapping = false;     // a press step's presses go by the clock
    uint32_t tap_due = 0;     // when its next press is due (SDL ticks)
    bool pointer_near = false;  // a click's pointer came beside its target
    int scrolled = 0;           // times the step scrolled further to find its control
    bool scrolled_back = false;  // the step went back to the regions' tops once
    int frames = 0;  // frames waited for the next step
    int held = 0;    // frames a click not yet taken or a job held the next step
    int click_button = -1;  // the last click's button (the library's index) until the launcher took it
    bool click_pressed = false;  // its press taken
    int waited_window = 0;
    RestWatch rest;
    NavWalk nav;
    NavWalk seek;  // a reach step under way
    // What the host's services were asked to do so far (host_services.h),
    // set by the host; the walk adds the launch and the settings.
    std::function<std::string()> service_acts;
    PalvoLauncherCSettings settings_before;  // the model's as the walk began
    bool seeking = false;
    int reach_stage = 0;
};

// The walk of that index (from 0), or none.
void walk_run_start(WalkRun *run, const HostWalks &walks, int index);
void walk_run_after_frame(WalkRun *run, LauncherModel *model, LauncherPlatform *platform);

#endif

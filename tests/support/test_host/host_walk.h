// The test host's walks: in each window run, the host opens a view or a
// dialog the way its [walk] section says, then walks the window that has
// the focus with the arrow keys alone or the d-pad alone (nav_walk.h) and
// reports what it reached.
//
// [run]   walk = keys|pad       the input of every walk
//         walk_size = WxH       the window's size for every walk
//         walk_checks = 0       the moves alone: no resizes and no checks
//                               under the controls (nav_walk.h)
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
//   change = SECTION KEY = VALUE[ ; KEY = VALUE...]   a fake service's
//                               lists change while the window runs, as a
//                               live service's do: each line KEY = VALUE of
//                               the service's section read anew, all between
//                               two frames (walk_change in host_walk_steps.h,
//                               which the walk calls too). The netplay
//                               service takes, besides its own lines:
//                                 lobby_at = INDEX|id|name|players|max|locked
//                                   a lobby put before row INDEX (from 0; past
//                                   the end, last)
//                                 lobby_gone = ID    the lobbies of that id go
//                                 lobbies_gone = INDEX|N   N rows from INDEX go
//                                 lobbies_reversed = 1   the rows in reverse
//                                 player_at = INDEX|name|account   a player
//                                   online put before row INDEX
//                                 player_gone = ACCOUNT   that player goes
//                                 players_reversed = 1   those rows in reverse
//                                 member_seat = NAME|SEAT   the room member of
//                                   that name or account moves to SEAT (the
//                                   seat of the member lines; from the
//                                   spectator table's first on, a place there)
//                                 member_gone = NAME   that member leaves
//                               and a member line seats one more.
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
//   change = LIST add WHERE     (no "=" in it, unlike the form above) a
//   change = LIST remove WHERE  list changes under the focus as a live
//                               service or a new scan would change it: an
//                               item added above or below the item the
//                               focus is on, or the one above, below or at
//                               it removed (host_walk_lists.h). LIST:
//                               features, packages (the fake provider's;
//                               the item is the one the page shows in
//                               detail; one added sorts next to it),
//                               saves (the fake card service's draft of
//                               the card whose pane holds the focus,
//                               around its selected save, which the
//                               manager then reads again), start_from (the
//                               model's states and replays around the row
//                               the focus is on; a replay added is made
//                               in the same second as that one, and the
//                               choice goes back to power on, as after a
//                               scan). Items added are named "added-N"
//                               (N counts them over the run).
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
//   unpressed = TEXT            a control the walk's checks do not press
//                               (TEXT* for those whose text starts so):
//                               one whose press ends for good what the
//                               view needs (repeatable)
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
//   step change ARG: WHAT       what a change step added or removed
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
// `acts`), each launch ("launch #N": a walk's launch is held back once it
// is announced, and the window stays), each setting of the model's
// settings record that differs from the record the walk began with (a
// choice, a binding) and the START FROM entry chosen ("start from PATH").
// A walk that asks for its view anew (nav_walk.h's reopen) ends the window
// run; the host runs the window again with the settings the walk began
// with, the walk's steps open the view, and the walk goes on. The lists its
// fake services change are the walk's too, and so is START FROM
// (host_walk_lists.h).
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
    std::vector<std::string> unpressed;
    bool explore = true;
    bool busy = false;
    std::string release;
};

struct HostWalks {
    bool on = false;  // [run] walk
    bool pad = false;
    bool checks = true;  // [run] walk_checks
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
    double tap_due = 0.0;     // when its next press is due (frame_pacer_now)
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
    // set by the host; the walk adds the launches and the settings.
    std::function<std::string()> service_acts;
    // A line read anew by the fake service of that section (the change
    // steps), set by the host; false with a message.
    std::function<bool(const std::string &section, const std::string &key, const std::string &value,
                       std::string *error)>
        service_change;
    // The lists the host's services change while the walk runs, set by the
    // host.
    std::function<void(std::vector<WalkList> *)> lists;
    PalvoLauncherCSettings settings_before;  // the model's as the walk began
    bool seeking = false;
    int reach_stage = 0;
    LauncherModel *model = nullptr;  // the window run's
    // Launches a walk's press asked for, each counted and held back, so the
    // window stays: what a launch does is the runtime's.
    int launches = 0;
    // The walk asked for its view anew (a press left it for good): the
    // window runs again, the steps open the view and the walk goes on.
    bool again = false;
    bool resuming = false;
};

// The walk of that index (from 0), or none.
void walk_run_start(WalkRun *run, const HostWalks &walks, int index);
// Before each frame: a launch the walk's press asked for is held back.
void walk_run_before_frame(WalkRun *run, LauncherModel *model);
void walk_run_after_frame(WalkRun *run, LauncherModel *model, LauncherPlatform *platform);
// The window run ended on its own while the walk was under way: true when a
// walk's press ended it and the walk wants its view anew; else its report.
bool walk_run_window_ended(WalkRun *run);
// The window runs again for the walk under way, which asked for its view
// anew: its steps open the view and the walk goes on where it was.
void walk_run_again(WalkRun *run);

#endif

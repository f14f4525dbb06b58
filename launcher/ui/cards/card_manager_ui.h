// The memory card manager: a window over the host's memory-card service in
// which the player copies, moves, deletes, imports and exports saves between
// the drafts of two cards and writes them back. The service owns the cards;
// every request goes through command(), which reads both slots again after
// each success. UI thread only.
//
// The frame loop calls draw() after the main UI, hold_close() when the
// window is asked to close, serve_picker() after presenting (the card file
// dialogs run there, outside the GUI frame) and shutdown() when it ends.
#ifndef PALVO_CARD_MANAGER_UI_H
#define PALVO_CARD_MANAGER_UI_H

#include <stdint.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/api/card_service_api.h"
#include "ui/cards/cardview.h"

struct LauncherModel;
struct LauncherFileDialog;

namespace cardpicker {

// 0 Open Card, 1 Save Card As, 2 Export PS1 save, 3 Import PS1 save.
enum Kind { kOpenCard = 0, kSaveCardAs = 1, kExportSave = 2, kImportSave = 3 };

struct Request {
    Kind kind = kOpenCard;
    std::filesystem::path start;  // a folder, or a file whose folder is meant and whose name is proposed
};

struct Result {
    std::filesystem::path path;  // empty when nothing was chosen
    std::string error;           // empty unless the dialog failed
    bool no_dialog = false;      // no desktop dialog here: the built-in browser serves the request
};

// The platform's open or save dialog, as launcher_get_open_file_name.
using DialogFn = int (*)(LauncherFileDialog *dialog);
// Why the last dialog chose nothing: 0 cancelled.
using ErrorFn = unsigned long (*)(void);

// Shows the dialog of the request's kind; blocks until the player answers.
// A null dialog function uses the platform's open or save dialog.
Result choose(const Request &request, DialogFn dialog, ErrorFn error);

// The dialog's title, filter and default extension of a kind.
const char *title_of(Kind kind);

}  // namespace cardpicker

namespace card_manager_ui {

using Continuation = std::function<void()>;
using Completion = std::function<void(const std::filesystem::path &path)>;

// What the unsaved-changes guard holds back.
enum GuardAction { kGuardNone = 0, kGuardOpen = 1, kGuardReread = 2, kGuardClose = 3, kGuardQuit = 4 };

struct Guard {
    int32_t action = kGuardNone;
    int32_t card = 0;  // the slot concerned, or the one the dialog asks about
    std::filesystem::path path;
    Continuation continuation;  // runs after a successful open
    bool opened = false;
};

struct Picker {
    bool pending = false;
    cardpicker::Kind kind = cardpicker::kOpenCard;
    std::filesystem::path start;
    Completion completion;
};

struct SavePrompt {
    bool active = false, opened = false;
    int32_t card = 0;
    uint64_t revision = 0;
    std::filesystem::path target;  // empty: over the card's own file
};

struct DeletePrompt {
    bool active = false, opened = false;
    int32_t card = 0;
    uint64_t index = 0;
    uint64_t revision = 0;
    std::string file_name, title;
};

// The revision argument that stands for the one held for the slot.
constexpr uint64_t kCurrentRevision = ~uint64_t(0);

// The state the frame loop, the SAVES panel and the files of the manager
// share; the service instance, the details window and the prompts are each
// kept by the one file that draws or drives them.
extern cardview::View cards[2];
extern bool open;
extern std::string notice;
extern Picker picker;
extern Guard guard;
extern bool exit_ready;

// The service's backup folder 0 or 1 as it reports it; null when it has none
// or no instance runs.
const char *backup_location(int index);

// True when the service table is one the manager can drive (version 1).
bool service_usable(const CardServiceApi *table);

// One request to the service; throws std::runtime_error with the text to
// show when it fails, and then changes nothing cached.
void command(PalvoCardOp op, int card, uint64_t value, int arg, const std::filesystem::path &path, bool confirmed,
             uint64_t expected_revision);

// Both slots read again from the service, as after every request: also
// after a change the service made to its drafts by itself.
void read_slots();

// After an open of the slot failed with text: when the service holds no card
// there, the slot shows the text and the path that was tried.
void note_failed_open(int slot, const std::filesystem::path &path, const std::string &text);

// The SAVES panel's button: a new service instance with both cards opened.
void open_manager(const CardServiceApi *table, const char *card0_path, const char *card1_path);

// The window; nothing while it is closed.
void draw(LauncherModel *model);
void pane(int slot, float width, float height);
// The text, or its longest start of whole characters with "..." that fits.
std::string fit(const std::string &text, float width);
void copy_selected(int slot);
// Closes the save details window.
void close_details();

// Requests of the window; the file dialogs run after the frame.
void pick(cardpicker::Kind kind, const std::filesystem::path &start, Completion completion);
void request_open(int slot, Continuation continuation);
void request_refresh(int slot);
void request_save(int slot, bool as_new_file);
void request_import(int slot);
void request_export(int slot);
void request_delete(int slot);
bool save_now(int slot, const std::filesystem::path &target);
// The file proposed for exporting a save: its directory name with ".mcs",
// made safe as a file name, in the folder of the card's file.
std::filesystem::path export_proposal(const cardview::View &card, const cardview::Save &save);

// Holds an action back (kGuardNone drops it); a dialog already on screen
// stays in step.
void set_guard(int32_t action, int slot, const std::filesystem::path &path, Continuation continuation);
// Carries out the held-back action when no unsaved draft stands in its way.
void continue_guard();
// The confirmations and the unsaved-changes dialog, inside the window.
void dialogs();
// The Save Card confirmation being asked or waiting to be asked (inactive
// when none), and both confirmations dropped.
const SavePrompt &pending_save();
void drop_prompts();

// Frame loop: the window was asked to close. True when the close is held
// back because a draft has unsaved changes (the guard then asks).
bool hold_close();
// Frame loop, after presenting: runs a pending card dialog. True when the
// guard has resolved a quit, so the window may close.
bool serve_picker(cardpicker::DialogFn dialog = nullptr, cardpicker::ErrorFn error = nullptr);

// Ends the service instance and returns every state to its start.
void shutdown();

}  // namespace card_manager_ui

#endif

// The least of the card manager: no session, no drafts, so nothing is ever
// unsaved and a close guard goes straight on.
#include "ui/cards/card_manager_ui.h"

#include "platform/launcher_file_dialog.h"

namespace card_manager_ui {

Guard guard;
bool open = false;
bool exit_ready = false;
Card cards[2];
PickerRequest picker;
std::string notice;

void draw(LauncherModel *) {}

void continue_guard() {
    if (cards[0].dirty || cards[1].dirty) return;
    if (guard.kind == kGuardCloseWindow) exit_ready = true;
    if (guard.callback) guard.callback();
    guard = Guard{};
}

void shutdown() {
    open = false;
    guard = Guard{};
    picker = PickerRequest{};
}

}  // namespace card_manager_ui

namespace cardpicker {

Result choose(const card_manager_ui::PickerRequest &request) {
    Result result;
    char path[1024];
    const int r = request.save
                      ? launcher_try_pick_save_file(request.title.c_str(), nullptr, 0, nullptr, path, sizeof path)
                      : launcher_try_pick_file(request.title.c_str(), nullptr, 0, nullptr, path, sizeof path);
    if (r == 1) {
        result.path = path;
    } else if (r != 0) {
        result.error = "No file dialog is available on this system.";
    }
    return result;
}

}  // namespace cardpicker

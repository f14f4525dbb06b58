// The memory card manager window and the state the frame loop shares with it.
#ifndef PALVO_CARD_MANAGER_UI_H
#define PALVO_CARD_MANAGER_UI_H

#include <functional>
#include <string>

struct LauncherModel;

namespace card_manager_ui {

enum { kGuardCloseWindow = 4 };

struct Guard {
    int kind = 0;  // 4: close the window
    std::string path;
    std::function<void()> callback;
};

struct Card {
    bool dirty = false;  // unsaved changes
};

// A native file request waiting to run outside the GUI frame.
struct PickerRequest {
    bool pending = false;
    bool save = false;
    std::string title;
    std::string start;
    std::function<void(const std::string &path)> callback;
};

extern Guard guard;
extern bool open;
extern bool exit_ready;
extern Card cards[2];
extern PickerRequest picker;
extern std::string notice;

void draw(LauncherModel *model);
void continue_guard();
void shutdown();

}  // namespace card_manager_ui

namespace cardpicker {

struct Result {
    std::string path;   // empty when nothing was chosen
    std::string error;  // empty without an error
};

// The native memory-card file dialog; blocks the frame.
Result choose(const card_manager_ui::PickerRequest &request);

}  // namespace cardpicker

#endif

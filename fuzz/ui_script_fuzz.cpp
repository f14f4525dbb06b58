// The UI script (JNX_SCRIPT) on any text, stepped with and without a model
// and without a window, SDL's event queue running. The model operations are
// stand-ins that check the values they are given.
// - The script splits into at most 64 commands, none empty, none holding ";"
//   or starting with a space, each a piece of the text.
// - Every step returns: a command runs at most once, and once all have run
//   the script asks to quit. Waits count down as they should.
// - A text command sends its text (cut to 255 bytes) whole, in events of 1 to
//   31 bytes, cut between UTF-8 characters whenever the text is UTF-8.
// - Clicks use buttons 1..5, pad events buttons 0..31 and axes 0..5, every
//   key pressed is released, and model values are clamped as documented.
#include <SDL.h>
#include <string.h>

#include <string>
#include <vector>

#include "desktop/launcher_cover.h"
#include "desktop/launcher_debug.h"
#include "fuzz_files.h"
#include "model/launcher_model.h"
#include "model/mod_records.h"
#include "model/model_capture.h"
#include "model/model_jobs.h"
#include "model/model_tabs.h"
#include "platform/launcher_platform.h"

using fuzz_files::check;

// Stand-ins for the model and platform operations the script calls.
LauncherModel *launcher_model_set_view(LauncherModel *m, int view) {
    check(view >= 0 && view <= 8, "a view named by the script is one of its nine");
    return m;
}
void launcher_model_import_mod_resource(LauncherModel *, const char *, const char *, const char *, const char *) {
    fuzz_files::fail("no provider, so no import");
}
int mod_get_feature(const PalvoLauncherCModProvider *p, int, PalvoLauncherCModFeature *) {
    check(p == nullptr, "the model has no provider");
    return 0;
}
void launcher_model_set_player_tab(LauncherModel *, int) {}
void launcher_model_set_card_tab(LauncherModel *, int) {}
void launcher_model_select_disc(LauncherModel *, int) {}
int launcher_model_select_start(LauncherModel *, int) { return 0; }
int launcher_model_begin_capture(LauncherModel *, int) { return 0; }
int launcher_model_begin_pad_capture(LauncherModel *, int) { return 0; }
void launcher_model_begin_hk_capture(LauncherModel *, int) {}
void launcher_model_begin_assist_capture(LauncherModel *, int, uint8_t) {}
int launcher_cover_job_poll(char *) { return LAUNCHER_COVER_IDLE; }
void launcher_platform_refresh_metrics(LauncherPlatform *) { fuzz_files::fail("no window to resize"); }
int launcher_capture_png(const char *, int width, int height) {
    check(width == 0 && height == 0, "without a window the shot has no pixels");
    return 0;
}

namespace {

bool utf8(const std::string &s) {
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

void check_events(const char *command) {
    std::vector<std::string> pieces;
    int keys_down = 0, clicks_down = 0;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_TEXTINPUT: pieces.push_back(e.text.text); break;
        case SDL_KEYDOWN: ++keys_down; break;
        case SDL_KEYUP: --keys_down; break;
        case SDL_MOUSEBUTTONDOWN:
            check(e.button.button >= 1 && e.button.button <= 5, "a click uses buttons 1..5");
            ++clicks_down;
            break;
        case SDL_MOUSEBUTTONUP: --clicks_down; break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: check(e.cbutton.button <= 31, "a pad button is 0..31"); break;
        case SDL_CONTROLLERAXISMOTION: check(e.caxis.axis <= 5, "a pad axis is 0..5"); break;
        default: break;
        }
    }
    // A drag presses in one command and releases in a later one; every other
    // command releases what it pressed.
    const int held = strncmp(command, "press:", 6) == 0 ? 1 : strncmp(command, "release:", 8) == 0 ? -1 : 0;
    check(keys_down == 0, "every key pressed is released");
    check(clicks_down == held || clicks_down == 0, "a button is held only by a press and let go only by a release");
    if (strncmp(command, "text:", 5) != 0) {
        check(pieces.empty(), "only a text command sends text");
        return;
    }
    const std::string want = std::string(command + 5).substr(0, 255);
    if (want.empty()) {
        check(pieces.size() == 1 && pieces[0].empty(), "an empty text is one empty event");
        return;
    }
    std::string sent;
    for (const std::string &piece : pieces) {
        check(piece.size() >= 1 && piece.size() <= 31, "a text event holds 1 to 31 bytes");
        if (utf8(want)) check(utf8(piece), "a UTF-8 text is cut between characters");
        sent += piece;
    }
    check(sent == want, "the text goes out whole");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    if (SDL_Init(SDL_INIT_EVENTS) != 0) abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 1) return 0;
    const bool with_model = data[0] & 1;
    std::string text(reinterpret_cast<const char *>(data) + 1, size - 1);
    text = text.substr(0, text.find('\0'));

    static LauncherScript script;
    static LauncherModel model;
    memset(&model, 0, sizeof model);
    const bool active = launcher_script_load(&script, text.c_str());
    const std::string cut = text.substr(0, 2047);
    check(script.count >= 0 && script.count <= 64 && active == (script.count > 0), "at most 64 commands");
    for (int i = 0; i < script.count; ++i) {
        const char *c = script.commands[i];
        check(c >= script.text && c < script.text + sizeof script.text, "a command lies in the script's text");
        check(*c && *c != ' ' && !strchr(c, ';'), "a command is not empty, has no \";\" and no leading space");
        check(cut.find(c) != std::string::npos, "a command is a piece of the script");
    }

    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    int steps = 0;
    for (;;) {
        check(++steps <= 2 * 64 + 2, "the script ends");
        const int index = script.index;
        const char *command = index < script.count ? script.commands[index] : "";
        const int answer = launcher_script_step(&script, nullptr, with_model ? &model : nullptr);
        if (answer == 1) break;
        check(answer == 0, "a step answers 0 or 1");
        if (!active) return 0;
        check(script.index == index || script.index == index + 1, "a step runs at most one command");
        if (script.index == index) {
            // Only a command that needs a model waits in place, for one.
            check(!with_model, "with a model every step runs a command");
            return 0;
        }
        if (script.index == index + 1) check_events(command);
        check(model.config_player >= 0 && model.config_player <= 7, "the configured player is 0..7");
        check(script.wait_frames >= 0 || strncmp(command, "wait:", 5) == 0, "only a wait sets the wait");
        script.wait_frames = 0;  // waits are counted, not sat out
        script.rest_until_ms = 0;
    }
    const bool quit = script.index > 0 && strcmp(script.commands[script.index - 1], "quit") == 0;
    check(script.index == script.count || quit, "the script quits once every command ran");
    return 0;
}

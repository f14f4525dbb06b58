// The fake memory-card service as the host's, offered by a [cards] section
// whose lines are the fake's scenario (see FakeCardService::parse_line), and
// "open_at = F": the manager opens over both slots' cards before the frame
// of moment F (a frame, or "mark K", host_moments.h), as the SAVES panel's
// button opens it. Each frame reports what the manager
// shows when it changed: whether it is open, each slot's copy and the notice
// line, and where its windows are whenever that changes; at exit, every call
// the service received, in order. A walk changes the cards' saves while it
// runs (host_walk_lists.h).
#include <imgui.h>
#include <imgui_internal.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "fake_card_service.h"
#include "host_moments.h"
#include "host_services.h"
#include "host_walk_lists.h"
#include "model/launcher_model.h"
#include "ui/cards/card_manager_ui.h"

namespace {

struct FakeCards {
    FakeCardScenario scenario;
    std::unique_ptr<FakeCardService> service;
    std::string shown, placed;
    int open_at = 0;
    size_t scanned = 0;  // log lines read into acted
    std::string acted;
    int acted_count = 0;
};

// Every request but opening a card acts on one (a copy, a save, a backup
// location...).
std::string acts(void *state) {
    FakeCards *cards = static_cast<FakeCards *>(state);
    if (!cards->service) return "";
    const std::vector<std::string> &log = cards->service->log;
    for (; cards->scanned < log.size(); ++cards->scanned) {
        const std::string &line = log[cards->scanned];
        if (line.rfind("execute op=", 0) != 0 || line.rfind("execute op=0 ", 0) == 0) continue;
        cards->acted += "cards #" + std::to_string(++cards->acted_count) + " " + line + "\n";
    }
    return cards->acted;
}

std::string slot_text(int slot) {
    const cardview::View &v = card_manager_ui::cards[slot];
    std::string saves;
    for (const cardview::Save &s : v.card.saves) {
        saves += (saves.empty() ? "" : ",") + s.title + "/" + std::to_string(s.block_count) + "b/" +
                 std::to_string(s.icon_frames.size()) + "f";
    }
    char line[2048];
    std::snprintf(line, sizeof line,
                  "cards slot %d path=%s loaded=%d valid=%d structure=%d writable=%d dirty=%d free=%d selected=%d "
                  "message=\"%s\" saves=%s",
                  slot, cardview::utf8_bytes(v.path).c_str(), v.loaded, v.card.valid, v.card.structure_ok,
                  v.writable, v.dirty, v.card.free_blocks, v.selected, v.message.c_str(), saves.c_str());
    return line;
}

const char *const kWindowNames[] = {"Memory Card Manager", "Unsaved card changes", "Save Card confirmation",
                                    "Delete save from draft", "Save details"};

// The manager's windows on screen in the frame just drawn.
std::string windows_shown() {
    std::string out;
    for (const char *name : kWindowNames) {
        const ImGuiWindow *w = ImGui::FindWindowByName(name);
        if (w && w->Active) out += std::string(out.empty() ? "" : ",") + name;
    }
    return out;
}

// Where those windows are, with the display they are on.
std::string windows_placed() {
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    char line[160];
    std::snprintf(line, sizeof line, "cards places display=%.0fx%.0f", double(display.x), double(display.y));
    std::string out = line;
    for (const char *name : kWindowNames) {
        const ImGuiWindow *w = ImGui::FindWindowByName(name);
        if (!w || !w->Active) continue;
        std::snprintf(line, sizeof line, "; %s at %.0f,%.0f size %.0f,%.0f", name, double(w->Pos.x), double(w->Pos.y),
                      double(w->Size.x), double(w->Size.y));
        out += line;
    }
    return out;
}

void frame(void *state, LauncherModel *model, int32_t phase) {
    FakeCards *cards = static_cast<FakeCards *>(state);
    if (phase == 0 && moment_now(cards->open_at) && !card_manager_ui::open) {
        card_manager_ui::open_manager(model->card_service, model->settings.memcard_path[0],
                                      model->settings.memcard_path[1]);
    }
    if (phase != 1) return;
    const std::string shown = std::string("cards open=") + (card_manager_ui::open ? "1" : "0") + " windows=" +
                              windows_shown() + " notice=\"" + card_manager_ui::notice + "\"\n" + TEST_HOST_TAG +
                              slot_text(0) + "\n" + TEST_HOST_TAG + slot_text(1) + "\n";
    const std::string placed = windows_placed();
    if (placed != cards->placed && card_manager_ui::open) std::printf(TEST_HOST_TAG "%s\n", placed.c_str());
    cards->placed = placed;
    if (shown == cards->shown) return;
    cards->shown = shown;
    std::printf(TEST_HOST_TAG "%s", shown.c_str());
}

void report(void *state) {
    for (const std::string &call : static_cast<FakeCards *>(state)->service->log)
        std::printf(TEST_HOST_TAG "cards call %s\n", call.c_str());
}

}  // namespace

extern const HostService kFakeCards = {
    "cards",
    [] { return static_cast<void *>(new FakeCards()); },
    [](void *state, const std::string &key, const std::string &value, std::string *error) {
        FakeCards *cards = static_cast<FakeCards *>(state);
        if (key == "open_at") {
            std::string after;
            cards->open_at = moment_at_start(value, &after);
            return cards->open_at != 0 && after.empty();
        }
        return FakeCardService::parse_line(&cards->scenario, key, value, error);
    },
    [](void *state, PalvoLauncherCGameDescriptor *d) {
        FakeCards *cards = static_cast<FakeCards *>(state);
        cards->service = std::make_unique<FakeCardService>(cards->scenario);
        d->card_service = &cards->service->table;
    },
    frame,
    report,
    [](void *state) { delete static_cast<FakeCards *>(state); },
    acts,
    [](void *, std::vector<WalkList> *lists) { card_save_walk_lists(lists); },
};

// The manager's state, its one way into the host's card service, and the
// opening and shutdown of a service instance.
#include <stdexcept>

#include "ui/cards/card_manager_ui.h"

namespace card_manager_ui {

// Local copies of the two slots, refreshed from the service's reports and emptied by shutdown.
cardview::View cards[2];
bool open = false;
// Holds successes and failures alike; a newer text replaces the older one.
std::string notice;
Picker picker;
Guard guard;
// Set by continue_guard once a quit may go ahead; serve_picker reports it one time and clears it.
bool exit_ready = false;

namespace {

// The instance must be destroyed through the table that created it, so the two are set and dropped
// together.
const CardServiceApi *api = nullptr;
void *service = nullptr;

constexpr size_t kErrorCapacity = 1024;

}  // namespace

void read_slots() {
    if (!api || !api->view) return;
    for (int slot = 0; slot < 2; ++slot) {
        const CardServiceView *report = api->view(service, slot);
        // Without a report the slot keeps its earlier copy.
        if (report) cardview::take_report(&cards[slot], *report);
    }
}

bool service_usable(const CardServiceApi *table) { return table && table->version == 1; }

// Runs one request and throws with the service's text when it fails. The slots are read again only
// on success, so after a normal return the caller sees the new state in cards.
void command(PalvoCardOp op, int card, uint64_t value, int arg, const std::filesystem::path &path, bool confirmed,
             uint64_t expected_revision) {
    if (!service || !api || !api->execute) throw std::runtime_error("No card service");
    const std::string text = cardview::utf8_bytes(path);
    CardRequest request{};
    request.op = op;
    request.card = card;
    request.arg = arg;
    request.confirmed = confirmed ? 1 : 0;
    request.value = value;
    const int slot = card == 1 ? 1 : 0;
    // kCurrentRevision means the revision last read into cards. A caller that decided something
    // earlier passes the revision it saw then, which goes through unchanged.
    request.expected_revision = expected_revision == kCurrentRevision ? cards[slot].revision : expected_revision;
    // Points into text, which has to outlive the execute call.
    request.path = text.c_str();
    char error[kErrorCapacity] = {};
    if (!api->execute(service, &request, error, sizeof error)) {
        throw std::runtime_error(cardview::service_text(error, sizeof error));
    }
    read_slots();
}

// A slot whose open failed shows why, when the service holds no card there.
void note_failed_open(int slot, const std::filesystem::path &path, const std::string &text) {
    const CardServiceView *report = api && api->view ? api->view(service, slot) : nullptr;
    const bool loaded = report ? report->loaded != 0 : cards[slot].loaded;
    // A card that is still loaded keeps its own message and path.
    if (loaded) return;
    cards[slot].message = text;
    cards[slot].path = path;
}

const char *backup_location(int index) {
    return api && api->backup_location ? api->backup_location(service, index) : nullptr;
}

void open_manager(const CardServiceApi *table, const char *card0_path, const char *card1_path) {
    notice.clear();
    exit_ready = false;
    close_details();
    // Has to come before the new table is stored, since it destroys the old instance through the
    // old table and then clears both.
    shutdown();
    api = table;
    service = api && api->create ? api->create() : nullptr;
    if (!service) {
        // The manager stays closed here, as shutdown left it.
        notice = "Cannot create card service";
        return;
    }
    const char *paths[2] = {card0_path, card1_path};
    std::string failures[2];
    for (int slot = 0; slot < 2; ++slot) {
        try {
            command(PALVO_CARD_OPEN, slot, 0, 0, paths[slot] ? paths[slot] : "", false, kCurrentRevision);
        } catch (const std::exception &e) {
            // The notice ends up with the last failure only; failures keeps one for each slot.
            notice = failures[slot] = e.what();
        }
        cards[slot].selected = -1;
    }
    // After both opens: a later one reads both slots again, which would
    // wipe what an earlier failure shows.
    for (int slot = 0; slot < 2; ++slot) {
        if (!failures[slot].empty()) note_failed_open(slot, paths[slot] ? paths[slot] : "", failures[slot]);
    }
    // Opens even when both cards failed, so that their messages can be seen.
    open = true;
}

void shutdown() {
    if (service && api && api->destroy) api->destroy(service);
    api = nullptr;
    service = nullptr;
    cards[0] = cardview::View{};
    cards[1] = cardview::View{};
    notice.clear();
    close_details();
    open = false;
    exit_ready = false;
    picker = Picker{};
    guard = Guard{};
    drop_prompts();
}

}  // namespace card_manager_ui

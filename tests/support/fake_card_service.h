// A memory-card service owned by the tests. It keeps no files: the cards it
// can open come from a scenario (their saves with blocks and icon frames,
// damaged or read-only cards, cards that cannot be used), it edits drafts
// as a host's service would, fails the operations the scenario names with
// the scenario's text, and logs every call it receives.
//
// The table's create() takes no user pointer, so the table belongs to the
// one FakeCardService alive at a time.
#ifndef PALVO_TEST_FAKE_CARD_SERVICE_H
#define PALVO_TEST_FAKE_CARD_SERVICE_H

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/api/card_service_api.h"

// Stands in for a memory-card service by keeping cards and drafts in memory. A scenario, filled in
// by a test or through parse_line, describes the cards; a caller then goes through the function
// table to create an instance, open a path in one of two slots, view the slot and execute requests
// on it. Edits change the slot's draft and move its revision on, and a save copies the draft back
// into the scenario, where a later open finds it. The table's functions reach the service through
// one static pointer, so the service must outlive their use.
struct FakeCardSave {
    std::string file_name, title, region = "NTSC-U", game_id = "SLUS-00001", raw_title;
    uint32_t blocks = 1;
    uint32_t icon_frames = 1;  // as reported; may exceed what the record holds
    uint8_t red = 200, green = 40, blue = 40;
};

// The three flags are reported by view() and do not stop any operation in execute(). Text in
// unavailable does more: opening such a card succeeds, but the slot stays unloaded with an empty
// draft, and view() passes the text on.
struct FakeCard {
    std::vector<FakeCardSave> saves;
    bool valid = true;
    bool structure_ok = true;
    bool writable = true;
    std::string unavailable, note;
};

// Not just input: the save operations write drafts back into cards, and a save under a new path
// adds an entry there.
struct FakeCardScenario {
    std::map<std::string, FakeCard> cards;  // by path
    std::map<int, std::string> failures;    // operation -> the error text it fails with
    bool unterminated_errors = false;       // a failure fills the whole error buffer, no terminator
    bool create_fails = false;
    bool views_fail = false;                // view() answers null
};

// The service owns a single instance at a time, and the pointer handed out by create() is compared
// with it on later calls. Requests, views and backup lookups with another pointer are turned away.
class FakeCardService {
  public:
    explicit FakeCardService(FakeCardScenario scenario = {}) : scenario(std::move(scenario)) {
        // Lambdas without captures turn into the plain function pointers the table needs, so they
        // cannot carry this and look the service up through current() at call time.
        current() = this;
        table.version = 1;
        table.create = [] { return current()->create(); };
        table.destroy = [](void *instance) { current()->destroy(instance); };
        table.view = [](void *instance, int32_t card) { return current()->view(instance, card); };
        table.execute = [](void *instance, const CardRequest *r, char *error, size_t capacity) {
            return current()->execute(instance, r, error, capacity);
        };
        table.backup_location = [](void *instance, int32_t index) {
            return current()->backup(instance, index);
        };
    }
    ~FakeCardService() {
        // A service constructed later has already put itself here, and the end of an older one
        // must not unhook it.
        if (current() == this) current() = nullptr;
    }
    FakeCardService(const FakeCardService &) = delete;
    FakeCardService &operator=(const FakeCardService &) = delete;

    // Scenario lines as a test host file writes them:
    //   card = PATH[|damaged][|broken][|readonly][|unavailable:TEXT][|note:TEXT]
    //   save = PATH|FILE NAME|TITLE[|BLOCKS[|ICON FRAMES[|RRGGBB]]]
    //   fail = OP|TEXT          fail_unterminated = 1
    //   create = 0              views = 0
    // False with a message for a line it does not know.
    static bool parse_line(FakeCardScenario *s, const std::string &key, const std::string &value,
                           std::string *error) {
        const std::vector<std::string> parts = split(value);
        if (key == "card" && !parts.empty()) {
            // The entry is created on first mention, so card and save lines for one path may come
            // in either order. A second card line adds its flags to those already set.
            FakeCard &card = s->cards[parts[0]];
            for (size_t i = 1; i < parts.size(); ++i) {
                const std::string &p = parts[i];
                if (p == "damaged") card.valid = false;
                else if (p == "broken") card.structure_ok = false;
                else if (p == "readonly") card.writable = false;
                else if (p.compare(0, 12, "unavailable:") == 0) card.unavailable = p.substr(12);
                else if (p.compare(0, 5, "note:") == 0) card.note = p.substr(5);
                else return fail(error, "no card flag " + p);
            }
        } else if (key == "save" && parts.size() >= 3) {
            FakeCardSave save;
            save.file_name = parts[1];
            save.title = parts[2];
            save.raw_title = parts[2];
            if (parts.size() > 3) save.blocks = uint32_t(std::stoul(parts[3]));
            if (parts.size() > 4) save.icon_frames = uint32_t(std::stoul(parts[4]));
            if (parts.size() > 5) {
                // The six hex digits are read as one number and taken apart by byte: C82828 gives
                // red 200, green 40 and blue 40, which are also the defaults.
                const unsigned long rgb = std::stoul(parts[5], nullptr, 16);
                save.red = uint8_t(rgb >> 16);
                save.green = uint8_t(rgb >> 8);
                save.blue = uint8_t(rgb);
            }
            s->cards[parts[0]].saves.push_back(save);
        } else if (key == "fail" && parts.size() == 2) {
            s->failures[std::stoi(parts[0])] = parts[1];
        } else if (key == "fail_unterminated") {
            s->unterminated_errors = value == "1";
        } else if (key == "create") {
            s->create_fails = value == "0";
        } else if (key == "views") {
            s->views_fail = value == "0";
        } else {
            return fail(error, "no card line " + key + " = " + value);
        }
        return true;
    }

    CardServiceApi table{};
    // Open to the tests, which can change it between calls; a failure added now applies to the
    // next request.
    FakeCardScenario scenario;
    std::vector<std::string> log;  // every call, in order
    // Kept in the service and not in the instance, so the two locations outlast a destroy and a
    // new create.
    std::string backups[2];

    // The log's request lines only ("execute op=..."), in order.
    std::vector<std::string> requests() const {
        std::vector<std::string> out;
        for (const std::string &line : log) {
            if (line.compare(0, 8, "execute ") == 0) out.push_back(line);
        }
        return out;
    }

    // The one service alive (the table's create() takes no user pointer).
    static FakeCardService *active() { return current(); }

    // The slot's draft changed as the service changes it by itself (its card
    // read again): a save put at that place, or the one there taken away;
    // the slot's revision moves on. False when no card is loaded there or
    // the place is not in its draft.
    bool insert_save(int slot, size_t at, const FakeCardSave &save) {
        Slot *s = loaded_slot(slot);
        // A place equal to the size is allowed and appends. The dirty flag is left alone, since
        // this change stands for the service's own and not for an edit by the user.
        if (!s || at > s->draft.size()) return false;
        s->draft.insert(s->draft.begin() + long(at), save);
        ++s->revision;
        log.push_back("changed " + std::to_string(slot) + " insert " + std::to_string(at) + " " + save.file_name);
        return true;
    }
    bool erase_save(int slot, size_t at) {
        Slot *s = loaded_slot(slot);
        if (!s || at >= s->draft.size()) return false;
        // Logged before the erase because the file name is read from the entry that is about to
        // go.
        log.push_back("changed " + std::to_string(slot) + " erase " + std::to_string(at) + " " +
                      s->draft[at].file_name);
        s->draft.erase(s->draft.begin() + long(at));
        ++s->revision;
        return true;
    }

    // The slot's draft, and the draft put back as it was before changes
    // of its own (its card read again); false when no card is loaded there.
    std::vector<FakeCardSave> draft(int slot) const {
        if (!instance_ || slot < 0 || slot > 1) return {};
        return instance_->slots[slot].draft;
    }
    bool set_draft(int slot, const std::vector<FakeCardSave> &saves) {
        Slot *s = loaded_slot(slot);
        if (!s) return false;
        s->draft = saves;
        ++s->revision;
        log.push_back("changed " + std::to_string(slot) + " restored");
        return true;
    }

    // The titles joined by commas in draft order, such as "A,B"; empty without an instance. The
    // slot must be 0 or 1, as it is not checked here.
    std::string draft_titles(int slot) const {
        std::string out;
        if (!instance_) return out;
        for (const FakeCardSave &s : instance_->slots[slot].draft) out += (out.empty() ? "" : ",") + s.title;
        return out;
    }

  private:
    struct Slot {
        std::string path;
        bool loaded = false;
        bool dirty = false;
        // Goes up with each change of the draft and with each open, and is never set back while
        // the instance lives. A request made for an earlier state can therefore be told from a
        // current one, even after another card was opened.
        uint64_t revision = 0;
        std::vector<FakeCardSave> draft;
        // What view() hands out, kept until the next call.
        std::vector<CardServiceSave> records;
        CardServiceView report{};
    };
    struct Instance {
        Slot slots[2];
    };

    // A function-local static gives the header one shared pointer without a definition in a source
    // file. It returns a reference so that the constructor and destructor can assign it.
    static FakeCardService *&current() {
        static FakeCardService *service = nullptr;
        return service;
    }
    static bool fail(std::string *error, const std::string &text) {
        if (error) *error = text;
        return false;
    }
    // An empty field in the middle is kept, but one at the very end is dropped: "a||b" gives three
    // parts and "a|" gives one. A save line with nothing after its last bar can so fall short of
    // the three parts it needs.
    static std::vector<std::string> split(const std::string &value) {
        std::vector<std::string> out;
        std::string part;
        std::istringstream in(value);
        while (std::getline(in, part, '|')) out.push_back(part);
        return out;
    }
    static int used_blocks(const std::vector<FakeCardSave> &draft) {
        int n = 0;
        for (const FakeCardSave &s : draft) n += int(s.blocks);
        return n;
    }

    void *create() {
        log.push_back("create");
        if (scenario.create_fails) return nullptr;
        // Replaces an instance that is still alive, whose pointer is then no longer valid.
        instance_ = std::make_unique<Instance>();
        return instance_.get();
    }
    void destroy(void *instance) {
        // A pointer that is not the current instance is logged as such and nothing is freed, so a
        // test can see a wrong destroy in the log.
        log.push_back(instance == instance_.get() ? "destroy" : "destroy of an unknown instance");
        if (instance == instance_.get()) instance_.reset();
    }
    // Null without an instance, for a slot other than 0 or 1, and for a slot whose card is not
    // loaded. The draft changes made by tests all go through this check.
    Slot *loaded_slot(int slot) {
        if (!instance_ || slot < 0 || slot > 1 || !instance_->slots[slot].loaded) return nullptr;
        return &instance_->slots[slot];
    }
    // Uses find, because indexing the map would add an empty card for a path that was merely asked
    // about.
    const FakeCard *card_at(const std::string &path) const {
        const auto it = scenario.cards.find(path);
        return it == scenario.cards.end() ? nullptr : &it->second;
    }

    const CardServiceView *view(void *instance, int32_t card) {
        // These refusals return before the log line at the end, so a view that answers null leaves
        // no trace in the log.
        if (instance != instance_.get() || card < 0 || card > 1 || scenario.views_fail) return nullptr;
        Slot &s = instance_->slots[card];
        const FakeCard *c = card_at(s.path);
        // The records are built afresh and hold pointers into the strings of the draft. A view is
        // therefore good until the slot is viewed again or its draft changes.
        s.records.assign(s.draft.size(), CardServiceSave{});
        for (size_t i = 0; i < s.draft.size(); ++i) {
            const FakeCardSave &save = s.draft[i];
            CardServiceSave &r = s.records[i];
            r.file_name = save.file_name.c_str();
            r.title = save.title.c_str();
            r.region = save.region.c_str();
            r.game_id = save.game_id.c_str();
            r.raw_title = save.raw_title.c_str();
            r.size = uint64_t(save.blocks) * 8192u;
            r.block_count = save.blocks;
            r.icon_frame_count = save.icon_frames;
            // At most three frames are drawn, while the reported count is passed on as it is: a
            // save with 5 icon frames reports 5 and fills 3.
            for (uint32_t f = 0; f < 3 && f < save.icon_frames; ++f) {
                for (int p = 0; p < 256; ++p) {
                    uint8_t *px = r.icon_frames[f] + p * 4;
                    // The frame is 16 by 16 pixels in rows, so the remainder by 16 is the column,
                    // and indexes below 16 or from 240 on are the first and last rows.
                    const bool edge = p % 16 == 0 || p % 16 == 15 || p < 16 || p >= 240;
                    // Each frame gets its own colour so that they can be told apart: with the
                    // defaults, red goes 200, 100, 66 and blue 40, 100, 160.
                    px[0] = uint8_t(save.red / (f + 1));
                    px[1] = save.green;
                    px[2] = uint8_t(save.blue + 60 * f);
                    px[3] = edge ? 0 : 255;  // a transparent border
                }
            }
        }
        CardServiceView &v = s.report;
        v = CardServiceView{};
        v.path = s.path.c_str();
        // Null unless there is a text, whereas the note of a known card may point to an empty
        // string. For a path without a card both are null and the flags below are 0.
        v.unavailable = c && !c->unavailable.empty() ? c->unavailable.c_str() : nullptr;
        v.note = c ? c->note.c_str() : nullptr;
        v.loaded = s.loaded ? 1 : 0;
        v.valid = c && c->valid ? 1 : 0;
        v.structure_ok = c && c->structure_ok ? 1 : 0;
        v.writable = c && c->writable ? 1 : 0;
        v.dirty = s.dirty ? 1 : 0;
        const int used = used_blocks(s.draft);
        v.free_blocks = 15 - used;
        // One bit for each used block, from the lowest up: 3 used blocks give 7 and 15 give
        // 0x7FFF. The count is capped at 15 so that the mask stays within the card's 15 blocks.
        v.used_blocks = uint16_t((1u << (used > 15 ? 15 : used)) - 1u);
        v.revision = s.revision;
        v.save_count = s.records.size();
        v.saves = s.records.empty() ? nullptr : s.records.data();
        log.push_back("view " + std::to_string(card));
        return &v;
    }

    int32_t refuse(char *error, size_t capacity, const std::string &text) {
        // Applies to the refusals of execute() itself as well as to the failures the scenario
        // names. The buffer is filled to its last byte, so a reader has to stop at the capacity.
        if (scenario.unterminated_errors) {
            memset(error, 'E', capacity);
        } else {
            std::snprintf(error, capacity, "%s", text.c_str());
        }
        return 0;
    }

    int32_t execute(void *instance, const CardRequest *r, char *error, size_t capacity) {
        std::ostringstream line;
        line << "execute op=" << r->op << " card=" << r->card << " arg=" << r->arg << " confirmed=" << r->confirmed
             << " value=" << r->value << " revision=" << r->expected_revision << " path=" << r->path;
        // Logged before any check, so refused requests appear in the log too.
        log.push_back(line.str());
        if (instance != instance_.get() || r->card < 0 || r->card > 1) return refuse(error, capacity, "bad request");
        const auto failure = scenario.failures.find(r->op);
        // Comes before the operation is looked at, so a failure named by the scenario leaves
        // drafts, paths and revisions as they were.
        if (failure != scenario.failures.end()) return refuse(error, capacity, failure->second);
        Slot &s = instance_->slots[r->card];
        // Asked by copy, delete and export, which name a save by its index: after a change of the
        // draft the same index could mean another save.
        const bool current = r->expected_revision == s.revision;
        switch (r->op) {
        case PALVO_CARD_OPEN: {
            const FakeCard *c = card_at(r->path);
            // An empty path is let through and empties the slot: with no card under it, the slot
            // ends up unloaded, without a draft, and the call still succeeds.
            if (r->path[0] && !c) return refuse(error, capacity, std::string("No card at ") + r->path);
            s.path = r->path;
            s.loaded = c && c->unavailable.empty();
            s.draft = s.loaded ? c->saves : std::vector<FakeCardSave>{};
            s.dirty = false;
            ++s.revision;
            return 1;
        }
        case PALVO_CARD_DISCARD: {
            const FakeCard *c = card_at(s.path);
            // The draft comes from the scenario again, so it returns to the last saved state and
            // not to the state at opening.
            s.draft = c ? c->saves : std::vector<FakeCardSave>{};
            s.dirty = false;
            ++s.revision;
            return 1;
        }
        case PALVO_CARD_COPY: {
            if (r->arg < 0 || r->arg > 1) return refuse(error, capacity, "bad destination");
            Slot &to = instance_->slots[r->arg];
            if (!current || r->value >= s.draft.size()) return refuse(error, capacity, "The draft changed.");
            if (!to.loaded) return refuse(error, capacity, "No card in the other slot.");
            const FakeCardSave save = s.draft[r->value];
            // A card has 15 blocks: with 14 used, a save of 1 block still fits and one of 2 is
            // refused.
            if (used_blocks(to.draft) + int(save.blocks) > 15) {
                return refuse(error, capacity, "Not enough free blocks.");
            }
            to.draft.push_back(save);
            to.dirty = true;
            // The revision that moves is the destination's. Copying to the other slot leaves the
            // source's revision as it was, so several saves can be copied one after another from a
            // single view.
            ++to.revision;
            return 1;
        }
        case PALVO_CARD_DELETE:
            if (!current || r->value >= s.draft.size()) return refuse(error, capacity, "The draft changed.");
            s.draft.erase(s.draft.begin() + long(r->value));
            s.dirty = true;
            ++s.revision;
            return 1;
        case PALVO_CARD_IMPORT: {
            FakeCardSave save;
            const std::string path = r->path;
            // The part after the last slash: "/a/b.mcs" gives "b.mcs". Without a slash
            // find_last_of gives npos, which wraps to 0 when 1 is added, so the whole path is the
            // name.
            save.file_name = path.substr(path.find_last_of('/') + 1);
            save.title = "Imported " + save.file_name;
            s.draft.push_back(save);
            s.dirty = true;
            ++s.revision;
            return 1;
        }
        case PALVO_CARD_EXPORT:
            // Checks the request and changes nothing, so the revision stays and no file is
            // written.
            if (!current || r->value >= s.draft.size()) return refuse(error, capacity, "The draft changed.");
            return 1;
        case PALVO_CARD_SAVE:
            scenario.cards[s.path].saves = s.draft;
            s.dirty = false;
            ++s.revision;
            return 1;
        case PALVO_CARD_SAVE_AS:
            if (card_at(r->path)) return refuse(error, capacity, "That file exists and is never overwritten.");
            // The index creates the card with its default flags, and the slot then moves to the
            // new path. The card it was opened from keeps the saves it had.
            scenario.cards[r->path].saves = s.draft;
            s.path = r->path;
            s.dirty = false;
            ++s.revision;
            return 1;
        case PALVO_CARD_SET_PRIMARY_BACKUP:
        case PALVO_CARD_SET_SECONDARY_BACKUP:
            // The difference of the two operation codes is the index, which needs the secondary
            // code to follow the primary one directly. The card in the request plays no part here,
            // but it must still be 0 or 1 to get past the first check.
            backups[r->op - PALVO_CARD_SET_PRIMARY_BACKUP] = r->path;
            return 1;
        default: return refuse(error, capacity, "unknown operation");
        }
    }

    const char *backup(void *instance, int32_t index) {
        if (instance != instance_.get() || index < 0 || index > 1) return nullptr;
        return backups[index].c_str();
    }

    std::unique_ptr<Instance> instance_;
};

#endif

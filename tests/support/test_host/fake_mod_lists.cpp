/*
 * Turns the scenario's package and feature vectors into walk lists, each driven by three
 * callbacks: find the title a line shows, edit the vector at or beside that title, and put the
 * vector back. The callbacks of one list share a RecordList through a shared pointer, so they work
 * on the same backup and counter. It holds raw pointers into the scenario, which must outlive the
 * lists. Both lists raise the same revision, on each edit that succeeds and on a restore after
 * changes.
 */
#include "fake_mod_lists.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

std::string unspaced(const char *text) {
    std::string out;
    for (const char *c = text; *c; ++c)
        if (*c != ' ') out += *c;
    return out;
}

// A list of records of the scenario, each known by its title, changed in
// place and put back from a copy taken before its first change.
template <class Record> struct RecordList {
    std::vector<Record> *records = nullptr;
    uint64_t *revision = nullptr;
    std::vector<Record> before;
    bool changed = false;
    // Not reset by restore, so a title is not reused: after "Added Pack 1" and a restore, the next
    // is "Added Pack 2".
    int added = 0;
    Record (*make)(const Record &beside, int n) = nullptr;

    int index_of(const std::string &title) const {
        for (size_t i = 0; i < records->size(); ++i)
            if (title == (*records)[i].title) return int(i);
        return -1;
    }
    // The longest title the line shows: a title that begins another is not
    // the other's row.
    std::string item_of(const std::string &line) const {
        std::string best;
        for (const Record &r : *records) {
            const std::string shown = unspaced(r.title);
            // Only the title is stripped, so the line must come without spaces for a title of
            // several words to match. An empty title is skipped because it would be found in every
            // line. With "AddedPack12" both "Added Pack 1" and "Added Pack 12" match, and the
            // longer wins.
            if (!shown.empty() && line.find(shown) != std::string::npos && shown.size() > unspaced(best.c_str()).size())
                best = r.title;
        }
        return best;
    }
    bool change(const std::string &title, int how) {
        const int at = index_of(title);
        if (at < 0) return false;
        if (!changed) before = *records, changed = true;
        std::vector<Record> &r = *records;
        const size_t i = size_t(at);
        switch (how) {
        case kAddAbove: r.insert(r.begin() + long(i), make(r[i], ++added)); break;
        case kAddBelow: r.insert(r.begin() + long(i) + 1, make(r[i], ++added)); break;
        case kRemoveAbove:
            if (i == 0) return false;
            r.erase(r.begin() + long(i) - 1);
            break;
        case kRemoveBelow:
            if (i + 1 >= r.size()) return false;
            r.erase(r.begin() + long(i) + 1);
            break;
        case kRemoveItem: r.erase(r.begin() + long(i)); break;
        // Moves the item to the end: A, B, C becomes B, C, A for A. The last item is refused, as
        // nothing would change.
        case kMoveItem: {
            if (i + 1 >= r.size()) return false;
            const Record moved = r[i];
            r.erase(r.begin() + long(i));
            r.push_back(moved);
            break;
        }
        default: return false;
        }
        // Refused changes have returned by now and leave the revision alone.
        ++*revision;
        return true;
    }
    void restore() {
        if (!changed) return;
        *records = before;
        changed = false;
        ++*revision;
    }
};

template <class Record>
WalkList walk_list(const char *name, std::vector<Record> *records, uint64_t *revision,
                   Record (*make)(const Record &, int)) {
    auto list = std::make_shared<RecordList<Record>>();
    list->records = records;
    list->revision = revision;
    list->make = make;
    WalkList out;
    out.name = name;
    out.item_of = [list](const std::string &line) { return list->item_of(line); };
    out.change = [list](const std::string &item, int how) { return list->change(item, how); };
    out.restore = [list] { list->restore(); };
    return out;
}

}  // namespace

void fake_mod_walk_lists(FakeModScenario *scenario, std::vector<WalkList> *lists) {
    // The record type is spelled out because it cannot be deduced from a lambda; once given, the
    // captureless lambda converts to the function pointer.
    lists->push_back(walk_list<PalvoLauncherCModPackage>(
        "packages", &scenario->packages, &scenario->revision, [](const PalvoLauncherCModPackage &, int n) {
            const std::string id = "walk.added" + std::to_string(n), title = "Added Pack " + std::to_string(n);
            PalvoLauncherCModPackage p = FakeModProvider::package(id.c_str(), title.c_str(), "1.0.0");
            p.enabled = 1;
            return p;
        }));
    lists->push_back(walk_list<PalvoLauncherCModFeature>(
        "features", &scenario->features, &scenario->revision, [](const PalvoLauncherCModFeature &beside, int n) {
            const std::string id = "walk-added-" + std::to_string(n), title = "Added Feature " + std::to_string(n);
            return FakeModProvider::feature(beside.package_id, id.c_str(), title.c_str(), 0, 0);
        }));
}

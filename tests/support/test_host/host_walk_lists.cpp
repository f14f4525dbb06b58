#include "host_walk_lists.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <vector>

#include "drawn_text.h"
#include "fake_card_service.h"
#include "fake_mod_provider.h"
#include "item_report.h"
#include "model/launcher_model.h"
#include "model/model_start_from.h"
#include "ui/cards/card_manager_ui.h"
#include "ui/mods/mod_pages.h"
#include "ui/mods/mod_visibility.h"
#include "ui/settings/settings_rows.h"

namespace {

struct Change {
    std::string list, how, where;
    bool above() const { return where == "above"; }
    bool at() const { return where == "at"; }
};

bool parse(const std::string &arg, Change *c) {
    std::istringstream in(arg);
    std::string rest;
    if (!(in >> c->list >> c->how >> c->where) || (in >> rest)) return false;
    const bool list = c->list == "features" || c->list == "packages" || c->list == "saves" || c->list == "start_from";
    const bool where = c->where == "above" || c->where == "below" || c->where == "at";
    return list && where && (c->how == "remove" || (c->how == "add" && !c->at()));
}

bool refuse(std::string *why, const char *text) {
    *why = text;
    return false;
}

// Names of the items added, numbered over the run.
std::string added_name() {
    static int added = 0;
    return "added-" + std::to_string(++added);
}

// The row of a remove: the one at the focus's row k, or above or below it;
// -1 when there is none there.
long removed_row(const Change &c, size_t k, size_t rows) {
    const long row = c.at() ? long(k) : c.above() ? long(k) - 1 : long(k) + 1;
    return row >= 0 && row < long(rows) ? row : -1;
}

FakeModProvider *fake_mods(LauncherModel *m) {
    return m->mod_provider ? static_cast<FakeModProvider *>(m->mod_provider->user_data) : nullptr;
}

// The features page's rows are sorted: one added above the shown feature
// sorts just before it (same category and title, a package id that sorts
// first), one added below just after it; in the provider it goes right
// before or after it.
bool change_features(LauncherModel *m, const Change &c, std::string *done, std::string *why) {
    FakeModProvider *fake = fake_mods(m);
    if (!fake || !m->mod_provider->feature_count) return refuse(why, "no features");
    std::vector<PalvoLauncherCModFeature> &all = fake->scenario.features;
    const long shown = m->selected_mod_feature;
    if (shown < 0 || size_t(shown) >= all.size()) return refuse(why, "no feature shown");
    std::vector<size_t> rows;
    for (size_t i = 0; i < all.size(); ++i)
        if (launcher_mod_feature_listed(m->mod_provider, &all[i]) && !launcher_settings_group(all[i].package_id))
            rows.push_back(i);
    std::stable_sort(rows.begin(), rows.end(),
                     [&](size_t a, size_t b) { return mod_feature_less(all[a], all[b]); });
    const auto focus = std::find(rows.begin(), rows.end(), size_t(shown));
    if (focus == rows.end()) return refuse(why, "the feature shown is not listed");
    if (c.how == "add") {
        PalvoLauncherCModFeature f = all[size_t(shown)];
        const std::string package = c.above() ? "!" + std::string(f.package_id) : std::string(f.package_id) + "~";
        FakeModProvider::put(f.package_id, package);
        FakeModProvider::put(f.id, added_name());
        FakeModProvider::put(f.package_title, c.above() ? "Added above" : "Added below");
        f.option_count = 0;
        f.attention = 0;
        f.status[0] = '\0';
        all.insert(all.begin() + shown + (c.above() ? 0 : 1), f);
        *done = "added " + package + "|" + f.id;
        return true;
    }
    const long row = removed_row(c, size_t(focus - rows.begin()), rows.size());
    if (row < 0) return refuse(why, "no feature there");
    const size_t index = rows[size_t(row)];
    *done = "removed " + std::string(all[index].package_id) + "|" + all[index].id;
    all.erase(all.begin() + long(index));
    return true;
}

// The packages page's rows are in the provider's order.
bool change_packages(LauncherModel *m, const Change &c, std::string *done, std::string *why) {
    FakeModProvider *fake = fake_mods(m);
    if (!fake || !m->mod_provider->package_count) return refuse(why, "no packages");
    std::vector<PalvoLauncherCModPackage> &all = fake->scenario.packages;
    std::vector<size_t> rows;
    for (size_t i = 0; i < all.size(); ++i)
        if (launcher_mod_package_listed(m->mod_provider, all[i].id) && !launcher_settings_group(all[i].id))
            rows.push_back(i);
    const auto focus = std::find(rows.begin(), rows.end(), size_t(m->selected_mod_package));
    if (focus == rows.end()) return refuse(why, "no package shown");
    if (c.how == "add") {
        const std::string id = added_name();
        const PalvoLauncherCModPackage added =
            FakeModProvider::package(id.c_str(), c.above() ? "Added above" : "Added below", "1.0.0");
        all.insert(all.begin() + long(*focus) + (c.above() ? 0 : 1), added);
        *done = "added " + id;
        return true;
    }
    const long row = removed_row(c, size_t(focus - rows.begin()), rows.size());
    if (row < 0) return refuse(why, "no package there");
    *done = "removed " + std::string(all[rows[size_t(row)]].id);
    all.erase(all.begin() + long(rows[size_t(row)]));
    return true;
}

// The last part of a window's name.
std::string own_name(const ImGuiWindow *w) {
    const std::string name = w->Name;
    const size_t slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

// The card pane that holds the focus: slot 0 is the left one. -1 when the
// focus is in neither.
int focused_slot() {
    const ImGuiContext &g = *GImGui;
    std::vector<const ImGuiWindow *> panes;
    for (const ImGuiWindow *w : g.Windows)
        if (w->Active && own_name(w).rfind("card_pane", 0) == 0) panes.push_back(w);
    if (panes.size() != 2) return -1;
    std::sort(panes.begin(), panes.end(),
              [](const ImGuiWindow *a, const ImGuiWindow *b) { return a->Pos.x < b->Pos.x; });
    for (const ImGuiWindow *w = g.NavWindow; w; w = w->ParentWindow) {
        if (w == panes[0]) return 0;
        if (w == panes[1]) return 1;
    }
    return -1;
}

// The change a step names, as the walk's changes name them.
int change_of(const Change &c) {
    if (c.how == "add") return c.above() ? kAddAbove : kAddBelow;
    return c.at() ? kRemoveItem : c.above() ? kRemoveAbove : kRemoveBelow;
}

// The saves of a card changed around its save at row k (-1: none; one
// added above then goes first, one below last) as the service changes them
// by itself, the manager reading them again: a save added, the one above,
// below or at k removed, or the one at k moved to the end (the start, for
// the last) with the next in its place.
bool change_saves_at(int slot, long k, int how, std::string *done) {
    FakeCardService *service = FakeCardService::active();
    if (!service) return false;
    const std::vector<FakeCardSave> draft = service->draft(slot);
    const long count = long(draft.size());
    const std::string card = " card " + std::to_string(slot + 1);
    bool changed = false;
    if (how == kAddAbove || how == kAddBelow) {
        const long at = k < 0 ? (how == kAddAbove ? 0 : count) : k + (how == kAddAbove ? 0 : 1);
        FakeCardSave save;
        const std::string name = added_name();
        save.file_name = "BESLES-" + name;
        save.title = "Save " + name;
        save.raw_title = save.title;
        changed = service->insert_save(slot, size_t(at), save);
        *done = "added " + save.file_name + " to" + card;
    } else if (how == kMoveItem) {
        if (k < 0 || count < 2) return false;
        const long to = k + 1 == count ? 0 : count - 1;
        changed = service->erase_save(slot, size_t(k)) && service->insert_save(slot, size_t(to), draft[size_t(k)]);
        *done = "moved " + draft[size_t(k)].file_name + " on" + card;
    } else if (k >= 0) {
        const long row = how == kRemoveItem ? k : how == kRemoveAbove ? k - 1 : k + 1;
        if (row >= 0 && row < count) {
            *done = "removed " + draft[size_t(row)].file_name + " from" + card;
            changed = service->erase_save(slot, size_t(row));
        }
    }
    if (changed) card_manager_ui::read_slots();
    return changed;
}

// The saves of the card whose pane holds the focus, around its selected
// save (the one the focus is on or the pane's buttons act on).
bool change_saves(const Change &c, std::string *done, std::string *why) {
    const int slot = focused_slot();
    if (!FakeCardService::active() || slot < 0) return refuse(why, "the focus is on no card's pane");
    if (!change_saves_at(slot, card_manager_ui::cards[slot].selected, change_of(c), done))
        return refuse(why, "no save there");
    return true;
}

// START FROM's rows, power on first, then the states and the replays in the
// model's order; the focus's row among them (0 power on), or -1.
long focused_start_row() {
    const ImGuiContext &g = *GImGui;
    const AddedItem *focused = nullptr;
    for (const AddedItem &item : frame_items())
        if (g.NavId != 0 && item.id == g.NavId) focused = &item;
    if (!focused || !focused->row || focused->list != ImHashStr("START FROM", 0, focused->window->ID)) return -1;
    long row = 0;
    for (const AddedItem &item : frame_items()) {
        if (item.id == focused->id) return row;
        row += item.row && item.list == focused->list ? 1 : 0;
    }
    return -1;
}

// A state or replay as a scan that found one more would list it: a replay
// made in the same second as the one beside it (its file's name counted
// on), a state in a slot no other state is in.
bool new_entry(const LauncherModel *m, LauncherStartEntry *e, const std::string &name) {
    const std::string path = e->path;
    const size_t ext = path.rfind(".psxrpl");
    const std::string made = e->kind == LAUNCHER_START_REPLAY && ext != std::string::npos
                                 ? path.substr(0, ext) + "-" + name.substr(6) + ".psxrpl"
                                 : path + "." + name;
    std::snprintf(e->path, sizeof e->path, "%s", made.c_str());
    if (e->kind == LAUNCHER_START_REPLAY) return true;
    bool used[12] = {};
    for (int j = 0; j < launcher_model_start_count(m); ++j) {
        const LauncherStartEntry *other = launcher_model_start_entry(m, j);
        if (other->kind != LAUNCHER_START_REPLAY && other->slot >= 0 && other->slot < 12) used[other->slot] = true;
    }
    const bool *free = std::find(used, used + 12, false);
    if (free == used + 12) return false;
    e->slot = int32_t(free - used);
    std::snprintf(e->label, sizeof e->label, "Slot %d", e->slot + 1);
    return true;
}

std::vector<LauncherStartEntry> start_entries(const LauncherModel *m) {
    std::vector<LauncherStartEntry> entries;
    for (int j = 0; j < launcher_model_start_count(m); ++j) entries.push_back(*launcher_model_start_entry(m, j));
    return entries;
}

// The entries in the rows' order: states, then replays.
std::vector<size_t> start_rows(const std::vector<LauncherStartEntry> &entries) {
    std::vector<size_t> rows;
    for (const bool replays : {false, true})
        for (size_t j = 0; j < entries.size(); ++j)
            if ((entries[j].kind == LAUNCHER_START_REPLAY) == replays) rows.push_back(j);
    return rows;
}

// START FROM changed around its row `focus` (0 power on) as a scan that
// found the files so would list them: an entry added or removed, or the
// focus's entry moved to the end of its group (the start, for the last) with
// the next in its place.
bool change_start_at(LauncherModel *m, long focus, int how, std::string *done, std::string *why) {
    std::vector<LauncherStartEntry> entries = start_entries(m);
    const std::vector<size_t> rows = start_rows(entries);
    if (how == kAddAbove || how == kAddBelow) {
        if (focus == 0 && how == kAddAbove) return refuse(why, "nothing lies above power on");
        if (entries.size() >= size_t(kLauncherStartEntryMax)) return refuse(why, "the list is full");
        LauncherStartEntry e = {};
        e.kind = LAUNCHER_START_SLOT;
        size_t at = 0;  // below power on: the first state
        if (focus > 0) {
            const size_t index = rows[size_t(focus - 1)];
            e = entries[index];
            at = index + (how == kAddAbove ? 0 : 1);
        }
        const std::string name = added_name();
        if (!new_entry(m, &e, name)) return refuse(why, "every slot holds a state");
        entries.insert(entries.begin() + long(at), e);
        *done = "added " + std::string(e.path);
    } else if (how == kMoveItem) {
        if (focus <= 0) return refuse(why, "power on stays first");
        const size_t index = rows[size_t(focus - 1)];
        std::vector<size_t> group;
        for (size_t r : rows)
            if ((entries[r].kind == LAUNCHER_START_REPLAY) == (entries[index].kind == LAUNCHER_START_REPLAY))
                group.push_back(r);
        if (group.size() < 2) return refuse(why, "nothing else in its group");
        const size_t to = index == group.back() ? group.front() : group.back();
        const LauncherStartEntry moved = entries[index];
        entries.erase(entries.begin() + long(index));
        entries.insert(entries.begin() + long(to), moved);
        *done = "moved " + std::string(moved.path);
    } else {
        const long row = how == kRemoveItem ? focus : how == kRemoveAbove ? focus - 1 : focus + 1;
        if (row <= 0 || row > long(rows.size())) return refuse(why, "no state or replay there");
        const size_t index = rows[size_t(row - 1)];
        *done = "removed " + std::string(entries[index].path);
        entries.erase(entries.begin() + long(index));
    }
    const LauncherStartSummary summary = m->start_summary;
    launcher_model_set_start_entries(m, entries.data(), int(entries.size()), &summary);
    return true;
}

bool change_start_from(LauncherModel *m, const Change &c, std::string *done, std::string *why) {
    const long focus = focused_start_row();
    if (focus < 0) return refuse(why, "the focus is on no row of START FROM");
    return change_start_at(m, focus, change_of(c), done, why);
}

// The saves put back as they were before the walk's first change since.
struct SavesBefore {
    std::vector<FakeCardSave> saves[2];
    bool changed[2] = {};
};

// A save row's item, "SLOT|FILE NAME|REPEAT", as the manager knows a save:
// by its file name and how many saves before it have the same one.
std::string save_item(int slot, size_t row) {
    const cardview::SaveKey key = cardview::save_key(card_manager_ui::cards[slot].card, row);
    return std::to_string(slot) + "|" + key.file_name + "|" + std::to_string(key.repeat);
}

long save_row(const std::string &item, int *slot) {
    *slot = std::atoi(item.c_str());
    if (*slot < 0 || *slot > 1) return -1;
    for (size_t i = 0; i < card_manager_ui::cards[*slot].card.saves.size(); ++i)
        if (save_item(*slot, i) == item) return long(i);
    return -1;
}

// A START FROM entry's item is its file; the row is found from the focus
// (its text is the product's own formatting of the entry).
long start_row_of(const LauncherModel *m, const std::string &path) {
    const std::vector<LauncherStartEntry> entries = start_entries(m);
    const std::vector<size_t> rows = start_rows(entries);
    for (size_t r = 0; r < rows.size(); ++r)
        if (path == entries[rows[r]].path) return long(r) + 1;
    return -1;
}

WalkList start_from_list(LauncherModel *const *model, bool replays) {
    struct Before {
        std::vector<LauncherStartEntry> entries;
        LauncherStartSummary summary{};
        bool changed = false;
    };
    auto before = std::make_shared<Before>();
    WalkList list;
    list.name = replays ? "START FROM replays" : "START FROM save states";
    list.item_of = [model, replays](const std::string &) {
        const LauncherModel *m = *model;
        const long row = m ? focused_start_row() : -1;
        if (row <= 0) return std::string();
        const std::vector<LauncherStartEntry> entries = start_entries(m);
        const std::vector<size_t> rows = start_rows(entries);
        if (size_t(row) > rows.size()) return std::string();
        const LauncherStartEntry &e = entries[rows[size_t(row - 1)]];
        return (e.kind == LAUNCHER_START_REPLAY) == replays ? std::string(e.path) : std::string();
    };
    list.change = [model, before](const std::string &item, int how) {
        LauncherModel *m = *model;
        const long row = m ? start_row_of(m, item) : -1;
        if (row < 0) return false;
        const std::vector<LauncherStartEntry> entries = start_entries(m);
        const LauncherStartSummary summary = m->start_summary;
        std::string done, why;
        if (!change_start_at(m, row, how, &done, &why)) return false;
        if (!before->changed) before->entries = entries, before->summary = summary, before->changed = true;
        return true;
    };
    list.restore = [model, before] {
        if (!before->changed || !*model) return;
        launcher_model_set_start_entries(*model, before->entries.data(), int(before->entries.size()), &before->summary);
        before->changed = false;
    };
    return list;
}

}  // namespace

void card_save_walk_lists(std::vector<WalkList> *lists) {
    auto before = std::make_shared<SavesBefore>();
    WalkList list;
    list.name = "card saves";
    list.item_of = [](const std::string &line) {
        // Saves of one name read alike: the row is the pane's selected
        // one, the save the focus is on, where the line shows it.
        const int slot = focused_slot();
        if (slot < 0) return std::string();
        const cardview::View &card = card_manager_ui::cards[slot];
        if (card.selected < 0 || size_t(card.selected) >= card.card.saves.size()) return std::string();
        const cardview::Save &s = card.card.saves[size_t(card.selected)];
        if (line.find(unspaced(s.file_name)) == std::string::npos && line.find(unspaced(s.title)) == std::string::npos)
            return std::string();
        return save_item(slot, size_t(card.selected));
    };
    list.change = [before](const std::string &item, int how) {
        FakeCardService *service = FakeCardService::active();
        int slot = 0;
        const long row = save_row(item, &slot);
        if (!service || row < 0) return false;
        const std::vector<FakeCardSave> draft = service->draft(slot);
        std::string done;
        if (!change_saves_at(slot, row, how, &done)) return false;
        if (!before->changed[slot]) before->saves[slot] = draft, before->changed[slot] = true;
        return true;
    };
    list.restore = [before] {
        FakeCardService *service = FakeCardService::active();
        for (int slot = 0; slot < 2; ++slot) {
            if (!before->changed[slot]) continue;
            before->changed[slot] = false;
            if (service && service->set_draft(slot, before->saves[slot])) card_manager_ui::read_slots();
        }
    };
    lists->push_back(list);
}

void start_from_walk_lists(LauncherModel *const *model, std::vector<WalkList> *lists) {
    lists->push_back(start_from_list(model, false));
    lists->push_back(start_from_list(model, true));
}

bool list_change_known(const std::string &arg) {
    Change c;
    return parse(arg, &c);
}

bool list_change(LauncherModel *m, const std::string &arg, std::string *done, std::string *why) {
    Change c;
    if (!parse(arg, &c)) return refuse(why, "no such change");
    if (c.list == "features") return change_features(m, c, done, why);
    if (c.list == "packages") return change_packages(m, c, done, why);
    if (c.list == "saves") return change_saves(c, done, why);
    return change_start_from(m, c, done, why);
}

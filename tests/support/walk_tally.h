// The numbers of a walk's report line (nav_walk_report), and the walk
// table's row made from them (tests/scripts/walk_table.sh collects the
// "[walk-table] " lines).
#ifndef PALVO_TEST_WALK_TALLY_H
#define PALVO_TEST_WALK_TALLY_H

#include <cstdio>
#include <string>

struct WalkTally {
    int reached = -1, of = -1, presses = -1, by_tab = -1, by_shift_tab = -1, seen = -1, kept = -1, resizes = -1,
        pressed = -1, pressable = -1, acted = -1, cut = -1, covered = -1, restless = -1, unshown = -1, duplicates = -1;
    // Presses after a resize, a back and a change of a list that did what
    // the press at rest did, of those checked; items kept through list
    // changes; texts kept; backs that landed on the control that opened the
    // page, of the backs by every way.
    int after_resize_ok = -1, after_resize = -1, after_back_ok = -1, after_back = -1, after_list_ok = -1,
        after_list = -1, items_kept = -1, list_changes = -1, texts_kept = -1, texts = -1, backs_home = -1,
        backs = -1;
};

// The line after "<tag>walk NAME ".
inline bool read_walk_tally(const std::string &line, WalkTally *t) {
    return std::sscanf(line.c_str(),
                       "reached %d of %d in %d presses, by Tab %d, by Shift+Tab %d, in sight with the ring %d, focus "
                       "kept through resizes %d of %d, tabs and rows pressed %d of %d, moves that acted %d, cut "
                       "texts %d, covered texts %d, restless %d, texts not shown %d, duplicate ids %d, presses "
                       "checked after a resize %d of %d, after a back %d of %d, after a change of a list %d of %d, "
                       "items kept through list changes %d of %d, texts kept %d of %d, backs by every way %d of %d",
                       &t->reached, &t->of, &t->presses, &t->by_tab, &t->by_shift_tab, &t->seen, &t->kept,
                       &t->resizes, &t->pressed, &t->pressable, &t->acted, &t->cut, &t->covered, &t->restless,
                       &t->unshown, &t->duplicates, &t->after_resize_ok, &t->after_resize, &t->after_back_ok,
                       &t->after_back, &t->after_list_ok, &t->after_list, &t->items_kept, &t->list_changes,
                       &t->texts_kept, &t->texts, &t->backs_home, &t->backs) == 28;
}

// "[walk-table] VIEW SIZE INPUT key=value ...", a row of the table; by pad
// the Tab columns read "-" (a pad has no Tab).
inline void print_walk_table_row(const std::string &view, const std::string &size, bool pad, const WalkTally &t) {
    const std::string tab = pad ? "-" : std::to_string(t.by_tab), shift_tab = pad ? "-" : std::to_string(t.by_shift_tab);
    std::printf("[walk-table] %s %s %s laid_out=%d reached=%d by_tab=%s by_shift_tab=%s in_sight=%d same_id=%d/%d "
                "presses=%d/%d,%d/%d,%d/%d items_kept=%d/%d texts_kept=%d/%d backs=%d/%d tabs_rows=%d/%d acted=%d "
                "cut=%d covered=%d restless=%d duplicates=%d\n",
                view.c_str(), size.c_str(), pad ? "pad" : "keys", t.of, t.reached, tab.c_str(), shift_tab.c_str(),
                t.seen, t.kept, t.resizes, t.after_resize_ok, t.after_resize, t.after_back_ok, t.after_back,
                t.after_list_ok, t.after_list, t.items_kept, t.list_changes, t.texts_kept, t.texts, t.backs_home,
                t.backs, t.pressed, t.pressable, t.acted, t.cut, t.covered, t.restless, t.duplicates);
    std::fflush(stdout);
}

#endif

// The [walk] step "change = LIST HOW WHERE" (host_walk.h): a list of the
// fake services, or the model's START FROM list, changes under the focus
// while the window runs, as a live service (or a scan of the saves) would
// change it.
#ifndef PALVO_TEST_HOST_WALK_LISTS_H
#define PALVO_TEST_HOST_WALK_LISTS_H

#include <string>
#include <vector>

#include "nav_walk.h"

struct LauncherModel;

// Whether ARG names a list, a change and a place this step knows.
bool list_change_known(const std::string &arg);

// Carries the change out; false with why when the focus is on no item of
// that list, or nothing lies at that place. What changed goes to done.
bool list_change(LauncherModel *model, const std::string &arg, std::string *done, std::string *why);

// The same lists as a walk changes them while it runs (nav_walk.h), by the
// same changes, each item known by what its row is: the saves of the fake
// card service's cards, by the card, the file name and how many saves before
// it have that name (as the manager knows a save; the row is the selected
// one of the pane the focus is in), and START FROM's save states and
// replays (two lists), by their file (the row the focus is on). START FROM
// is the model's, that of the window run under way.
void card_save_walk_lists(std::vector<WalkList> *lists);
void start_from_walk_lists(LauncherModel *const *model, std::vector<WalkList> *lists);

#endif

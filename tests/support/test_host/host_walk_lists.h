// The [walk] step "change = LIST HOW WHERE" (host_walk.h): a list of the
// fake services, or the model's START FROM list, changes under the focus
// while the window runs, as a live service (or a scan of the saves) would
// change it.
#ifndef PALVO_TEST_HOST_WALK_LISTS_H
#define PALVO_TEST_HOST_WALK_LISTS_H

#include <string>

struct LauncherModel;

// Whether ARG names a list, a change and a place this step knows.
bool list_change_known(const std::string &arg);

// Carries the change out; false with why when the focus is on no item of
// that list, or nothing lies at that place. What changed goes to done.
bool list_change(LauncherModel *model, const std::string &arg, std::string *done, std::string *why);

#endif

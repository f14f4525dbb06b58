// The lists of the fake mod provider that a walk changes while it runs
// (nav_walk.h), as a provider that installs and removes in the background
// would: its packages and its features, each known by its title as its row
// shows it. An item added is a new package or a feature of the package of
// the one it is added beside; the lists come back as they were on restore.
#ifndef PALVO_TEST_FAKE_MOD_LISTS_H
#define PALVO_TEST_FAKE_MOD_LISTS_H

#include <vector>

#include "fake_mod_provider.h"
#include "nav_walk.h"

void fake_mod_walk_lists(FakeModScenario *scenario, std::vector<WalkList> *lists);

#endif

// The steps of a test host's walk (host_walk.h): each one that the [walk]
// section names, carried out once the launcher is at rest.
#ifndef PALVO_TEST_HOST_WALK_STEPS_H
#define PALVO_TEST_HOST_WALK_STEPS_H

#include <string>

#include "host_walk.h"

// Whether KIND = ARG is a step the host knows.
bool known_step(const std::string &kind, const std::string &arg);

// Carries out the walk's next step; false while it goes on (a run of
// presses, a search further down) or when it failed (the run is then over).
bool walk_step(WalkRun *run, LauncherModel *model, LauncherPlatform *platform);

// A change of a fake service's lists while the window runs: "SECTION KEY =
// VALUE", the line the service's section of the host file would hold, read
// anew by that service (host_walk.h, the change step). False with a
// message when no service takes it. For the steps and the walk alike.
bool walk_change(WalkRun *run, const std::string &change, std::string *error);

// "[test-host] walk NAME ", the start of the walk's report lines.
std::string walk_tag(const WalkRun &run);

#endif

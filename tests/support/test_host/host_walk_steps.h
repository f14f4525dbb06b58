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

// "[test-host] walk NAME ", the start of the walk's report lines.
std::string walk_tag(const WalkRun &run);

#endif

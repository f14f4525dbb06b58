// The lists of the fake netplay service that a walk changes while it runs
// (nav_walk.h), as a live lobby server changes them: the browser's lobbies
// (each known by its id, found by the name its row shows), the players
// online (by their account, found by their name), the room's members (by
// their account, else their name, found by the seat and the name their row
// begins with) and its open seats (by the seat). Every change is made by the service's own change lines
// (lobby_at, lobby_gone, lobbies_reversed, player_at, player_gone,
// players_reversed, member, member_seat, member_gone: host_walk.h), read as
// a change step reads them; each list comes back as it was on restore.
#ifndef PALVO_TEST_FAKE_NETPLAY_LISTS_H
#define PALVO_TEST_FAKE_NETPLAY_LISTS_H

#include <functional>
#include <string>
#include <vector>

#include "fake_netplay.h"
#include "nav_walk.h"

// A line of the service's section read anew; false when it is not taken.
using NetplayLine = std::function<bool(const std::string &key, const std::string &value)>;

void fake_netplay_walk_lists(FakeNetplay *fake, NetplayLine line, std::vector<WalkList> *lists);

#endif

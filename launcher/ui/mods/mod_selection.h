// The row of a Mods list shown in detail is kept by its item, not by its
// place: the model holds the provider's index of the selected feature or
// package, and when items come or go before it (the provider installs or
// drops one while the window runs), the index follows the item it named.
#ifndef PALVO_MOD_SELECTION_H
#define PALVO_MOD_SELECTION_H

#include <string>
#include <vector>

// Before the list is drawn, keys holding every item's key in the provider's
// order ("" for one that could not be read): the index moves to where the
// item it named in the frame before now is. An index set anew since then
// (a click, a removal, the UI script) stays, and so does one whose item is
// gone (the page then repairs it as it repairs any index).
void mod_selection_follow(int *selected, const std::vector<std::string> &keys);

// After the list and its details are drawn: the item the index names now.
void mod_selection_keep(const int *selected, const std::vector<std::string> &keys);

#endif

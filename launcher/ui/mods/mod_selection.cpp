/*
 * Remembers, under the address of each selection field, the index and key it last had. Follow and
 * keep must therefore get the same pointer for the same list.
 */
#include "ui/mods/mod_selection.h"

#include <algorithm>
#include <map>

namespace {

struct Kept {
    int index = -1;
    std::string key;
};

// By the model's field: one for the features page, one for the packages.
std::map<const int *, Kept> &kept() {
    static std::map<const int *, Kept> lists;
    return lists;
}

}  // namespace

void mod_selection_follow(int *selected, const std::vector<std::string> &keys) {
    const auto it = kept().find(selected);
    if (it == kept().end() || it->second.index != *selected || it->second.key.empty()) return;
    const auto at = std::find(keys.begin(), keys.end(), it->second.key);
    // If "b" was kept at 1 and the keys are now "x", "a", "b", the index becomes 2.
    if (at != keys.end()) *selected = int(at - keys.begin());
}

void mod_selection_keep(const int *selected, const std::vector<std::string> &keys) {
    Kept &k = kept()[selected];
    k.index = *selected;
    // An index out of range keeps an empty key, which follow ignores.
    k.key = *selected >= 0 && size_t(*selected) < keys.size() ? keys[size_t(*selected)] : std::string();
}

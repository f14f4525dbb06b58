// The profile folder as the engine's operations see it.
#ifndef PALVO_KB_PROFILES_FOLDER_H
#define PALVO_KB_PROFILES_FOLDER_H

#include <stddef.h>

#include <string>
#include <vector>

#include "bindings/kb_profiles.h"

// Paths of this length or longer are refused.
constexpr size_t kKbpPathMax = 1024;

// The valid profile names of the folder, sorted, at most 128.
std::vector<std::string> kbp_files(const char *folder);
// Letter case folded first, then byte order.
bool kbp_order(const std::string &a, const std::string &b);
// The listed name equal to name, else one equal ignoring letter case; -1.
int kbp_find(const std::vector<std::string> &names, const std::string &name);
// folder/name.ini; false when it is too long.
bool kbp_path(const char *folder, const std::string &name, std::string *out);

#endif

// Folder paths as file URLs, for opening a mod's folder in the desktop's
// file manager.
#ifndef PALVO_MOD_FOLDER_URL_H
#define PALVO_MOD_FOLDER_URL_H

#include <string>

// The file URL of an existing folder (made absolute first); false with a
// sentence in error when the folder text is empty, is not a folder, or
// cannot be looked at.
bool launcher_directory_url(const char *folder, std::string *url, std::string *error);

// A percent-encoded file URL of a path: "file:" before a network path
// ("//server/share"), "file://" before an absolute one, else "file:///"
// (a drive path); "\" becomes "/", and every byte other than letters,
// digits, "-._~/" and a drive colon is escaped.
std::string launcher_directory_path_url(const std::string &path);

#endif

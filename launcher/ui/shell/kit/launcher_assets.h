// Asset paths: the assets layout ("assets/img/", "assets/fonts/") under the
// base folder the run-window driver sets, else beside the executable.
#ifndef LAUNCHER_ASSETS_H
#define LAUNCHER_ASSETS_H

#include <string>

// The base folder that asset paths resolve against; null or empty clears it.
void launcher_backend_set_assets_directory(const char *dir);

// Resolves a path of the assets layout ("assets/img/x.tga") or one relative to
// the base folder; absolute paths come back unchanged, "\" turned into "/".
std::string asset(const char *path);

#endif

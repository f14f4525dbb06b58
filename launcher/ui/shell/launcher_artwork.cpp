// The least of the artwork: covers are not downloaded yet, so there is never
// one to show.
#include "ui/shell/launcher_artwork.h"

bool cover_show(LauncherModel *) { return false; }

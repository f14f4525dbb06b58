// Box art and the downloaded cover.
#ifndef LAUNCHER_ARTWORK_H
#define LAUNCHER_ARTWORK_H

struct LauncherModel;

// Replaces the box art with the downloaded cover when there is one; true
// when it did.
bool cover_show(LauncherModel *model);

#endif

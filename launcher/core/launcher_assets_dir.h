// Finds the assets folder for a base folder: "<base>/assets" when that folder
// exists, else the base itself.
#ifndef PALVO_LAUNCHER_ASSETS_DIR_H
#define PALVO_LAUNCHER_ASSETS_DIR_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

// Length of the resolved folder copied into out, or 0 (out is then empty).
size_t launcher_assets_dir_resolve(const char *base, char *out, size_t size);

#ifdef __cplusplus
}
#endif

#endif

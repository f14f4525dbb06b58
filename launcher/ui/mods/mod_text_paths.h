// Handing a text option's value back to the provider; the browse specs
// themselves are registered through the flat interface.
#ifndef PALVO_MOD_TEXT_PATHS_H
#define PALVO_MOD_TEXT_PATHS_H

#include "core/api/palvo_mod_provider.h"

// Sets a text option through feature set option when feature_id is
// non-empty, else through package set option. 1 when that slot exists and
// accepted the value; 0 otherwise, and without calling the provider when an
// argument is missing or the value is 128 bytes or longer.
int launcher_mod_text_path_set(const PalvoLauncherCModProvider *provider, const char *package_id,
                               const char *feature_id, const char *option_key, const char *value);

#endif

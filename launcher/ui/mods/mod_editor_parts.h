// Editor pieces shared by feature and package options.
#ifndef PALVO_MOD_EDITOR_PARTS_H
#define PALVO_MOD_EDITOR_PARTS_H

#include <functional>

#include "core/api/palvo_mod_provider.h"

// Reads choice i of the option into out; nonzero when filled.
using ModChoiceGet = std::function<int(int index, PalvoLauncherCModChoice *out)>;

// The on/off editor: "true" or "false" into out.
bool mod_bool_editor(const PalvoLauncherCModOption *option, char *out);
// The choice editor: the label, then a combo over the option's choices;
// the chosen value into out.
bool mod_choice_editor(const PalvoLauncherCModOption *option, const ModChoiceGet &get, char *out);
// The option's description as a wrapped tooltip while the editor just
// drawn (a group) is hovered.
void mod_option_tooltip(const PalvoLauncherCModOption *option);

#endif

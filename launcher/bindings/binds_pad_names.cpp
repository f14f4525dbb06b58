// Pad display names and deadzones as every console's pad code keeps them.
#include <string.h>

#include <string>

#include "bindings/binds_file.h"
#include "bindings/binds_internal.h"
#include "core/utf8_cut.h"
#include "model/launcher_model.h"

void binds_generated_pad_name(const char *guid, char *out, size_t size) {
    const size_t n = guid ? strlen(guid) : 0;
    std::string name = "Controller";
    if (n > 0 && n < 8) name += std::string(" ") + guid;
    // From 8 characters on, an ellipsis and the last 8 are added: "0123456789abcdef" gives
    // "Controller …89abcdef". A shorter GUID is added whole, and a null or empty one leaves plain
    // "Controller".
    if (n >= 8) name += std::string(" \xe2\x80\xa6") + (guid + n - 8);
    utf8_copy(out, size, name.c_str());
}

bool binds_is_pad_name(const char *name) { return name && name[0] && strcmp(name, "Gamepad") != 0; }

void binds_set_pad_name(LauncherModel *m, int index, const char *name) {
    char copy[64];
    utf8_copy(copy, sizeof copy, binds_clean_text(name).c_str());
    // Copies all 64 bytes, so each pad_name row must be at least that long. index is not checked
    // here and must be 0 to 7.
    memcpy(m->pad_name[index], copy, sizeof copy);
}

int binds_clamp_deadzone(int percent) { return percent < 0 ? 0 : (percent > 100 ? 100 : percent); }

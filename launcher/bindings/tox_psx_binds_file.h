// The PlayStation "keybinds.ini" and its one-player profiles as text.
// Usage: psx_kb_load(text, defaults, false, &tables); text = psx_kb_format(tables);
#ifndef PALVO_TOX_PSX_BINDS_FILE_H
#define PALVO_TOX_PSX_BINDS_FILE_H

#include <string>

#include "bindings/tox_psx_binds.h"

extern const char *const kPsxKbKeyName[TOX_PSX_INPUTS];
extern const int kPsxDefaults[TOX_PSX_INPUTS];

struct PsxKbTables {
    int primary[TOX_PSX_PLAYERS][TOX_PSX_INPUTS];
    int alt[TOX_PSX_PLAYERS][TOX_PSX_INPUTS];
};

int psx_kb_name_to_scancode(const std::string &name);

// Reads the text over the tables; players get bit (player index) in *mask
// when their section is seen. Returns how many lines set an input that only
// this format has (0: the text is not in this format).
int psx_kb_parse_ini(const std::string &text, PsxKbTables *tables, unsigned *mask);

// Loading a key file: the default rows with unbound alternates, then the
// text. Without host defaults, a player read with no primary key gets its
// default row back, and a text not in this format gives the default rows:
// the result is then true, meaning the file must be rewritten.
bool psx_kb_load(const std::string *text, const int defaults[TOX_PSX_PLAYERS][TOX_PSX_INPUTS], bool host_defaults,
                 PsxKbTables *tables);

// One input's value: the primary key's name, then ", " and the alternate's when bound.
std::string psx_kb_value(int primary, int alt);
std::string psx_kb_format(const PsxKbTables &tables);
std::string psx_kb_format_profile(const int primary[TOX_PSX_INPUTS], const int alt[TOX_PSX_INPUTS]);

#endif

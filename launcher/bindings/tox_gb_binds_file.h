// The keyboard lines of the Game Boy runtime's runtime_prefs.ini
// ("keyboard.<action>.<slot>=key:<n>"), read from and written into its text.
#ifndef PALVO_GB_BINDS_FILE_H
#define PALVO_GB_BINDS_FILE_H

#include <string>

constexpr int kGbActions = 8;
constexpr int kGbSlots = 2;

extern const char *const kGbActionName[kGbActions];
extern const int kGbDefaults[kGbActions][kGbSlots];

struct GbBinds {
    int keys[kGbActions][kGbSlots];
};

void gb_binds_defaults(GbBinds *b);
// A key the store takes: 0 or a scancode below 512.
bool gb_key_valid(int code);

// Reads the sixteen lines of the text over b; later lines win, and keys
// that are not valid read as unbound.
void gb_load_prefs(const std::string &text, GbBinds *b);
// Leaves each key on at most one action and slot (see the .cpp for who keeps it).
void gb_resolve_duplicates(GbBinds *b);
// The text with the sixteen lines set in place (every line of a name is
// replaced) or added at the end; all other lines are kept.
std::string gb_write_prefs(const std::string &text, const GbBinds &b);

#endif

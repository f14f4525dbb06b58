/*
 * Returns each text unchanged, null as "", and reports language "en".
 */
#include "core/launcher_i18n.h"

extern "C" const char *launcher_i18n_text(const char *text) { return text ? text : ""; }

extern "C" const char *launcher_i18n_language(void) { return "en"; }

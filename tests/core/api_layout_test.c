/* The public headers compile as C11 and hold the contract layouts. */
#include <stddef.h>

#include "core/api/card_service_api.h"
#include "core/api/launcher_settings_file.h"
#include "core/api/launcher_text.h"
#include "core/api/palvo_launcher_api.h"
#include "core/api/palvo_mod_provider.h"
#include "core/api/palvo_netplay_api.h"

#include "api_layout_table.h"

/* The null pointer is never followed, because sizeof does not evaluate its operand. */
#define FIELD_SIZE(rec, f) sizeof(((rec *)0)->f)
/* A wrong offset or size stops the build and names the field, so compiling is the test and main
   has nothing to run. */
#define CHECK_FIELD(rec, f, off, size)                                  \
    _Static_assert(offsetof(rec, f) == (off), #rec "." #f " offset");  \
    _Static_assert(FIELD_SIZE(rec, f) == (size), #rec "." #f " size");
#define CHECK_SIZE(rec, size) _Static_assert(sizeof(rec) == (size), #rec " size");

PALVO_LAYOUT_ALL(CHECK_FIELD)
PALVO_LAYOUT_SIZES(CHECK_SIZE)

int main(void) { return 0; }

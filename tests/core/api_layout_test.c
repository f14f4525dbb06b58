/* The public headers compile as C11 and hold the contract layouts. */
#include <stddef.h>

#include "core/palvo_launcher_api.h"

#include "api_layout_table.h"

#define FIELD_SIZE(rec, f) sizeof(((rec *)0)->f)
#define CHECK_FIELD(rec, f, off, size)                                  \
    _Static_assert(offsetof(rec, f) == (off), #rec "." #f " offset");  \
    _Static_assert(FIELD_SIZE(rec, f) == (size), #rec "." #f " size");
#define CHECK_SIZE(rec, size) _Static_assert(sizeof(rec) == (size), #rec " size");

PALVO_LAYOUT_ALL(CHECK_FIELD)
PALVO_LAYOUT_SIZES(CHECK_SIZE)

int main(void) { return 0; }

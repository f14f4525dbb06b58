// Plain records the model keeps by value.
#ifndef PALVO_MODEL_RECORDS_H
#define PALVO_MODEL_RECORDS_H

#include <stdint.h>

#include "media/psx_start_from.h"

// Result of checking the selected disc.
struct LauncherDiscCheck {
    char serial[16];
    char region[8];
    uint8_t region_ok;
    int32_t verdict; // PalvoLauncherDiscVerdict
    int32_t tracks;
    int32_t tracks_flag;
    char title[65];
    char note[160];
    int32_t sbi_state; // PalvoLauncherDiscSbi
    int32_t serial_state;
    char expected_serial[96];
    // Read from the check above when it is made: the disc was accepted, so
    // its image and its ISO header passed; the track layout counts for
    // netplay; the check gave no track count.
    uint8_t image_matches;
    uint8_t iso_header_ok;
    uint8_t track_check_applies;
    uint8_t track_count_unknown;
};

#endif

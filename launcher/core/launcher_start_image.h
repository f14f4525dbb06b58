// The game image the player named for this start (palvo_launcher_set_start_image).
#ifndef PALVO_LAUNCHER_START_IMAGE_H
#define PALVO_LAUNCHER_START_IMAGE_H

// The path, or "" when none was named.
const char *launcher_start_image(void);

#endif

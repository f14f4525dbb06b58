// Whether a window can be shown to the player at all. SDL falls back to its
// invisible "offscreen" driver when there is no display, so the launcher asks
// before it opens anything.
#ifndef PALVO_LAUNCHER_DISPLAY_H
#define PALVO_LAUNCHER_DISPLAY_H

#ifdef __cplusplus
extern "C" {
#endif

// An X11 or Wayland display is named and no windowless SDL driver is forced.
int launcher_display_available(void);
// SDL_VIDEODRIVER names a driver: the caller chose where windows go.
int launcher_video_driver_requested(void);

#ifdef __cplusplus
}
#endif

#endif

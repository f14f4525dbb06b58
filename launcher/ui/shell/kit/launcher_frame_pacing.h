// When the frame loop draws. A window at rest waits for events and draws
// nothing; input, a window event or a change of the picture brings frames
// until the picture has settled; a running animation is drawn at the pacing
// rate; a timer that a page asked for brings a frame when it ends.
#ifndef LAUNCHER_FRAME_PACING_H
#define LAUNCHER_FRAME_PACING_H

#include <stdint.h>

struct ImDrawData;

// For pages, during a frame: the picture moves with the clock, so the next
// frame is due at the pacing rate.
void shell_frame_animate(void);
// For pages, during a frame: the picture changes by itself after the given
// seconds (a hover delay, a notice that expires); a frame comes by then.
void shell_frame_wake_after(double seconds);

struct FramePacer {
    double period = 1.0 / 60.0;  // seconds between frame starts while drawing
    double due = 0.0;            // when the next frame of a run is due
    double started = -1.0;       // start of the last frame; negative before the first
    int settle = 1;              // frames still to draw before the window may rest
    bool animating = false;      // the last frame asked for the next one
    double wake_at = -1.0;       // earliest timer asked for; negative when none
};

// Frames drawn after input or a change before the window may rest: the GUI
// library needs a frame to follow a change (hover, a popup that appears) and
// one more to show that nothing moves any more.
enum { kFrameSettleFrames = 2 };

// The clock the pacer runs on, in seconds, and the frames' DeltaTime.
double frame_pacer_now(void);
// Moves that clock on without waiting: a run that draws nothing (a test's
// hidden window) lets a pause of the clock pass at once instead of sleeping
// through it.
void frame_pacer_skip_ahead(double seconds);

// An event arrived.
void frame_pacer_note_input(FramePacer *pacer);
// A frame starts at now: takes the timers pages set during the last frame.
void frame_pacer_begin_frame(FramePacer *pacer, double now);
// The frame ended: whether its picture differs from the one shown before,
// and whether something outside the pages keeps frames coming (a job, the
// UI script, held input).
void frame_pacer_end_frame(FramePacer *pacer, bool picture_changed, bool keep_going);
// When the next frame starts if no event comes first; negative means "wait
// for an event however long it takes".
double frame_pacer_deadline(const FramePacer *pacer);

// A fingerprint of everything the draw data puts on screen: display size,
// vertices, indices, clip rectangles and textures.
uint32_t frame_draw_data_hash(const ImDrawData *draw_data);

#endif

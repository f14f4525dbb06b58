/*
 * Works out when the next frame is due and fingerprints the picture so that a change can be
 * noticed. Requests from pages gather in file-level statics: frame_pacer_begin_frame clears them
 * and frame_pacer_end_frame folds them into the FramePacer, which is all that frame_pacer_deadline
 * reads. A request made after the end of one frame and before the start of the next is therefore
 * lost.
 */
#include "ui/shell/kit/launcher_frame_pacing.h"

#include <SDL.h>
#include <imgui.h>

#include "media/palvoui_checksum.h"

namespace {

// What pages asked for during the current frame.
bool s_animate_requested = false;
double s_wake_requested = -1.0;
double s_skipped = 0.0;  // the clock moved on ahead of the counter

// Hashes the raw bytes of the value, so T must have no padding, whose bytes could differ between
// equal values. Draw commands are fed in field by field for that reason.
template <typename T>
uint32_t add(uint32_t crc, const T &value) {
    return palvoui_crc32_update(crc, &value, sizeof value);
}

}  // namespace

void shell_frame_animate(void) { s_animate_requested = true; }

void shell_frame_wake_after(double seconds) {
    const double at = frame_pacer_now() + (seconds > 0.0 ? seconds : 0.0);
    if (s_wake_requested < 0.0 || at < s_wake_requested) s_wake_requested = at;
}

double frame_pacer_now(void) {
    static const double frequency = double(SDL_GetPerformanceFrequency());
    return double(SDL_GetPerformanceCounter()) / frequency + s_skipped;
}

void frame_pacer_skip_ahead(double seconds) {
    if (seconds > 0.0) s_skipped += seconds;
}

void frame_pacer_note_input(FramePacer *p) {
    if (p->settle < kFrameSettleFrames) p->settle = kFrameSettleFrames;
}

void frame_pacer_begin_frame(FramePacer *p, double now) {
    // A frame of a steady run starts on the grid of the pacing rate; after a
    // rest, or when drawing fell behind, the grid starts again from now.
    const double base = p->started < 0.0 || now - p->due > p->period ? now : p->due;
    p->due = base + p->period;
    p->started = now;
    // A timer that has run out is spent by this frame; one still ahead outlives frames drawn for
    // other reasons.
    if (p->wake_at >= 0.0 && now >= p->wake_at) p->wake_at = -1.0;
    s_animate_requested = false;
    s_wake_requested = -1.0;
}

void frame_pacer_end_frame(FramePacer *p, bool picture_changed, bool keep_going) {
    if (picture_changed) {
        p->settle = kFrameSettleFrames;
    } else if (p->settle > 0) {
        --p->settle;
    }
    p->animating = keep_going || s_animate_requested;
    if (s_wake_requested >= 0.0 && (p->wake_at < 0.0 || s_wake_requested < p->wake_at)) p->wake_at = s_wake_requested;
}

double frame_pacer_deadline(const FramePacer *p) {
    // Either way a frame never comes before due, so a very short timer cannot push drawing past
    // the pacing rate.
    if (p->settle > 0 || p->animating) return p->due;
    if (p->wake_at >= 0.0) return p->wake_at > p->due ? p->wake_at : p->due;
    return -1.0;
}

uint32_t frame_draw_data_hash(const ImDrawData *d) {
    if (!d || !d->Valid) return 0;
    uint32_t crc = 0;
    crc = add(crc, d->DisplayPos);
    crc = add(crc, d->DisplaySize);
    crc = add(crc, d->FramebufferScale);
    crc = add(crc, d->CmdListsCount);
    for (int i = 0; i < d->CmdListsCount; ++i) {
        const ImDrawList *list = d->CmdLists[i];
        crc = palvoui_crc32_update(crc, list->VtxBuffer.Data, uint64_t(list->VtxBuffer.size_in_bytes()));
        crc = palvoui_crc32_update(crc, list->IdxBuffer.Data, uint64_t(list->IdxBuffer.size_in_bytes()));
        for (const ImDrawCmd &cmd : list->CmdBuffer) {
            crc = add(crc, cmd.ClipRect);
            crc = add(crc, cmd.TextureId);
            crc = add(crc, cmd.VtxOffset);
            crc = add(crc, cmd.IdxOffset);
            crc = add(crc, cmd.ElemCount);
            crc = add(crc, cmd.UserCallback);
            crc = add(crc, cmd.UserCallbackData);
        }
    }
    return crc;
}

// The moments of a test host's run that its file names for an action or a
// report: "F", frame F (from 1), or "mark K", the frame in which the host
// first sees the UI script's K-th mark. A mark runs once the launcher came
// to rest (the host says when, launcher_debug.h), so "mark K" names the
// state the script's steps before it brought about, whatever the frames
// they took.
#ifndef PALVO_TEST_HOST_MOMENTS_H
#define PALVO_TEST_HOST_MOMENTS_H

#include <string>

// A moment at the start of text ("12", "mark 3", then anything): a frame F
// as F, a mark K as -K; 0 when text starts with neither. *rest (if given)
// gets what follows it.
int moment_at_start(const std::string &text, std::string *rest = nullptr);

// Called at the start of each frame with the window run's number and the
// frame's: marks the script has run since are seen in it, each reported as
// "<tag>frame F mark K".
void moments_frame_begins(int run, int frame);

// Whether the moment is the frame under way.
bool moment_now(int moment);

#endif

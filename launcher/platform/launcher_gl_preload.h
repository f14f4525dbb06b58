// Loads the system's OpenGL driver on a thread of its own while SDL starts,
// so that creating the window's context finds it in memory.
#ifndef PALVO_LAUNCHER_GL_PRELOAD_H
#define PALVO_LAUNCHER_GL_PRELOAD_H

// Starts the load; does nothing where windows are not X11 windows.
void launcher_gl_preload_start(void);
// Waits for the load and lets go of what it held; call once the window's
// context exists (or its creation failed).
void launcher_gl_preload_finish(void);

#endif

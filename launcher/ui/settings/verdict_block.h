// The disc verdict block asks the page around it to scroll a disc note into
// view: set the flag and the note's top and bottom in screen units.
#ifndef PALVO_VERDICT_BLOCK_H
#define PALVO_VERDICT_BLOCK_H

extern bool g_disc_note_reveal;
extern float g_disc_note_top;
extern float g_disc_note_bottom;

#endif

// R1 and L1 for a row of tabs or pages.
#ifndef LAUNCHER_TAB_STEP_H
#define LAUNCHER_TAB_STEP_H

// nav_shoulder_step, once a press: +1 for R1, -1 for L1, else 0. A frame
// laid out again before it is shown sees the press in its first pass only,
// so a row that steps on from the selection the pass before left steps
// once.
int tab_shoulder_step(void);

#endif

// Placeholder until the sidecar files land: nothing is written and the host
// is not told.
#include "model/model_internal.h"

void lm_persist_setup_sidecars(LauncherModel *) {}

// Text lookup: every user-visible text passes through here. This build ships
// one language, so a text maps to itself.
#ifndef PALVO_LAUNCHER_I18N_H
#define PALVO_LAUNCHER_I18N_H

#ifdef __cplusplus
extern "C" {
#endif

const char *launcher_i18n_text(const char *text);
const char *launcher_i18n_language(void);

#ifdef __cplusplus
}
#endif

#endif

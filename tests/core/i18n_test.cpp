/*
 * Pins the text lookup to plain English: text passes unchanged, null becomes empty.
 */
#include <gtest/gtest.h>

#include "core/launcher_i18n.h"

TEST(I18n, TextMapsToItselfAndNullToEmpty) {
    EXPECT_STREQ(launcher_i18n_text("Play"), "Play");
    EXPECT_STREQ(launcher_i18n_text(nullptr), "");
    EXPECT_STREQ(launcher_i18n_language(), "en");
}

// Glyphs of the scripts the text font lacks (Chinese, Japanese, Korean) come
// from a fallback font merged into the font atlas, and only those shown:
// names from outside (titles, file names, paths, mod names) pass through
// text_glyphs_note as they are drawn, and a new glyph makes the frame loop
// build the atlas again, as a new emoji does.
#ifndef LAUNCHER_TEXT_GLYPHS_H
#define LAUNCHER_TEXT_GLYPHS_H

#include <imgui.h>
#include <stdint.h>

#include <vector>

// Whether the fallback font is where the glyph of this code point comes from.
bool text_glyph_from_fallback(uint32_t codepoint);

// Notes the code points of a UTF-8 text that the fallback font draws; at
// most kTextGlyphsMax are kept, the first ones seen.
void text_glyphs_note(const char *text);
const int kTextGlyphsMax = 4096;

// Changes whenever a glyph is noted; 0 before any.
uint32_t text_glyphs_version(void);

// The noted code points as the font builder's ranges: pairs of first and
// last, then 0. Just {0} when none is noted.
std::vector<ImWchar> text_glyph_ranges(void);

// Forgets every noted glyph (for tests).
void text_glyphs_reset(void);

#endif

// Whether a frame drew a text where it can be read: every glyph of one of
// its drawings lies wholly inside the clip rectangle it was drawn with (the
// part of its window in sight, within the windows around it). A line that
// its window scrolled half away is cut; one scrolled wholly away is not
// drawn at all, as the library skips it.
#ifndef PALVO_TEST_TEXT_IN_SIGHT_H
#define PALVO_TEST_TEXT_IN_SIGHT_H

#include <imgui.h>

#include <cstdio>
#include <string>
#include <vector>

#include "drawn_text.h"

// "TEXT in sight at X,Y" for the first drawing of text (spaces left out)
// whose glyphs are all inside their clip, else "TEXT cut at X,Y" for the
// first drawing, else "TEXT not drawn"; X,Y is the centre of its first glyph.
inline std::string text_sight(const std::string &text) {
    const std::vector<DrawnGlyph> glyphs = drawn_glyphs();
    const std::string want = unspaced(text);
    std::string all;
    for (const DrawnGlyph &g : glyphs) all += g.c;
    const auto whole = [&](size_t at) {
        for (size_t k = at; k < at + want.size(); ++k)
            if (glyphs[k].clipped) return false;
        return true;
    };
    size_t shown = want.empty() ? std::string::npos : all.find(want);
    for (size_t at = shown; at != std::string::npos && !whole(shown); at = all.find(want, at + 1))
        if (whole(at)) shown = at;
    if (shown == std::string::npos) return want + " not drawn";
    char where[64];
    std::snprintf(where, sizeof where, " at %.0f,%.0f", double(glyphs[shown].centre.x), double(glyphs[shown].centre.y));
    return want + (whole(shown) ? " in sight" : " cut") + where;
}

#endif

// Filling the later discs of a set from the file name of a disc that is
// present: "Game (Disc 1).bin" suggests "Game (Disc 2).bin" for disc 2.
#include <ctype.h>
#include <stdio.h>
#include <string.h>

#include "model/model_discs.h"
#include "model/model_internal.h"

namespace {

// The word must be given in lower case, since only the text is folded. A text that ends early
// fails at its terminator, so the scan stays inside it.
bool word_at(const char *s, const char *word) {
    for (; *word; ++s, ++word) {
        if (tolower(static_cast<unsigned char>(*s)) != *word) return false;
    }
    return true;
}

// Writes path into out with every "<word><sep><from>" not followed by a digit
// renumbered to `to`, keeping the word's case. False when nothing was
// replaced or the result does not fit.
bool renumber(const char *path, const char *word, const char *sep, int from, int to, char *out, size_t size) {
    char number[24];
    snprintf(number, sizeof number, "%d", from);
    size_t word_len = strlen(word), sep_len = strlen(sep), number_len = strlen(number);
    size_t n = 0;
    int replaced = 0;
    auto put = [&](const char *s, size_t len) {
        // One byte stays free for the terminator: a size of 512 takes at most 511 bytes.
        if (n + len >= size) return false;
        memcpy(out + n, s, len);
        n += len;
        return true;
    };
    for (const char *p = path; *p;) {
        const char *after = p + word_len + sep_len + number_len;
        // The tests run in this order so that the byte at after is read only once word, separator
        // and number are known to be there. The digit test keeps disc 1 from matching the start of
        // "Disc 10".
        bool match = word_at(p, word) && strncmp(p + word_len, sep, sep_len) == 0 &&
                     strncmp(p + word_len + sep_len, number, number_len) == 0 && !isdigit(static_cast<unsigned char>(*after));
        if (!match) {
            if (!put(p, 1)) return false;
            ++p;
            continue;
        }
        char target[24];
        int target_len = snprintf(target, sizeof target, "%d", to);
        // Word and separator are copied from the path itself, so "GAME_CD1.cue" becomes
        // "GAME_CD2.cue" with its capitals kept.
        if (!put(p, word_len + sep_len) || !put(target, static_cast<size_t>(target_len))) return false;
        ++replaced;
        // Scanning resumes behind the old number, so a folder and a file name that both carry the
        // disc number are both renumbered.
        p = after;
    }
    out[n] = '\0';
    // Without a replacement the output equals the input; reporting false keeps the source's own
    // path from being offered for another disc.
    return replaced > 0;
}

int first_present_disc(const LauncherModel *m) {
    for (int i = 0; i < launcher_model_disc_count(m); ++i) {
        if (launcher_model_disc_ready(m, i)) return i;
    }
    return -1;
}

} // namespace

// Returns how many discs were given a path; 0 when the set has fewer than two discs or none of
// them opens.
int launcher_model_autofill_sibling_discs(LauncherModel *m) {
    if (launcher_model_disc_count(m) < 2) return 0;
    int source = first_present_disc(m);
    if (source < 0) return 0;
    char source_path[512];
    safe_copy(source_path, sizeof source_path, launcher_model_disc_path(m, source));
    int source_number = launcher_model_disc_number(m, source);
    // Spellings are tried as "disc 1", "disc1", "cd 1", "cd1", and the first whose file opens
    // wins.
    static const char *const kWords[] = {"disc", "cd"};
    static const char *const kSeparators[] = {" ", ""};
    int filled = 0;
    for (int i = 0; i < launcher_model_disc_count(m); ++i) {
        int number = launcher_model_disc_number(m, i);
        // A disc with the source's number would only be renumbered to the source path again.
        if (i == source || number == source_number) continue;
        for (const char *word : kWords) {
            // A disc whose current path already opens is left alone, so a working choice is not
            // overwritten.
            if (launcher_model_disc_ready(m, i)) break;
            bool done = false;
            for (const char *sep : kSeparators) {
                char candidate[512];
                if (!renumber(source_path, word, sep, source_number, number, candidate, sizeof candidate)) continue;
                if (!lm_file_opens(candidate)) continue;
                // When this disc is the selected one, the call also makes the found file the
                // current image.
                launcher_model_set_disc_path(m, i, candidate);
                ++filled;
                done = true;
                break;
            }
            if (done) break;
        }
    }
    return filled;
}

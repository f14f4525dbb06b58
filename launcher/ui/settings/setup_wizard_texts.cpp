/*
 * Turns the model's state into wording for the setup pages. setup_facts comes first: it condenses
 * the model into a SetupFacts value, and the header, BIOS, generate and continue functions branch
 * on it, some of them reading the model again for details. Text goes from an English literal
 * through the translation lookup and, where values are filled in, through setup_format into a
 * caller's buffer. Nothing is kept between calls, so facts and texts should come from the same
 * state of the model.
 */
#include "ui/settings/setup_wizard_texts.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "core/launcher_i18n.h"
#include "core/utf8_cut.h"
#include "model/launcher_model.h"
#include "model/model_gates.h"

const char kGbaBiosSha1Prefix[] = "300c20df";

namespace {

const char *tr(const char *text) { return launcher_i18n_text(text); }

// Changes ASCII letters only and ignores the locale, so the bytes of longer UTF-8 characters pass
// through as they are.
char upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

bool has_text(const char *s) { return s && s[0]; }

// A constant format through the text lookup; the arguments are texts.
template <typename... Args>
void format(char *out, size_t size, const char *fmt, Args... args) {
    // The English format is the lookup key. A translation has to keep the same number and order of
    // %s, since the arguments are passed on unchanged.
    setup_format(out, size, tr(fmt), args...);
}

}  // namespace

// Formats into a scratch buffer first and copies from there, so an argument may point into out
// itself. The scratch holds 2047 bytes of text, which bounds the result however large out is.
void setup_format(char *out, size_t size, const char *fmt, ...) {
    if (!out || size == 0) return;
    char whole[2048];
    va_list args;
    va_start(args, fmt);
    vsnprintf(whole, sizeof whole, fmt, args);
    va_end(args);
    utf8_copy(out, size, whole);
}

// A plain search from each start position. Null counts as empty for both arguments, and the text
// is tested first, so an empty text fails even with an empty needle.
bool setup_plat_contains_ci(const char *text, const char *needle) {
    if (!text || !text[0]) return false;
    if (!needle || !needle[0]) return true;
    const size_t n = strlen(needle);
    for (const char *p = text; *p; ++p) {
        // The inner loop also stops at the end of the text, so it does not read past the
        // terminator. For "PLAYSTATION" in "Sony PlayStation" the match starts at offset 5 and k
        // reaches 11, the needle's length.
        size_t k = 0;
        while (k < n && p[k] && upper(p[k]) == upper(needle[k])) ++k;
        if (k == n) return true;
    }
    return false;
}

// The first matching group wins, and names are matched as substrings. "NES" alone stays generic
// because the needle is "SNES", and a null name fails every test and ends up generic too.
int setup_console_kind(const char *name) {
    if (setup_plat_contains_ci(name, "PLAYSTATION") || setup_plat_contains_ci(name, "PSX") ||
        setup_plat_contains_ci(name, "PS1")) {
        return kSetupPlayStation;
    }
    if (setup_plat_contains_ci(name, "GAME BOY ADVANCE") || setup_plat_contains_ci(name, "GBA")) return kSetupGba;
    if (setup_plat_contains_ci(name, "SUPER NINTENDO") || setup_plat_contains_ci(name, "SNES")) return kSetupSnes;
    return kSetupGeneric;
}

// Gathers the facts by value, but noun and game are borrowed pointers; game may be the model's own
// title, so the result should not outlive a change to the model.
SetupFacts setup_facts(const LauncherModel *m) {
    SetupFacts f{};
    f.kind = setup_console_kind(m ? m->console_name : nullptr);
    f.noun = launcher_model_media_noun(m);
    f.game = m && has_text(m->title) ? m->title : tr("this game");
    // Without a model the flags keep the false they got from the value initialisation.
    if (!m) return f;
    f.confirm_only = launcher_model_setup_media_confirm_only(m) != 0;
    f.regen = launcher_model_setup_needs_bios_regen(m) != 0;
    f.bios = launcher_model_bios_applies(m) != 0;
    f.builtin_bios = launcher_model_bundled_bios_offered(m) != 0;
    f.disc_console = m->profile && m->profile->disc_based;
    // Either hook is enough, the plain one or the one that reports progress.
    f.has_prepare = m->prepare_disc || m->prepare_disc_progress;
    f.toolchain_step = m->toolchain_required != 0;
    return f;
}

const char *setup_step_image(const SetupFacts &f) { return f.bios ? "2" : "1"; }
const char *setup_step_generate(const SetupFacts &f) { return f.bios ? "3" : "2"; }

// Picks one of three groups of text: confirming picks for a finished build, first setup, and a
// BIOS that calls for a rebuild. When both confirm_only and regen are set, the rebuild group wins.
void setup_media_header(const LauncherModel *m, const SetupFacts &f, char *title, size_t title_size, char *body,
                        size_t body_size) {
    const bool psx = f.kind == kSetupPlayStation;
    if (f.confirm_only && !f.regen) {
        if (f.bios) {
            format(title, title_size, "Confirm BIOS and %s", f.noun);
        } else {
            format(title, title_size, "Confirm %s", f.noun);
        }
        // The OpenBIOS wording needs all three conditions; a PlayStation build without the
        // built-in BIOS takes the next branch, and other consoles with a BIOS the one after.
        if (psx && f.bios && f.builtin_bios) {
            format(body, body_size,
                   "This build is already generated. Select a PlayStation BIOS (or keep OpenBIOS) and a "
                   "Redump-style .cue with sibling .bin tracks so %s can launch. Your previous disc/BIOS picks were "
                   "cleared from settings.",
                   f.game);
        } else if (psx && f.bios) {
            format(body, body_size,
                   "This build is already generated. Select a PlayStation BIOS and a Redump-style .cue with sibling "
                   ".bin tracks so %s can launch. Your previous disc/BIOS picks were cleared from settings.",
                   f.game);
        } else if (f.bios) {
            format(body, body_size,
                   "This build is already ready. Confirm a BIOS image and a playable %s below — previous picks were "
                   "cleared from settings.",
                   f.noun);
        } else {
            format(body, body_size,
                   "This build is already ready. Confirm a playable %s below — the previous pick was cleared from "
                   "settings.",
                   f.noun);
        }
        return;
    }
    if (!f.regen) {
        format(title, title_size, "Setup required");
        // Order matters here. The SNES test stands before the general BIOS test, so that console
        // gets the text about a single file even if a BIOS applies. A PlayStation without a BIOS
        // step falls through to the last text.
        if (psx && f.bios) {
            format(body, body_size, "%s needs a %s to launch. You must legally own the dumps.", f.game, f.noun);
        } else if (f.kind == kSetupGba && f.bios) {
            format(body, body_size,
                   "%s needs a Game Boy Advance BIOS dump and a playable %s before you can launch. Pick both below "
                   "(you must legally own these dumps).",
                   f.game, f.noun);
        } else if (f.kind == kSetupSnes) {
            format(body, body_size,
                   "%s needs a playable Super Nintendo %s before you can launch. Pick your file below (you must "
                   "legally own this dump).",
                   f.game, f.noun);
        } else if (f.bios) {
            format(body, body_size,
                   "%s needs a BIOS image and a playable %s before you can launch. Pick both below (you must "
                   "legally own these dumps).",
                   f.game, f.noun);
        } else {
            format(body, body_size,
                   "%s needs a playable %s before you can launch. Pick your file below (you must legally own this "
                   "dump).",
                   f.game, f.noun);
        }
        return;
    }
    if (launcher_model_bios_prepare_available(m)) {
        // These two texts are copied rather than used as formats, so a percent sign in them stays
        // an ordinary character.
        utf8_copy(title, title_size, launcher_model_bios_prepare_title(m));
        utf8_copy(body, body_size, launcher_model_bios_prepare_note(m));
        return;
    }
    // Reached only with regen set and no BIOS preparation on offer, so the texts point to Generate
    // & rebuild.
    format(title, title_size, "Rebuild required for this BIOS");
    if (f.builtin_bios) {
        format(body, body_size,
               "%s was built against a different BIOS. Keep your selection below and choose Generate & rebuild to "
               "compile this one in (you need a disc image for that), or switch back to OpenBIOS to play now.",
               f.game);
    } else {
        format(body, body_size,
               "%s was built against a different BIOS. Keep your selection below and choose Generate & rebuild to "
               "compile this one in (you need a disc image for that).",
               f.game);
    }
}

// A rebuild alone does not bring up the row: if the host can prepare a disc and this is not a
// confirm-only setup, the result is false.
bool setup_regen_row(const SetupFacts &f) { return f.regen && (f.confirm_only || !f.has_prepare); }

// Only help is translated here and stored inside the struct; heading, empty_label and picker_title
// leave as English literals.
SetupBiosTexts setup_bios_texts(const SetupFacts &f) {
    SetupBiosTexts t{};
    t.empty_label = "(none selected)";
    if (f.kind == kSetupPlayStation) {
        t.picker_title = "Select PlayStation BIOS";
        if (f.builtin_bios) {
            t.heading = "1. PlayStation BIOS (optional)";
            format(t.help, sizeof t.help,
                   "Optional — OpenBIOS is used unless you browse for a retail dump (exactly 512 KB).");
            // Replaces the default "(none selected)", because with no file chosen the built-in
            // BIOS is what runs.
            t.empty_label = "OpenBIOS";
        } else {
            t.heading = "1. PlayStation BIOS";
            format(t.help, sizeof t.help,
                   "This build needs a PlayStation BIOS image (exactly 512 KB). Select your own dump.");
        }
    } else if (f.kind == kSetupGba) {
        t.heading = "1. GBA BIOS (required)";
        // The sentence is translated in two halves with the digest put between them, which keeps
        // the digits out of the translations. It reads "SHA-1 300c20df… — dumped from". Each half
        // is cut to its own buffer before they are joined.
        char lead[96], tail[128];
        format(lead, sizeof lead, "Browse for your gba_bios.bin dump (16 KB, SHA-1 ");
        format(tail, sizeof tail,
               "… — dumped from a Game Boy Advance). Setup packages do not ship a redistributable GBA BIOS.");
        setup_format(t.help, sizeof t.help, "%s%s%s", lead, kGbaBiosSha1Prefix, tail);
        t.picker_title = "Select GBA BIOS (gba_bios.bin)";
    } else {
        t.heading = "1. BIOS";
        format(t.help, sizeof t.help, "Browse for a BIOS image required by this console.");
        t.picker_title = "Select BIOS file";
    }
    return t;
}

bool setup_image_needed(const LauncherModel *m, const SetupFacts &f) {
    // The size label "--" counts as no usable image even when a path is set.
    if (!m || !m->rom_set || strcmp(m->rom_size_label, "--") == 0) return true;
    const int verdict = m->disc_check.verdict;
    // The disc verdict matters only on disc consoles, where no verdict or a failed one asks for an
    // image; other verdicts pass.
    return f.disc_console && (verdict == PALVO_LAUNCHER_DISC_NONE || verdict == PALVO_LAUNCHER_DISC_FAILED);
}

// A step title given in the model wins over the console's default. The number is joined on after
// translation: "3. Generate from disc" with a BIOS step, "2. Generate from disc" without.
void setup_generate_heading(const LauncherModel *m, const SetupFacts &f, char *out, size_t size) {
    char heading[128];
    if (m && has_text(m->prepare_step_title)) {
        setup_format(heading, sizeof heading, "%s. %s", setup_step_generate(f), tr(m->prepare_step_title));
    } else if (f.kind == kSetupPlayStation) {
        setup_format(heading, sizeof heading, "%s. %s", setup_step_generate(f), tr("Generate from disc"));
    } else {
        setup_format(heading, sizeof heading, "%s. %s", setup_step_generate(f), tr("Convert raw dump (optional)"));
    }
    utf8_copy(out, size, heading);
}

const char *setup_generate_help(const LauncherModel *m, const SetupFacts &f) {
    // The model's note is returned as it stands, without translation, and the pointer belongs to
    // the model.
    if (m && has_text(m->prepare_step_note)) return m->prepare_step_note;
    if (f.kind == kSetupPlayStation) {
        return tr("Uses the selected disc image (.cue + track .bin files, or a single-file .bin/.car) with the local "
                  "SDK, then verifies digests against the game identity. Always point Generate at the .cue when one "
                  "exists.");
    }
    return tr("If your disc image is a raw dump that this game cannot boot directly, convert it here. Output is "
              "written next to the game.");
}

const char *setup_generate_label(const LauncherModel *m, const SetupFacts &f) {
    if (m && has_text(m->prepare_button_label)) return m->prepare_button_label;
    // Both the flag and the rebuild hook must be set before the label promises a rebuild.
    if (m && m->rebuild_after_prepare && m->rebuild) return tr("Generate & rebuild…");
    return tr(f.kind == kSetupPlayStation ? "Prepare disc…" : "Convert raw dump…");
}

// A blocking BIOS is reported before a missing image. Callers must use the returned pointer, not
// out, since out is written only for the image text.
const char *setup_generate_blocker(const LauncherModel *m, const SetupFacts &f, char *out, size_t size) {
    const bool bios_blocks = launcher_model_setup_bios_blocks_generate(m) != 0;
    // Needs the set flag, a non-empty path and a known size together. The disc verdict is not
    // consulted here.
    if (m && m->rom_set && m->rom_path[0] && strcmp(m->rom_size_label, "--") != 0 && !bios_blocks) return nullptr;
    if (bios_blocks) return tr("Select a PlayStation BIOS first");
    format(out, size, "Select a verified %s first", f.noun);
    return out;
}

void setup_continue_label(const SetupFacts &f, char *out, size_t size) {
    char label[64];
    if (!f.confirm_only) {
        utf8_copy(label, sizeof label, tr("Continue to launcher"));
    } else if (f.bios) {
        format(label, sizeof label, "Confirm BIOS and %s", f.noun);
    } else {
        format(label, sizeof label, "Confirm %s", f.noun);
    }
    utf8_copy(out, size, label);
}

// Reports the first unmet condition, in the order image, running job, BIOS rebuild, BIOS check,
// disc tracks, so the player deals with one at a time.
const char *setup_continue_tooltip(const LauncherModel *m, const SetupFacts &f, char *out, size_t size) {
    if (!m) return nullptr;
    if (!m->rom_set || !m->rom_path[0]) {
        format(out, size, "Select a %s first", f.noun);
        return out;
    }
    if (m->job_busy) return tr("Wait for the current job to finish");
    // Tested before bios_usable, so a BIOS that needs a rebuild gets the advice on how to proceed
    // instead of the shorter check message.
    if (f.bios && m->bios_needs_rebuild) {
        const bool prepare = launcher_model_bios_prepare_available(m) != 0;
        if (f.builtin_bios) {
            return tr(prepare ? "Prepare this BIOS first, or switch to OpenBIOS"
                              : "Generate & rebuild with this BIOS first, or switch to OpenBIOS");
        }
        return tr(prepare ? "Prepare this BIOS first" : "Generate & rebuild with this BIOS first");
    }
    if (f.bios && !m->bios_usable) return tr("BIOS check required");
    // An unaccepted track layout is held against the disc only where the track check applies and
    // the console uses discs.
    if (m->disc_check.track_check_applies && f.disc_console && !m->disc_check.tracks_flag) {
        return tr("Disc mount / track layout not accepted");
    }
    return nullptr;
}

bool setup_toolchain_update_mode(const LauncherModel *m) {
    return m && m->toolchain_ready && m->toolchain_update_available && !m->toolchain_update_skipped;
}

// The manager's flows that need a file, a confirmation or a decision about
// unsaved drafts: opening and re-reading cards, saving, importing and
// exporting single saves, the unsaved-changes guard and the card dialogs the
// frame loop serves after each frame.
#include <imgui.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "core/launcher_i18n.h"
#include "core/utf8_cut.h"
#include "platform/launcher_file_dialog.h"
#include "ui/cards/card_manager_ui.h"
#include "ui/settings/builtin_picker.h"
#include "ui/shell/kit/imgui_nav.h"
#include "ui/shell/kit/launcher_dialogs.h"

namespace card_manager_ui {

namespace {

// ImGui identifies a popup by its title, so OpenPopup and BeginPopupModal must be given the same
// text.
const char kSaveTitle[] = "Save Card confirmation";
const char kDeleteTitle[] = "Delete save from draft";
const char kGuardTitle[] = "Unsaved card changes";

// The two confirmations; each keeps the revision it was made against.
SavePrompt save_prompt;
// In both prompts, active means the question was asked and opened that its popup has been
// requested; assigning a default prompt ends it.
DeletePrompt delete_prompt;

void note_failure(const std::exception &e) { notice = e.what(); }

// The requests of the window report their failures in the notice line.
template <typename F> void guarded(F &&run) {
    // command and pick report failure by throwing. Catching it here keeps the exception from
    // unwinding into the frame code or the browser's callback.
    try {
        run();
    } catch (const std::exception &e) {
        note_failure(e);
    }
}

// browse asks for an embedded browser, so one opened without that flag does not count as busy
// here.
bool browser_busy() { return g_picker.open && g_picker.embedded; }

// The built-in browser took the unsaved-changes question's place.
bool browser_over_guard = false;

// Without a desktop dialog the built-in browser shows the same request
// inside the manager's window; its answer reaches the same completion.
void browse(const Picker &request) {
    const bool cards_kind = request.kind == cardpicker::kOpenCard || request.kind == cardpicker::kSaveCardAs;
    const bool save = request.kind == cardpicker::kSaveCardAs || request.kind == cardpicker::kExportSave;
    PickRequest pick;
    pick.kind = save ? PICK_SAVE_FILE : PICK_OPEN_FILE;
    pick.title = launcher_i18n_text(cardpicker::title_of(request.kind));
    if (cards_kind) {
        pick.patterns = {"*.mcd", "*.mcr", "*.mc", "*.srm"};
        pick.filter = "PS1 memory cards";
    } else {
        pick.patterns = {"*.mcs"};
        pick.filter = "PS1 single saves";
    }
    pick.start_dir = cardview::utf8_bytes(request.start);
    pick.embedded = true;
    const char *extension = cards_kind ? ".mcd" : ".mcs";
    // Copied because the request is a local of serve_picker and is gone by the time the user
    // answers.
    Completion completion = request.completion;
    pick.on_done = [completion, save, extension](const char *chosen) {
        // A null answer ends the request without a notice.
        if (!chosen || !completion) return;
        std::string path = chosen;
        // When saving, a name without an extension gets one, so card becomes card.mcd; a file
        // chosen for opening is left as it is.
        if (save && !launcher_file_has_extension(path.c_str())) path += extension;
        guarded([&] { completion(path); });
    };
    std::error_code ec;
    // A start that is not an existing folder is a proposed file when saving, and is split into the
    // folder to show and the name to fill in. The error code keeps is_directory from throwing.
    const bool proposed = save && !request.start.empty() && !std::filesystem::is_directory(request.start, ec);
    if (proposed) pick.start_dir = cardview::utf8_bytes(request.start.parent_path());
    open_builtin_picker(nullptr, std::move(pick));
    if (proposed) utf8_copy(g_picker.name, sizeof g_picker.name, cardview::utf8_bytes(request.start).c_str());
}

void hold(int32_t action, int slot, const std::filesystem::path &path, Continuation continuation) {
    // The guard is set even for a clean slot, so both cases go through continue_guard. A dirty
    // slot leaves it set, and guard_dialog then asks the question.
    set_guard(action, slot, path, std::move(continuation));
    if (!cards[slot].dirty) continue_guard();
}

// A file name made from a save's directory name: no folder separators, no
// "..", no control characters, never empty.
std::string safe_file_name(const std::string &name) {
    std::string out;
    for (const char c : name) {
        // Where char is signed, a UTF-8 byte above 0x7F is negative and would pass as a control
        // character without this cast.
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7F) {
            out += '_';
        } else if (c == '.' && !out.empty() && out.back() == '.') {
            // Only a dot following a dot is replaced: a/../b becomes a_.__b.
            out += '_';
        } else {
            out += c;
        }
    }
    return out.empty() ? "save" : out;
}

// The confirmations keep 16 from the window's sides.
const float kDialogMargin = 16.0f;

float dialog_width(float most) { return std::min(dialog_room(kDialogMargin).x, most); }

// Passed through %s so that a percent sign in a path is not read as a format.
void wrapped(const char *text) { ImGui::TextWrapped("%s", text); }

void save_dialog() {
    // Requests only fill in the prompt. The popup is opened here, once, at the same ID level as
    // BeginPopupModal, which ImGui needs to match the two.
    if (save_prompt.active && !save_prompt.opened) {
        ImGui::OpenPopup(kSaveTitle);
        save_prompt.opened = true;
    }
    if (!save_prompt.opened) return;
    dialog_place(ImVec2(600.0f, 0.0f), kDialogMargin);
    if (!ImGui::BeginPopupModal(kSaveTitle, nullptr, kPlacedDialogFlags)) return;
    const int slot = save_prompt.card == 1 ? 1 : 0;
    ImGui::Text(launcher_i18n_text("Save Memory Card %d?"), slot + 1);
    // An empty target means saving to the card's own path.
    const std::filesystem::path &target = save_prompt.target.empty() ? cards[slot].path : save_prompt.target;
    wrapped(cardview::utf8_bytes(target).c_str());
    wrapped(launcher_i18n_text("Write this complete card draft after validation and verified backups? Existing Save "
                               "As targets are never overwritten."));
    bool ended = false;
    if (ImGui::Button(launcher_i18n_text("Cancel")) || nav_cancel_popup()) ended = true;
    ImGui::SameLine();
    if (ImGui::Button(launcher_i18n_text("Save"))) {
        // save_now sends the current revision, so a draft that changed since the question was
        // asked has to be caught here. The dialog closes either way and the user must ask again.
        if (cards[slot].revision != save_prompt.revision) {
            notice = launcher_i18n_text("Draft changed after confirmation was opened; review and save again.");
        } else {
            save_now(slot, save_prompt.target);
        }
        ended = true;
    }
    if (ended || !save_prompt.active) {
        save_prompt = SavePrompt{};
        ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
}

void delete_dialog() {
    if (delete_prompt.active && !delete_prompt.opened) {
        ImGui::OpenPopup(kDeleteTitle);
        delete_prompt.opened = true;
    }
    if (!delete_prompt.opened) return;
    dialog_place(ImVec2(0.0f, 0.0f), kDialogMargin);
    if (!ImGui::BeginPopupModal(kDeleteTitle, nullptr, kPlacedDialogFlags | ImGuiWindowFlags_AlwaysAutoResize)) return;
    const int slot = delete_prompt.card == 1 ? 1 : 0;
    ImGui::Text(launcher_i18n_text("Delete from Memory Card %d draft?"), slot + 1);
    // An auto-sized window takes its width from its content, so the wrap column is set by hand:
    // 520, or less when the window has less room.
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + dialog_width(520.0f));
    ImGui::TextWrapped("%s\n%s", delete_prompt.title.c_str(), delete_prompt.file_name.c_str());
    ImGui::TextUnformatted(launcher_i18n_text("The disk file stays unchanged until Save Card."));
    ImGui::PopTextWrapPos();
    bool ended = false;
    if (ImGui::Button(launcher_i18n_text("Cancel")) || nav_cancel_popup()) ended = true;
    ImGui::SameLine();
    if (ImGui::Button(launcher_i18n_text("Delete"))) {
        if (cards[slot].revision != delete_prompt.revision) {
            notice = launcher_i18n_text("Save selection changed; select it again");
        } else {
            try {
                // The index counts within the list of the prompt's revision, so the two are sent
                // together.
                command(PALVO_CARD_DELETE, slot, delete_prompt.index, 0, {}, true, delete_prompt.revision);
                notice = launcher_i18n_text("Save removed from the draft. Use Save Card to write changes.");
            } catch (const std::exception &e) {
                note_failure(e);
            }
        }
        ended = true;
    }
    if (ended || !delete_prompt.active) {
        delete_prompt = DeletePrompt{};
        ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
}

void guard_dialog() {
    // The built-in browser of Save As and Continue takes the dialog's place
    // among the manager's popups: the question waits behind it, and a
    // cancelled browser gives it back.
    if (browser_busy()) {
        // Remembers that the question was on screen. With opened cleared, the first frame after
        // the browser closes opens the popup again.
        if (guard.opened) browser_over_guard = true;
        guard.opened = false;
        return;
    }
    if (guard.action == kGuardNone) browser_over_guard = false;
    if (guard.action != kGuardNone && !guard.opened) {
        ImGui::OpenPopup(kGuardTitle);
        guard.opened = true;
    }
    if (!guard.opened) return;
    dialog_place(ImVec2(650.0f, 0.0f), kDialogMargin);
    if (!ImGui::BeginPopupModal(kGuardTitle, nullptr, kPlacedDialogFlags)) {
        // If ImGui closed the popup while an action is still held, the next frame opens it again,
        // so the question cannot get lost.
        guard.opened = false;
        return;
    }
    // The action can be dropped while the popup is up; closing it has to happen between Begin and
    // End.
    if (guard.action == kGuardNone) {
        guard.opened = false;
        ImGui::CloseCurrentPopup();
        ImGui::EndPopup();
        return;
    }
    const int slot = guard.card == 1 ? 1 : 0;
    const cardview::View &c = cards[slot];
    ImGui::Text(launcher_i18n_text("Memory Card %d has unsaved changes."), slot + 1);
    wrapped(cardview::utf8_bytes(c.path).c_str());
    wrapped(launcher_i18n_text("Save the draft before closing or opening another card?"));
    // Dropping the action also drops the held path and continuation. The opened flag survives, so
    // the block at the end closes the popup.
    if (ImGui::Button(launcher_i18n_text("Keep Editing")) || nav_cancel_popup()) set_guard(kGuardNone, 0, {}, nullptr);
    ImGui::SameLine();
    if (ImGui::Button(launcher_i18n_text("Discard Changes"))) {
        try {
            command(PALVO_CARD_DISCARD, slot, 0, 0, {}, true, kCurrentRevision);
            cards[slot].selected = -1;
            // Reached only if the discard did not throw; command has by then refreshed the dirty
            // flag that continue_guard reads.
            continue_guard();
        } catch (const std::exception &e) {
            note_failure(e);
        }
    }
    ImGui::SameLine();
    // Only saving in place needs a writable card. Save As and Discard stay available for one that
    // is not.
    const bool can_save = c.loaded && c.card.structure_ok && c.writable;
    ImGui::BeginDisabled(!can_save);
    // A failed save leaves the action held, so the question stays with the reason in the notice.
    if (ImGui::Button(launcher_i18n_text("Save and Continue")) && save_now(slot, {})) continue_guard();
    ImGui::EndDisabled();
    if (ImGui::Button(launcher_i18n_text("Save As and Continue"))) {
        guarded([slot] {
            // The guard stays set while a file is chosen. Cancelling runs no completion, and the
            // question remains.
            pick(cardpicker::kSaveCardAs, cards[slot].path, [slot](const std::filesystem::path &path) {
                if (save_now(slot, path)) continue_guard();
            });
        });
    }
    // Back from the browser, the focus goes to the button that opened it.
    if (browser_over_guard) {
        nav_default_focus_last_item(true);
        // The focus is asked for on each frame until the button really has it.
        if (ImGui::IsItemFocused()) browser_over_guard = false;
    }
    // The action may outlast an answer: when closing with both cards dirty, the first answer moves
    // the question on to the second card and the popup stays.
    if (guard.action == kGuardNone) {
        guard.opened = false;
        browser_over_guard = false;
        ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
}

}  // namespace

const SavePrompt &pending_save() { return save_prompt; }

void drop_prompts() {
    save_prompt = SavePrompt{};
    delete_prompt = DeletePrompt{};
}

void pick(cardpicker::Kind kind, const std::filesystem::path &start, Completion completion) {
    // There is room for one request only. The callers here run inside guarded, which turns this
    // exception into a notice.
    if (picker.pending || browser_busy()) throw std::runtime_error("A file selection is already pending");
    // Nothing is shown yet; serve_picker takes the request up when the frame loop calls it.
    picker.pending = true;
    picker.kind = kind;
    picker.start = start;
    picker.completion = std::move(completion);
}

void request_open(int slot, Continuation continuation) {
    guarded([&] {
        // The file is chosen first and unsaved changes are asked about afterwards, so cancelling
        // the choice raises no question.
        pick(cardpicker::kOpenCard, cards[slot].path,
             [slot, continuation](const std::filesystem::path &path) { hold(kGuardOpen, slot, path, continuation); });
    });
}

// Re-reading is an open of the slot's own path, held back in the same way when the draft is dirty.
void request_refresh(int slot) { hold(kGuardReread, slot, cards[slot].path, nullptr); }

void request_save(int slot, bool as_new_file) {
    if (!as_new_file) {
        // Stores the revision the user is looking at; save_dialog compares it when Save is
        // pressed.
        save_prompt = SavePrompt{true, false, slot, cards[slot].revision, {}};
        return;
    }
    guarded([&] {
        pick(cardpicker::kSaveCardAs, cards[slot].path, [slot](const std::filesystem::path &path) {
            // Here the revision is taken once the target is chosen, so changes made before that do
            // not void the confirmation.
            save_prompt = SavePrompt{true, false, slot, cards[slot].revision, path};
        });
    });
}

void request_import(int slot) {
    guarded([&] {
        pick(cardpicker::kImportSave, cards[slot].path.parent_path(), [slot](const std::filesystem::path &path) {
            command(PALVO_CARD_IMPORT, slot, 0, 0, path, false, kCurrentRevision);
            notice = launcher_i18n_text("Save imported into the draft. Use Save Card to write changes.");
        });
    });
}

void request_export(int slot) {
    const cardview::View &c = cards[slot];
    // The selection is -1 when there is none, and a newer report may hold fewer saves than the
    // index.
    if (c.selected < 0 || size_t(c.selected) >= c.card.saves.size()) return;
    const uint64_t index = uint64_t(c.selected);
    // Copied now and not in the completion: c refers to the live slot, which can change while the
    // file is being chosen.
    const uint64_t revision = c.revision;
    guarded([&] {
        pick(cardpicker::kExportSave, export_proposal(c, c.card.saves[index]),
             [slot, index, revision](const std::filesystem::path &path) {
                 command(PALVO_CARD_EXPORT, slot, index, 0, path, false, revision);
                 notice = launcher_i18n_text("MCS exported. No card changed and no backup created.");
             });
    });
}

void request_delete(int slot) {
    const cardview::View &c = cards[slot];
    if (c.selected < 0 || size_t(c.selected) >= c.card.saves.size()) return;
    const cardview::Save &s = c.card.saves[size_t(c.selected)];
    // The names are copied, so the dialog keeps naming the chosen save even if the list is read
    // again.
    delete_prompt = DeletePrompt{true, false, slot, uint64_t(c.selected), c.revision, s.file_name, s.title};
}

// Returns failure as false with the reason in the notice, so callers can make the next step depend
// on it. It sends the request as confirmed, so the question must have been answered before this
// call.
bool save_now(int slot, const std::filesystem::path &target) {
    try {
        command(target.empty() ? PALVO_CARD_SAVE : PALVO_CARD_SAVE_AS, slot, 0, 0, target, true, kCurrentRevision);
        notice = std::string(launcher_i18n_text("Memory Card ")) + std::to_string(slot + 1) +
                 launcher_i18n_text(" saved. Backups verified.");
        return true;
    } catch (const std::exception &e) {
        note_failure(e);
        return false;
    }
}

std::filesystem::path export_proposal(const cardview::View &card, const cardview::Save &save) {
    const std::filesystem::path name = safe_file_name(save.file_name) + ".mcs";
    // Without a card path only the bare name is proposed, with no folder.
    if (card.path.empty()) return name;
    return card.path.parent_path() / name;
}

// Takes the held action as far as it can go; called when an action is set and again after each
// answer that cleared a draft.
void continue_guard() {
    switch (guard.action) {
    case kGuardClose:
    case kGuardQuit: {
        for (int slot = 0; slot < 2; ++slot) {
            // With both cards dirty, slot 0 is asked about first. The call after its answer finds
            // slot 1 and returns with the action still held, and the call after that one closes
            // the manager.
            if (cards[slot].dirty) {
                guard.card = slot;
                return;
            }
        }
        // Read before the action is cleared below.
        const bool quit = guard.action == kGuardQuit;
        open = false;
        close_details();
        guard.action = kGuardNone;
        exit_ready = quit;
        return;
    }
    case kGuardOpen:
    case kGuardReread: {
        const int slot = guard.card == 1 ? 1 : 0;
        // Copied because the failure branch replaces the guard and still needs the path.
        const std::filesystem::path path = guard.path;
        try {
            command(PALVO_CARD_OPEN, slot, 0, 0, path, false, kCurrentRevision);
        } catch (const std::exception &e) {
            // Nothing is held back any longer: the open it waited for failed.
            set_guard(kGuardNone, 0, {}, nullptr);
            note_failure(e);
            // The notice was set on the line above and becomes the slot's message too.
            note_failed_open(slot, path, notice);
            return;
        }
        // Moved out and cleared before it runs, because a continuation may set a guard of its own,
        // which clearing afterwards would wipe.
        Continuation continuation = std::move(guard.continuation);
        guard.action = kGuardNone;
        guard.continuation = nullptr;
        cards[slot].selected = -1;
        if (continuation) guarded(continuation);
        return;
    }
    default: return;
    }
}

void dialogs() {
    save_dialog();
    delete_dialog();
    guard_dialog();
}

void set_guard(int32_t action, int slot, const std::filesystem::path &path, Continuation continuation) {
    const bool opened = guard.opened;  // a dialog on screen closes itself once the action is gone
    // An action still held from before is dropped here without being run.
    guard = Guard{};
    guard.action = action;
    guard.card = slot;
    guard.path = path;
    guard.continuation = std::move(continuation);
    guard.opened = opened;
}

// False means nothing is unsaved and the caller need not wait. Otherwise the manager is opened to
// show the question, and serve_picker later tells when to exit.
bool hold_close() {
    if (!cards[0].dirty && !cards[1].dirty) return false;
    set_guard(kGuardQuit, 0, {}, nullptr);
    open = true;
    // Corrects the slot 0 passed above: when only card 1 is dirty, the question names that one.
    continue_guard();
    return true;
}

bool serve_picker(cardpicker::DialogFn dialog, cardpicker::ErrorFn error) {
    if (picker.pending) {
        // Taken out and cleared before the dialog runs, so that a completion may ask for another
        // file without finding this request still pending.
        Picker taken = std::move(picker);
        picker = Picker{};
        try {
            const cardpicker::Result result =
                cardpicker::choose({taken.kind, taken.start}, dialog, error ? error : launcher_file_dialog_error);
            // With no desktop dialog the request moves to the built-in browser and ends there
            // later. An empty path without an error changes nothing.
            if (result.no_dialog) {
                browse(taken);
            } else if (!result.error.empty()) {
                notice = result.error;
            } else if (!result.path.empty() && taken.completion) {
                taken.completion(result.path);
            }
        } catch (const std::exception &e) {
            note_failure(e);
        }
    }
    // Also checked on calls without a request, and cleared at once, so one quit is reported one
    // time.
    if (!exit_ready) return false;
    exit_ready = false;
    return true;
}

}  // namespace card_manager_ui

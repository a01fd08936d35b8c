/*
 * Keeps each record window's wish in Prefs and the window's open state in ws_.HelpOpen, and passes
 * text and visibility on to EntryHelpView. Wishes are found by kind through WishIn. An unknown
 * kind has no wish, so Toggle and Show do nothing for it and Wanted is false.
 */
#include "windows/EntryHelp.h"

#include "windows/HelpTexts.h"

namespace tolvane {
namespace {

// The wish of the window of kind, const or not as the preferences are.
template <class Prefs>
auto WishIn(Prefs& p, std::string_view kind) -> decltype(&p.ShowEntryHelp) {
    // The template lets const Wanted and non-const Wish share one lookup, the pointer's constness
    // following p's.
    if (kind == "Work") return &p.ShowEntryHelp;
    if (kind == "Var") return &p.ShowVarEntryHelp;
    if (kind == "Eq") return &p.ShowEqEntryHelp;
    return nullptr;
}

}  // namespace

EntryHelp::EntryHelp(Workspace& ws, EntryHelpView& view) : ws_(ws), view_(view) {}

void EntryHelp::HelpMessage(std::string_view kind, int col) {
    if (auto text = ColumnHelp(kind, col)) SetText(*text);
}

void EntryHelp::SetText(std::string_view text) {
    // The text is kept so that Text() can return it later.
    text_ = text;
    view_.SetHelpText(text_);
}

int* EntryHelp::Wish(std::string_view kind) {
    return WishIn(ws_.Prefs, kind);
}

bool EntryHelp::Wanted(std::string_view kind) const {
    const int* wish = WishIn(ws_.Prefs, kind);
    return wish && *wish == 1;
}

void EntryHelp::Toggle(std::string_view kind, int col) {
    int* wish = Wish(kind);
    if (!wish) return;
    // Only 1 counts as on. Any other value is switched on through Show.
    if (*wish == 1) {
        *wish = 0;
        // This hides the window even while another record window still wants it.
        Hide();
        return;
    }
    Show(kind, col);
}

void EntryHelp::Show(std::string_view kind, int col) {
    int* wish = Wish(kind);
    if (!wish) return;
    *wish = 1;
    view_.ShowHelp(true);
    ws_.HelpOpen = 1;
    HelpMessage(kind, col);
}

void EntryHelp::Activated(std::string_view kind, int col) {
    if (Wanted(kind)) HelpMessage(kind, col);
}

void EntryHelp::RecordWindowClosed() {
    // The wishes are kept, so the next opening of a record window can show the help again.
    if (ws_.WorkOpen == 0 && ws_.VarOpen == 0 && ws_.EqOpen == 0) Hide();
}

void EntryHelp::Closed() {
    ws_.Prefs.ShowEntryHelp = ws_.Prefs.ShowVarEntryHelp = ws_.Prefs.ShowEqEntryHelp = 0;
    Hide();
}

void EntryHelp::Hide() {
    view_.ShowHelp(false);
    ws_.HelpOpen = 0;
}

}  // namespace tolvane

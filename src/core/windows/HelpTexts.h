#pragma once
// The program's help texts: the data-entry help for each column of the three record grids and
// the Math Terms and Status Terms summaries. (The explanation shown while a formula's undefined
// terms are asked about is the entry rules' UndefinedTermsHelp.) Line breaks are CR LF; the
// windows show them as they like.

#include <optional>
#include <string>
#include <string_view>

namespace tolvane {

// The data-entry help of a grid column. kind is the grid's code ("Work", "Var", "Eq"); a
// column without help (the record number, the calculated columns) has none, and the help
// window then keeps what it showed.
std::optional<std::string_view> ColumnHelp(std::string_view kind, int col);

// Every line padded with blanks to 70 characters, so that the two columns of functions stay
// aligned in a fixed-pitch font.
const std::string& MathTermsText();
std::string_view StatusTermsText();

// What the terms window shows for "MathTerms" or "StatusTerms": its caption and its text.
struct TermsPage {
    std::string_view Caption;
    std::string_view Text;
};
std::optional<TermsPage> TermsHelp(std::string_view help);

// Caption of the terms window before it has shown either page.
inline constexpr std::string_view TermsWindowCaption = "HELP SUMMARY";

}  // namespace tolvane

#pragma once
// The checks run when a grid cell is left: name rules, number characters, parentheses, the
// conversions of the Variables columns and their checks, and the undefined-term question. They
// decide and word the outcome; the grid code only moves the texts and the cursor.
//
// A check that fails refuses the entry (EditState 2) and makes its message the pending one; a
// later failing check replaces an earlier one's message, so the caller shows one message.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formula/EvalFormula.h"
#include "port/Ui.h"

namespace tolvane {

inline constexpr std::string_view NameBreakers = "()+-*^/\\!, <>=";
inline constexpr std::string_view LetterLikeSigns = "~`@#$%&_|}]{[:?";  // besides A-Z, a-z
inline constexpr std::string_view NumberCharacters = "+-0123456789.E";

inline constexpr std::string_view NeedsLetterMessage = "The name must contain at least one letter";
inline constexpr std::string_view InvalidCharacterMessage = "Invalid character(s)";
inline constexpr std::string_view OnlyNumberMessage = "This entry may only contain a number";
inline constexpr std::string_view UnequalParenthesesMessage = "Unequal parentheses";
inline constexpr std::string_view MaxBelowMinMessage = "Variable Max value must be >= Min value";
inline constexpr std::string_view LogScaleMessage =
    "Can't have zero or negative value for LOG scale";
inline constexpr std::string_view SamplesMessage = "Variable Sampling Points must be 2 or more";

struct EntryCheck {
    int EditState = 0;    // 0 accepted, 2 refused
    std::string Message;  // the pending message when refused
    int CaretPos = 0;     // 1-based position of the offending character; 0 when none was set
    std::optional<std::string> Replacement;  // text the cell and the edit box get instead

    bool Refused() const { return EditState == 2; }
    void Refuse(std::string_view message) {
        EditState = 2;
        Message = message;
    }
};

bool IsLetterLike(char c);

// Worksheet and Variables names: the letter rule, then the name breakers (leading blanks are
// passed over, so "  R1" as the record clipboard writes it is a good name).
void CheckNameRules(std::string_view s, EntryCheck& out);
void CheckNumberCharacters(std::string_view s, EntryCheck& out);
bool ParenthesesBalanced(std::string_view s);
void CheckParentheses(std::string_view s, EntryCheck& out);

// Variables columns before the commit.
std::string ConvertScaleEntry(std::string_view text);    // "0" -> "LIN", "1" -> "LOG"
std::string ConvertPeakingEntry(std::string_view text);  // a number below 1 -> "1"
std::string ConvertSkewEntry(std::string_view text);     // above 1 -> "1", below 0 -> "0"

// Variables checks after the commit; they also set the replacement text.
void CheckLogScale(std::string_view entry, double minimum, double maximum, EntryCheck& out);
void CheckSamples(std::string_view entry, EntryCheck& out);

// A Maximum below the Minimum is refused before anything is committed: the replacement is the
// Minimum as the user sees it. An empty Maximum reads as 0.
bool MaximumBelowMinimum(std::string_view s, double minimum, double displayPrecision,
                         EntryCheck& out);

// Limits and bounds may be typed as formulas: blanks removed, worked out, written back as a
// number text. A formula that fails gives "0", with no message.
std::string EvaluateNumberEntry(FormulaContext& ctx, std::string_view text);
// The same for an entry that must be a number: false when the formula cannot be worked out to
// a finite number ("1k", a variable's name, 5/0), which the caller refuses.
bool TryEvaluateNumberEntry(FormulaContext& ctx, std::string_view text, std::string& number);

// The results and sensitivity texts use these signs as separators, so a name typed now may not
// contain them (names already in files are left as they are).
inline constexpr std::string_view NameSeparators = "@#&";
// Refuses a new name that holds a separator, with the caret on the first one.
void CheckNameSeparators(std::string_view s, EntryCheck& out);

// The check chosen by the column of the cell left.
EntryCheck CheckWorksheetEntry(int column, std::string_view s);
EntryCheck CheckVariablesEntry(int column, std::string_view entry, double minimum, double maximum);

// The Equations window shows each message as soon as its check fails, so a name can give two
// messages in a row. Returns the EditState (0 or 2); caretPos is set by the name breakers.
int CheckEquationsEntry(Ui& ui, int column, std::string_view s, int& caretPos);

// Shows the pending message of a refused entry in the window titled `title`.
void ShowPendingMessage(Ui& ui, std::string_view title, const EntryCheck& check);

// The undefined terms, each written "+" + term + "+", in the order they were found.
std::vector<std::string> SplitUndefinedTerms(std::string_view terms);

// The data entry help shown while the undefined terms are asked about.
std::string UndefinedTermsHelp();

enum class UndefinedTermChoice { Cancelled, AddToWorksheet, AddToVariables };
UndefinedTermChoice AskUndefinedTerm(Ui& ui, std::string_view term);

}  // namespace tolvane

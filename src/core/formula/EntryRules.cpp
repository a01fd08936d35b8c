/*
 * Implements the entry checks and the Variables conversions. Every check writes into an EntryCheck
 * through Refuse, so when several checks fail, the last one's message and caret are the ones that
 * remain. CheckWorksheetEntry and CheckVariablesEntry pick checks by column number, while
 * CheckEquationsEntry shows each message through the Ui as soon as its check fails. The
 * number-entry helpers remove blanks, work the text with EvalFormula using "Error" as twin, and
 * write the value back with NumberText. The undefined-term helpers split the "+term+" list and ask
 * about one term at a time.
 */
#include "formula/EntryRules.h"

#include <cmath>

#include "formula/ExpandFormula.h"
#include "formula/FormulaTokens.h"
#include "formula/Keywords.h"
#include "workspace/FormatValue.h"
#include "workspace/NumberText.h"

namespace tolvane {

namespace {

bool Contains(std::string_view set, char c) {
    return set.find(c) != std::string_view::npos;
}

bool HasLetterLike(std::string_view s) {
    for (char c : s)
        if (IsLetterLike(c)) return true;
    return false;
}

// 1-based position of the first name breaker after the leading blanks, 0 when there is none.
int FirstNameBreaker(std::string_view s, bool skipLeadingBlanks) {
    size_t i = 0;
    // A blank is itself a name breaker, so skipping the leading blanks matters: "  R1" gives 0
    // here, but 1 when the blanks are not skipped.
    if (skipLeadingBlanks)
        while (i < s.size() && s[i] == ' ') ++i;
    for (; i < s.size(); ++i)
        if (Contains(NameBreakers, s[i])) return static_cast<int>(i) + 1;
    return 0;
}

// The words a formula without variables can use: the functions, the constants, IF and ATAN2.
bool IsNumberEntryWord(std::string_view word) {
    for (std::string_view f : FunctionTable)
        if (word == f) return true;
    for (const Constant& c : ConstantTable)
        if (word == c.Name) return true;
    return word == "IF" || word == "ATAN2";
}

}  // namespace

bool IsLetterLike(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || Contains(LetterLikeSigns, c);
}

void CheckNameRules(std::string_view s, EntryCheck& out) {
    // The letter rule runs before the breakers, so "1+2" ends with InvalidCharacterMessage and
    // caret 2. An empty name passes both checks.
    if (!s.empty() && !HasLetterLike(s)) out.Refuse(NeedsLetterMessage);
    if (int at = FirstNameBreaker(s, true); at > 0) {
        out.CaretPos = at;
        out.Refuse(InvalidCharacterMessage);
    }
}

void CheckNumberCharacters(std::string_view s, EntryCheck& out) {
    // The loop does not stop at the first bad character, so the caret ends on the last one: "1x2y"
    // gives 4. A lowercase "e" counts as a bad character.
    for (size_t i = 0; i < s.size(); ++i) {
        if (Contains(NumberCharacters, s[i])) continue;
        out.CaretPos = static_cast<int>(i) + 1;
        out.Refuse(OnlyNumberMessage);
    }
}

bool ParenthesesBalanced(std::string_view s) {
    // Only the final depth is tested, not the order of the parentheses, so ")(" counts as
    // balanced.
    long depth = 0;
    for (char c : s) {
        if (c == '(') ++depth;
        if (c == ')') --depth;
    }
    return depth == 0;
}

void CheckParentheses(std::string_view s, EntryCheck& out) {
    if (!ParenthesesBalanced(s)) out.Refuse(UnequalParenthesesMessage);
}

std::string ConvertScaleEntry(std::string_view text) {
    if (text == "0") return "LIN";
    if (text == "1") return "LOG";
    return std::string(text);
}

std::string ConvertPeakingEntry(std::string_view text) {
    // Only a number text is raised to 1, so any other text passes through as typed.
    if (IsNumberText(text) && NumberValue(text) < 1) return "1";
    return std::string(text);
}

std::string ConvertSkewEntry(std::string_view text) {
    // A value from 0 to 1 keeps the text as typed; "1.5" becomes "1" and "-0.2" becomes "0".
    double v = NumberValue(text);
    if (v > 1) return "1";
    if (v < 0) return "0";
    return std::string(text);
}

void CheckLogScale(std::string_view entry, double minimum, double maximum, EntryCheck& out) {
    // Only LOG is checked. Both bounds must be above zero, otherwise the cell gets "LIN".
    if (entry != "LOG" || (minimum > 0 && maximum > 0)) return;
    out.Replacement = "LIN";
    out.Refuse(LogScaleMessage);
}

void CheckSamples(std::string_view entry, EntryCheck& out) {
    // The test is negated, so a NaN from NumberValue fails "< 2" and is not refused.
    if (!(NumberValue(entry) < 2)) return;
    out.Replacement = "2";
    out.Refuse(SamplesMessage);
}

bool MaximumBelowMinimum(std::string_view s, double minimum, double displayPrecision,
                         EntryCheck& out) {
    // The replacement is the Minimum formatted at the display precision, which is what the user
    // sees in the cell.
    if (!(NumberValue(s) < minimum)) return false;
    out.Replacement = FormatValue(NumberText(minimum), displayPrecision);
    out.Refuse(MaxBelowMinMessage);
    return true;
}

std::string EvaluateNumberEntry(FormulaContext& ctx, std::string_view text) {
    std::string formula(text);
    RemoveBlanks(formula);
    double value = EvalFormula(ctx, formula, "Error");
    // A failed or infinite result becomes 0, so the text written back is "0".
    if (!std::isfinite(value)) value = 0;
    return NumberText(value);
}

bool TryEvaluateNumberEntry(FormulaContext& ctx, std::string_view text, std::string& number) {
    std::string formula(text);
    RemoveBlanks(formula);
    // An entry that is only blanks is refused before it reaches the evaluator.
    if (formula.empty()) return false;
    // A name would be worked as an unknown word, so "1k" would give 1 and "Vmax*0.9" 0.
    size_t p = 0, end = 0;
    // Every name must match a function, a constant, IF or ATAN2 exactly; the comparison is
    // case-sensitive.
    while (NextNameToken(formula, p, end)) {
        if (!IsNumberEntryWord(std::string_view(formula).substr(p, end - p))) return false;
        p = end;
    }
    double value = EvalFormula(ctx, formula, "Error");
    // A formula that starts with "%" is refused, whatever value it gave.
    if (!formula.empty() && formula.front() == '%') return false;
    if (!std::isfinite(value)) return false;
    number = NumberText(value);
    return true;
}

void CheckNameSeparators(std::string_view s, EntryCheck& out) {
    // Unlike CheckNumberCharacters, this check looks only at the first separator.
    size_t at = s.find_first_of(NameSeparators);
    if (at == std::string_view::npos) return;
    out.CaretPos = static_cast<int>(at) + 1;
    out.Refuse(InvalidCharacterMessage);
}

EntryCheck CheckWorksheetEntry(int column, std::string_view s) {
    EntryCheck check;
    switch (column) {
        case 2:
            CheckNameRules(s, check);
            break;
        case 4:
            CheckParentheses(s, check);
            break;
        case 5:
        case 9:
            CheckNumberCharacters(s, check);
            break;
        default:
            break;
    }
    return check;
}

EntryCheck CheckVariablesEntry(int column, std::string_view entry, double minimum, double maximum) {
    EntryCheck check;
    switch (column) {
        case 1:
            CheckNameRules(entry, check);
            break;
        case 3:
        case 4:
        case 7:
        case 8:
            CheckNumberCharacters(entry, check);
            break;
        case 5:
            CheckLogScale(entry, minimum, maximum, check);
            break;
        case 6:
            CheckSamples(entry, check);
            break;
        default:
            break;
    }
    return check;
}

int CheckEquationsEntry(Ui& ui, int column, std::string_view s, int& caretPos) {
    int editState = 0;
    if (column == 1) {
        // Leading blanks are not skipped here, so a leading blank is refused, unlike in Worksheet
        // names. When both checks fail, the breaker message is shown first and the letter message
        // after it.
        if (int at = FirstNameBreaker(s, false); at > 0) {
            caretPos = at;
            ui.Message("EQUATIONS", InvalidCharacterMessage, Buttons::OK, Icon::None);
            editState = 2;
        }
        if (!s.empty() && !HasLetterLike(s)) {
            ui.Message("EQUATIONS", NeedsLetterMessage, Buttons::OK, Icon::None);
            editState = 2;
        }
    } else if (column == 3 && !ParenthesesBalanced(s)) {
        ui.Message("EQUATIONS", UnequalParenthesesMessage, Buttons::OK, Icon::Exclamation);
        editState = 2;
    }
    return editState;
}

void ShowPendingMessage(Ui& ui, std::string_view title, const EntryCheck& check) {
    if (check.Refused()) ui.Message(title, check.Message, Buttons::OK, Icon::None);
}

std::vector<std::string> SplitUndefinedTerms(std::string_view terms) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < terms.size()) {
        if (terms[i] != '+') {
            ++i;
            continue;
        }
        // For example, "+A++B+" gives "A" and "B". An empty "++" is skipped, text outside a pair
        // of "+" is passed over, and a final term with no closing "+" is dropped.
        size_t end = terms.find('+', i + 1);
        if (end == std::string_view::npos) break;
        if (end > i + 1) out.emplace_back(terms.substr(i + 1, end - i - 1));
        i = end + 1;
    }
    return out;
}

std::string UndefinedTermsHelp() {
    return std::string("\n") + "Undefined term(s) detected." +
           "  Select whether the term is a new equation " +
           "(will be automatically added to the Worksheet) or an independent variable " +
           "(will be automatically added to the Variables Library).  Go to the Variables " +
           "Library later to add the required data for any new variables.";
}

UndefinedTermChoice AskUndefinedTerm(Ui& ui, std::string_view term) {
    std::string name(term);
    ChoiceFlags c = ui.AskChoice("Undefined Term: " + name, "Add " + name + " to Worksheet",
                                 "Add " + name + " to Variables Library", "", ChoiceMode::Options);
    // Cancel is tested before the two choices, and an answer with no flag set also counts as
    // Cancelled.
    if (c.ChoiceCancel) return UndefinedTermChoice::Cancelled;
    if (c.Choice1) return UndefinedTermChoice::AddToWorksheet;
    if (c.Choice2) return UndefinedTermChoice::AddToVariables;
    return UndefinedTermChoice::Cancelled;
}

}  // namespace tolvane

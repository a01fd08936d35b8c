/*
 * Tests the rules that check typed cell text before it is stored, from the per-character and
 * per-column checks to the dialogs and formula evaluation behind them. Most checks fill an
 * EntryCheck with a refusal, EditState, Message, CaretPos and optional Replacement, and each test
 * compares that against a table of cases. Some checks show their messages through
 * test::ScriptedUi, so those tests read its transcript or script its choices. Number entries typed
 * as formulas are evaluated through a FormulaContext built on an empty or lightly filled
 * Workspace.
 */
#include <gtest/gtest.h>

#include "formula/EntryRules.h"
#include "support/ScriptedUi.h"
#include "workspace/FormatValue.h"
#include "workspace/NumberText.h"

namespace tolvane {
namespace {

// One expected outcome of a check; caretPos is 0 for accepted entries and for refusals that point
// at no character.
struct CheckCase {
    const char* entry;
    bool refused;
    const char* message;  // "" when accepted
    int caretPos;
};

// Asserts the whole outcome: EditState must be 2 exactly when the entry is refused and 0
// otherwise, and SCOPED_TRACE names the entry so a failing row is identifiable.
void ExpectCheck(const CheckCase& c, const EntryCheck& got) {
    SCOPED_TRACE(std::string("entry \"") + c.entry + "\"");
    EXPECT_EQ(got.Refused(), c.refused);
    EXPECT_EQ(got.EditState, c.refused ? 2 : 0);
    EXPECT_EQ(got.Message, c.message);
    EXPECT_EQ(got.CaretPos, c.caretPos);
}

// The caret lands one past the first offending character, counted in the text as typed: in "
// A(1)" the "(" sits at index 3, so the caret is 4 and the later ")" is ignored. The letter rule
// gives caret 0, and when both rules fail only the invalid-character message is kept.
TEST(EntryRules, NameRules) {
    const CheckCase cases[] = {
        {"R1", false, "", 0},
        {"#1", false, "", 0},
        {"  R1", false, "", 0},  // leading blanks are not breakers
        {"", false, "", 0},
        {"_", false, "", 0},
        {"R-1", true, "Invalid character(s)", 2},
        {"123", true, "The name must contain at least one letter", 0},
        {"1 2", true, "Invalid character(s)", 2},  // both rules fail; the breaker's is shown
        {"A B", true, "Invalid character(s)", 2},
        {"  A(1)", true, "Invalid character(s)", 4},  // counted in the text as typed
        {"X!", true, "Invalid character(s)", 2},
        {"a=b", true, "Invalid character(s)", 2},
        {"12.5", true, "The name must contain at least one letter", 0},
    };
    for (const auto& c : cases) {
        EntryCheck got;
        CheckNameRules(c.entry, got);
        ExpectCheck(c, got);
    }
}

// Unlike the name rule, the caret here lands one past the last offender: in "a1b" that is "b" at
// index 2, giving 3. Upper-case "E" is allowed, lower-case "e" and blanks are not.
TEST(EntryRules, NumberCharacters) {
    const CheckCase cases[] = {
        {"12.5E+3", false, "", 0},
        {"-0.25", false, "", 0},
        {"", false, "", 0},
        {"12a", true, "This entry may only contain a number", 3},
        {"a1b", true, "This entry may only contain a number", 3},  // the last offender
        {"1e5", true, "This entry may only contain a number", 2},
        {"1 5", true, "This entry may only contain a number", 2},
    };
    for (const auto& c : cases) {
        EntryCheck got;
        CheckNumberCharacters(c.entry, got);
        ExpectCheck(c, got);
    }
}

// Worksheet column 2 uses the name rules, 3 has no check, 4 counts parentheses (too few or too
// many), and 5 and 9 check number characters.
TEST(EntryRules, ChecksChosenByColumn) {
    struct ColumnCase {
        int column;
        const char* entry;
        const char* message;
    };
    const ColumnCase worksheet[] = {
        {2, "R-1", "Invalid character(s)"},
        {3, "R-1", ""},  // the description is never checked
        {4, "(A+B", "Unequal parentheses"},
        {4, "(A+B))", "Unequal parentheses"},
        {4, "(A+B)", ""},
        {5, "1x", "This entry may only contain a number"},
        {9, "1x", "This entry may only contain a number"},
        {9, "1E5", ""},
    };
    for (const auto& c : worksheet) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(CheckWorksheetEntry(c.column, c.entry).Message, c.message);
    }
    // In the variables table, column 1 uses the name rule, 3, 4, 7 and 8 check number characters,
    // 5 is the scale checked against the bounds, and 6 the sample count.
    const ColumnCase variables[] = {
        {1, "123", "The name must contain at least one letter"},
        {2, "123", ""},
        {3, "1x", "This entry may only contain a number"},
        {4, "1x", "This entry may only contain a number"},
        {7, "1x", "This entry may only contain a number"},
        {8, "1x", "This entry may only contain a number"},
        {5, "LOG", ""},  // bounds 1 and 10 below are positive
        {6, "1", "Variable Sampling Points must be 2 or more"},
    };
    for (const auto& c : variables) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(CheckVariablesEntry(c.column, c.entry, 1, 10).Message, c.message);
    }
}

// Scale maps "0" to "LIN" and "1" to "LOG" and keeps any other text, even "01". Peaking raises
// numbers below 1 to "1". Skew clamps to the range 0 to 1 and keeps in-range text as typed (".3").
// Text that is not a number, and empty text, pass through unchanged.
TEST(EntryRules, ConversionsOfTheVariablesColumns) {
    struct Conversion {
        std::string (*convert)(std::string_view);
        const char* typed;
        const char* stored;
    };
    const Conversion cases[] = {
        {ConvertScaleEntry, "0", "LIN"},     {ConvertScaleEntry, "1", "LOG"},
        {ConvertScaleEntry, "LOG", "LOG"},   {ConvertScaleEntry, "01", "01"},
        {ConvertScaleEntry, "2", "2"},       {ConvertPeakingEntry, ".5", "1"},
        {ConvertPeakingEntry, "0", "1"},     {ConvertPeakingEntry, "-3", "1"},
        {ConvertPeakingEntry, "1", "1"},     {ConvertPeakingEntry, "4.5", "4.5"},
        {ConvertPeakingEntry, "abc", "abc"},  // not a number: left for the number check
        {ConvertPeakingEntry, "", ""},       {ConvertSkewEntry, "-.2", "0"},
        {ConvertSkewEntry, "1.5", "1"},      {ConvertSkewEntry, ".3", ".3"},
        {ConvertSkewEntry, "0", "0"},        {ConvertSkewEntry, "1", "1"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.convert(c.typed), c.stored) << c.typed;
}

// "LOG" is refused when either bound is zero or negative and gets "LIN" as its replacement; "LIN"
// is accepted with any bounds, and an accepted entry carries no replacement.
TEST(EntryRules, LogScaleNeedsPositiveBounds) {
    struct LogCase {
        const char* entry;
        double minimum, maximum;
        bool refused;
    };
    const LogCase cases[] = {
        {"LOG", 0, 10, true},       {"LOG", 1, 0, true},   {"LOG", -1e30, -1e30, true},
        {"LOG", -2, 10, true},      {"LOG", 1, 10, false}, {"LIN", 0, 10, false},
        {"LOG", 1e-9, 1e-3, false},
    };
    for (const auto& c : cases) {
        EntryCheck got;
        CheckLogScale(c.entry, c.minimum, c.maximum, got);
        EXPECT_EQ(got.Refused(), c.refused) << c.entry << " " << c.minimum;
        if (c.refused) {
            EXPECT_EQ(got.Message, "Can't have zero or negative value for LOG scale");
            EXPECT_EQ(got.Replacement, "LIN");
        } else {
            EXPECT_FALSE(got.Replacement.has_value());
        }
    }
}

// Anything below 2 is refused, including "1.9" and the empty entry, and "2" is offered as the
// replacement.
TEST(EntryRules, SamplesAtLeastTwo) {
    struct SamplesCase {
        const char* entry;
        bool refused;
    };
    const SamplesCase cases[] = {{"1", true},   {"0", true},  {"", true},   {"-5", true},
                                 {"1.9", true}, {"2", false}, {"3", false}, {"100", false}};
    for (const auto& c : cases) {
        EntryCheck got;
        CheckSamples(c.entry, got);
        EXPECT_EQ(got.Refused(), c.refused) << c.entry;
        if (c.refused) {
            EXPECT_EQ(got.Message, "Variable Sampling Points must be 2 or more");
            EXPECT_EQ(got.Replacement, "2");
        }
    }
}

// The return value must agree with the refusal. Empty text counts as 0, so it is refused against a
// minimum of 5 but accepted against -1; the replacement is the minimum formatted at the given
// precision.
TEST(EntryRules, MaximumBelowMinimumShowsTheMinimum) {
    struct MaxCase {
        const char* typed;
        double minimum;
        bool refused;
    };
    const MaxCase cases[] = {{"3", 5, true}, {"5", 5, false}, {"7", 5, false},
                             {"", 5, true},  {"", -1, false}, {"-2", -1, true}};
    for (const auto& c : cases) {
        double precision = Precision3;
        EntryCheck got;
        EXPECT_EQ(MaximumBelowMinimum(c.typed, c.minimum, precision, got), c.refused);
        EXPECT_EQ(got.Refused(), c.refused) << c.typed;
        if (c.refused) {
            EXPECT_EQ(got.Message, "Variable Max value must be >= Min value");
            EXPECT_EQ(got.Replacement, FormatValue(NumberText(c.minimum), precision));
        }
    }
}

// Every failing rule shows its own message with the "EQUATIONS: " prefix, in order, and the return
// is 2 if any was shown, else 0. Column 1 uses the name rules (caret from the invalid character,
// as in "V*R" giving 2), column 3 the parentheses check with an exclamation icon, and column 2 has
// no check.
TEST(EntryRules, EquationsShowEachMessageAtOnce) {
    struct EqCase {
        int column;
        const char* entry;
        std::vector<std::string> messages;
        int caretPos;
        Icon icon;
    };
    const EqCase cases[] = {
        {1,
         "1 2",
         {"EQUATIONS: Invalid character(s)",
          "EQUATIONS: The name must contain at least one letter"},
         2,
         Icon::None},
        {1, "12", {"EQUATIONS: The name must contain at least one letter"}, 0, Icon::None},
        {1, "V*R", {"EQUATIONS: Invalid character(s)"}, 2, Icon::None},
        {1, "E1", {}, 0, Icon::None},
        {3, "(A+B", {"EQUATIONS: Unequal parentheses"}, 0, Icon::Exclamation},
        {3, "(A+B)", {}, 0, Icon::None},
        {2, "1 2", {}, 0, Icon::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        test::ScriptedUi ui;
        int caret = 0;
        int state = CheckEquationsEntry(ui, c.column, c.entry, caret);
        EXPECT_EQ(state, c.messages.empty() ? 0 : 2);
        EXPECT_EQ(ui.Messages(), c.messages);
        EXPECT_EQ(caret, c.caretPos);
        // Only rows that showed something have a last icon to compare.
        if (!ui.transcript.empty()) {
            EXPECT_EQ(ui.transcript.back().icon, c.icon);
        }
    }
}

// An accepted check shows nothing; a refused one shows its message once, titled with the window
// title, with an OK button and no icon.
TEST(EntryRules, PendingMessageShownWithTheWindowTitle) {
    test::ScriptedUi ui;
    EntryCheck accepted;
    ShowPendingMessage(ui, "WORKSHEET", accepted);
    EXPECT_TRUE(ui.transcript.empty());

    EntryCheck refused = CheckWorksheetEntry(4, "((A)");
    ShowPendingMessage(ui, "WORKSHEET", refused);
    ASSERT_EQ(ui.transcript.size(), 1u);
    EXPECT_EQ(ui.transcript[0].title, "WORKSHEET");
    EXPECT_EQ(ui.transcript[0].text, "Unequal parentheses");
    EXPECT_EQ(ui.transcript[0].buttons, Buttons::OK);
    EXPECT_EQ(ui.transcript[0].icon, Icon::None);
}

// Terms are read between pairs of "+"; the trailing "B" in "+A++B" has no closing "+" and is
// dropped.
TEST(EntryRules, UndefinedTermsAreSplitInOrder) {
    EXPECT_EQ(SplitUndefinedTerms("+A++B_2++#c+"), (std::vector<std::string>{"A", "B_2", "#c"}));
    EXPECT_TRUE(SplitUndefinedTerms("").empty());
    EXPECT_EQ(SplitUndefinedTerms("+A++B"), (std::vector<std::string>{"A"}));
}

// A cancel flag wins over a choice, and no choice at all also counts as cancelled. Each call shows
// exactly one choice dialog whose text lists both options, each ending in "|".
TEST(EntryRules, UndefinedTermQuestion) {
    struct AskCase {
        bool cancel, choice1, choice2;
        UndefinedTermChoice expected;
    };
    const AskCase cases[] = {
        {false, true, false, UndefinedTermChoice::AddToWorksheet},
        {false, false, true, UndefinedTermChoice::AddToVariables},
        {true, true, false, UndefinedTermChoice::Cancelled},
        {false, false, false, UndefinedTermChoice::Cancelled},
    };
    for (const auto& c : cases) {
        test::ScriptedUi ui;
        ChoiceFlags flags;
        flags.ChoiceCancel = c.cancel;
        flags.Choice1 = c.choice1;
        flags.Choice2 = c.choice2;
        ui.choices.push_back(flags);
        EXPECT_EQ(AskUndefinedTerm(ui, "Rload"), c.expected);
        ASSERT_EQ(ui.transcript.size(), 1u);
        EXPECT_EQ(ui.transcript[0].kind, "choice");
        EXPECT_EQ(ui.transcript[0].title, "Undefined Term: Rload");
        EXPECT_EQ(ui.transcript[0].text, "Add Rload to Worksheet|Add Rload to Variables Library|");
    }
    EXPECT_EQ(UndefinedTermsHelp().substr(0, 29), "\nUndefined term(s) detected. ");
}

// Failed formulas such as "5/0" or "(1" store "0" and show no message, and every stored text,
// including ".25" without a leading zero, passes the worksheet's column-5 number check.
TEST(EntryRules, LimitsTypedAsFormulas) {
    Workspace ws;
    test::ScriptedUi ui;
    FormulaContext ctx{ws, ui, {}};
    struct LimitCase {
        const char* typed;
        const char* stored;
    };
    const LimitCase cases[] = {{"2*1.5", "3"}, {" 2 * 1.5 ", "3"}, {"5/0", "0"},
                               {"-4", "-4"},   {"1/4", ".25"},     {"(1", "0"}};
    for (const auto& c : cases) {
        EXPECT_EQ(EvaluateNumberEntry(ctx, c.typed), c.stored) << c.typed;
        EntryCheck check = CheckWorksheetEntry(5, EvaluateNumberEntry(ctx, c.typed));
        EXPECT_FALSE(check.Refused()) << c.typed;
    }
    EXPECT_TRUE(ui.Messages().empty());
}

// Refused entries include a unit suffix, a named variable even when it exists, division by zero,
// unbalanced parentheses, empty text and "E".
TEST(EntryRules, NumberEntriesMustWorkOutToANumber) {
    Workspace ws;
    ws.Var[1].Name = "Vmax";
    ws.Var.MaxCalc();
    test::ScriptedUi ui;
    FormulaContext ctx{ws, ui, {}};
    const struct {
        const char* typed;
        const char* number;  // nullptr: refused
    } cases[] = {
        {"2*1.5", "3"},
        {" 2 * 1.5 ", "3"},
        {"1E3", "1000"},
        {"SQR(16)", "4"},
        {"-Pi", "-3.14159265358979"},
        {"1k", nullptr},
        {"Vmax*0.9", nullptr},
        {"5/0", nullptr},
        {"(1", nullptr},
        {"", nullptr},
        {"E", nullptr},
    };
    for (const auto& c : cases) {
        // A sentinel value that proves a refused entry leaves the output untouched.
        std::string number = "unchanged";
        EXPECT_EQ(TryEvaluateNumberEntry(ctx, c.typed, number), c.number != nullptr) << c.typed;
        EXPECT_EQ(number, c.number ? c.number : "unchanged") << c.typed;
    }
}

// The caret lands one past the first separator: "#1" gives 1. "#" is refused here although the
// name rules accept "#1", while "_" and "~" pass.
TEST(EntryRules, NewNamesMayNotHoldResultSeparators) {
    const struct {
        const char* name;
        int caret;  // 0: accepted
    } cases[] = {{"Gain", 0}, {"G@in", 2}, {"#1", 1}, {"A&B", 2}, {"A_B~", 0}, {"", 0}};
    for (const auto& c : cases) {
        EntryCheck check;
        CheckNameSeparators(c.name, check);
        EXPECT_EQ(check.Refused(), c.caret != 0) << c.name;
        EXPECT_EQ(check.CaretPos, c.caret) << c.name;
        if (c.caret) {
            EXPECT_EQ(check.Message, InvalidCharacterMessage);
        }
    }
}

}  // namespace
}  // namespace tolvane

/*
 * Holds the program's fixed help texts and looks them up. Column help is found by grid code and
 * column number in one table, and the two terms pages are found by their help names. The Math
 * Terms page is built once, on the first call, by padding each line to a common width and ending
 * it with CR LF. The Status Terms page is already laid out and is returned as written. Every
 * result points into static storage, so it stays valid for the rest of the run.
 */
#include "windows/HelpTexts.h"

#include <array>

namespace tolvane {
namespace {

// One help entry. Kind is a grid code ("Work", "Var" or "Eq"), and Col is the grid column the help
// belongs to.
struct ColumnText {
    std::string_view Kind;
    int Col;
    std::string_view Text;
};

constexpr std::string_view NameExamples = "  Examples: t, Vdc, 34i, f2x, N23451x, Time3, etc.";

// The Worksheet's name help has no blanks before its second sentence; the libraries' have two.
constexpr std::array<ColumnText, 17> ColumnTexts{{
    {"Work", 2,
     "\r\nEnter the equation's name.\r\nThe name must contain at least one letter.\r\n"
     "  Examples: t, Vdc, 34i, f2x, N23451x, Time3, etc."},
    {"Work", 3, "\r\nDescribe the equation."},
    {"Work", 4,
     "\r\nEnter the equation's formula.\r\n"
     "  Formulas can contain combinations of constants and text terms; e.g., (X+Y+Z)/3; "
     "1.414*Vout/Vin; V1*SIN(2*Pi*1000*t).  After the formula is entered, Tolvane will request "
     "data for each text term."},
    {"Work", 5,
     "\r\nEnter the value of the Minimum acceptable limit.\r\n"
     "  Press F9 or double click if not applicable."},
    {"Work", 9,
     "\r\nEnter the value of the Maximum acceptable limit.\r\n"
     "  Press F9 or double click if not applicable."},
    {"Var", 1,
     "\r\nEnter the independent variable's name.\r\n"
     "  The name must contain at least one letter.\r\n"
     "  Examples: t, Vdc, 34i, f2x, N23451x, Time3, etc."},
    {"Var", 2, "\r\nEnter a description of the variable."},
    {"Var", 3, "\r\nEnter the Minimum value of the variable."},
    {"Var", 4, "\r\nEnter the Maximum value of the variable."},
    {"Var", 5,
     "\r\nEnter the variable's Scaling factor: LIN for linear or LOG for logarithmic.\r\n"
     " LIN (linear) samples are spread evenly;"
     " e.g. 3 samples = min, 1/2 distance between min and max, max.\r\n"
     " LOG (logarithmic) samples are per decade."},
    {"Var", 6,
     "\r\nEnter the sample points for the variable.\r\n"
     "  When Samples = 2 (minimum allowable value), Tolvane uses the variable's minimum and "
     "maximum values only.\r\n"
     "  The samples can be increased if it is not known whether the equation is"
     " monotonic with respect to the variable.\r\n"
     "  (A monotonic response will have no"
     " peaks or valleys over the variable's range; i.e., the equation's worst case"
     " solutions will occur at the variable's min/max values.)  The samples can"
     " also be increased when the user wishes to generate a non-monotonic or"
     " nonlinear graph of interest."},
    {"Var", 7,
     "\r\nEnter the variable's Peaking, or use the scroll bar to adjust the desired value.\r\n"
     "  For a uniform distribution, set Peaking to 1.0."
     "  For a triangular (Simpson) distribution, set Peaking to 2.0.\r\n"
     "  To approximate a normal distribution that is truncated at +/- N standard deviations, "
     "use the following Peaking values:\r\n"
     "        N=2   Peaking=1.4\r\n"
     "        N=3   Peaking=2.8\r\n"
     "        N=4   Peaking=4.2\r\n"
     "        N=5   Peaking=5.6\r\n"
     "        N=6   Peaking=7.0"},
    {"Var", 8,
     "\r\nEnter the variable's Skew, or use the scroll bar to adjust the desired value.\r\n"
     "  Skew is a measure of the location of the average value of the equation's range of "
     "values.\r\n"
     "  The normalized Skew value range is from 0.001 to 0.999, with 0.5 being centered."},
    {"Var", 9,
     "\r\nA STATIC variable is one that is pre-determined by sampling; e.g. initial tolerance or "
     "temperature coefficient."
     " The variable's value is determined initially, and does not vary thereafter.\r\n"
     " A DYNAMIC variable; e.g. temperature or unregulated supply voltage, can continue to move "
     "or cycle over its"
     " range of values."},
    {"Eq", 1,
     "\r\nEnter the equation's name.\r\n"
     "  The name must contain at least one letter.\r\n"
     "  Examples: t, Vdc, 34i, f2x, N23451x, Time3, etc."},
    {"Eq", 2, "\r\nDescribe the equation."},
    {"Eq", 3, "\r\nEnter the equations's formula."},
}};

// The function list in two columns. A line longer than MathTermsWidth gets no padding and is never
// cut, so a longer line would break the common width of the page.
constexpr std::array<std::string_view, 23> MathTermsLines{
    "   MATH CONSTANTS: Pi=3.14159265..., e=2.71828183...",
    "   MATH OPERATORS: +(add), -(subtract), /(divide), *(multiply)",
    "     ^(exponent), !(factorial), E(scientific notation)",
    "   FUNCTIONS: FUNCTION(term). Term=constant, variable, or formula",
    "   AB   = absolute value              COSH = hyperbolic cosine",
    "   EXP  = exponential base e          TANH = hyperbolic tangent",
    "   SQR  = square root                 CSCH = hyperbolic cosecant",
    "   LN   = natural logarithm base e    SECH = hyperbolic secant",
    "   LOG  = logarithm base 10           COTH = hyperbolic cotangent",
    "   SIN  = sine                        ASIN = inverse sine",
    "   COS  = cosine                      ACOS = inverse cosine",
    "   TAN  = tangent                     ATAN = inverse tangent",
    "   CSC  = cosecant                    ACSC = inverse cosecant",
    "   SEC  = secant                      ASEC = inverse secant",
    "   COT  = cotangent                   ACOT = inverse cotangent",
    "   SINH = hyperbolic sine",
    "   IG   = integer (term must be between -32768 to 32767)",
    "   ATAN2(realterm,imaginaryterm) = 4-quadrant inverse tangent",
    "   IF(term1>term2,term3,term4) = IF-THEN-ELSE. If term1>term2 then",
    "     result=term3 else result=term4. Compare terms are >, <, and =.",
    "   DER(term,var) = DERIVATIVE of term with respect to variable.",
    "   INT(term,var) = INTEGRAL of term with respect to variable; Standard",
    "     Calc only",
};

// Shorter lines get blanks up to this width, so in a fixed-pitch font the CR LF of each line falls
// at the same place.
constexpr size_t MathTermsWidth = 70;

// Already contains CR LF breaks and fixed indentation, so it needs no processing, unlike the Math
// Terms lines.
constexpr std::string_view StatusTerms =
    "---------------------------STATUS CATEGORIES---------------------------\r\n"
    "\r\n"
    "OK           Equation solutions do not exceed specification limits.\r\n"
    "\r\n"
    "CAUTION      Equation solutions exceed one or both specification limits.\r\n"
    "\r\n"
    "ALERT        Equation solutions exceed one or both specification limits\r\n"
    "             with a probability greater than the ALERT Threshold (see\r\n"
    "             Tools)\r\n"
    "\r\n"
    "INFO         No specification limits are defined; equation is used for\r\n"
    "             supplementary information purposes.\r\n"
    "\r\n"
    "Incomplete   The equation results are incomplete or obsolete.  Use the\r\n"
    "             Calculate command to obtain or update the results.\r\n"
    "\r\n"
    "Q/           Prefix indicating that the results were obtained with one of\r\n"
    "             the Quick-Calc options.\r\n";

}  // namespace

// Searches the 17 entries in order, and the first entry that matches both code and column wins.
// Codes must match exactly, so "work" finds nothing. Columns with no entry, such as 0, 1 or the
// Worksheet's columns 6 to 8, give nullopt.
std::optional<std::string_view> ColumnHelp(std::string_view kind, int col) {
    for (const ColumnText& t : ColumnTexts)
        if (t.Kind == kind && t.Col == col) return t.Text;
    return std::nullopt;
}

const std::string& MathTermsText() {
    // The lambda runs only once, at the first call, under the language's thread-safe
    // initialisation of statics. Every later call gets the same string, so a caller may keep the
    // reference.
    static const std::string text = [] {
        std::string s;
        for (std::string_view line : MathTermsLines) {
            s += line;
            // For example, a line of 62 characters gets 8 blanks, and a line at or past the width
            // gets none.
            if (line.size() < MathTermsWidth) s.append(MathTermsWidth - line.size(), ' ');
            s += "\r\n";
        }
        return s;
    }();
    return text;
}

// Returns the same static text that TermsHelp uses for the "StatusTerms" page.
std::string_view StatusTermsText() {
    return StatusTerms;
}

// The name must match exactly, and any other name, including an empty one, gives nullopt. The text
// of the Math page points at MathTermsText's static string, so it stays valid after the return.
std::optional<TermsPage> TermsHelp(std::string_view help) {
    if (help == "MathTerms") return TermsPage{"MATH TERMS", MathTermsText()};
    if (help == "StatusTerms") return TermsPage{"STATUS TERMS", StatusTerms};
    return std::nullopt;
}

}  // namespace tolvane

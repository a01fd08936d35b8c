#include "EvalCommand.h"

#include <istream>
#include <ostream>

#include "CliUi.h"
#include "formula/EvalFormula.h"
#include "workspace/NumberText.h"
#include "workspace/Workspace.h"

namespace tolvane::cli {

namespace {

constexpr std::string_view EvalUsage =
    "usage: tolvane-cli eval [--precision 3|5|9] FORMULA...\n"
    "       tolvane-cli eval [--precision 3|5|9] --stdin\n";

// One output line: the value, a TAB, the formula as the evaluator left it. The formula is worked
// as a record's formula is, so DER(1) fails here as it does in a calculation.
void EvalOne(FormulaContext& ctx, std::string formula, std::string& line, std::ostream& out) {
    const std::string twin(TwinOfFormula(formula, formula));  // a copy: a failure rewrites formula
    double value = EvalFormula(ctx, formula, twin);
    char buf[NumberTextMax];
    line.assign(buf, NumberTextTo(buf, value));
    line += '\t';
    line += formula;
    line += '\n';
    out.write(line.data(), static_cast<std::streamsize>(line.size()));
}

bool PrecisionValue(const std::string& digits, double& precision) {
    if (digits == "3")
        precision = 0.0001;
    else if (digits == "5")
        precision = 0.01;
    else if (digits == "9")
        precision = 1;
    else
        return false;
    return true;
}

}  // namespace

int RunEvalCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err) {
    Workspace ws;
    ws.Prefs.DisplayPrecision = 0.0001;
    bool fromStdin = false;
    std::vector<std::string> formulas;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--precision") {
            if (i + 1 >= args.size() || !PrecisionValue(args[i + 1], ws.Prefs.DisplayPrecision)) {
                err << "tolvane-cli eval: --precision takes 3, 5 or 9\n" << EvalUsage;
                return 2;
            }
            ++i;
        } else if (a == "--stdin") {
            fromStdin = true;
        } else if (a == "--") {
            formulas.insert(formulas.end(), args.begin() + static_cast<long>(i) + 1, args.end());
            break;
        } else if (a.starts_with("--")) {
            // A formula never starts with "--" before the "--" that ends the options.
            err << "tolvane-cli eval: unknown option '" << a << "'\n" << EvalUsage;
            return 2;
        } else {
            formulas.push_back(a);
        }
    }
    if (fromStdin == !formulas.empty()) {
        err << (fromStdin ? "tolvane-cli eval: --stdin takes no formulas\n"
                          : "tolvane-cli eval: no formula given\n")
            << EvalUsage;
        return 2;
    }

    CliUi ui(err);
    FormulaContext ctx{ws, ui, {}};
    std::string line;
    if (fromStdin) {
        in.tie(nullptr);  // a flush of the output before every line read would cost a write each
        std::string formula;
        while (std::getline(in, formula)) {
            if (!formula.empty() && formula.back() == '\r') formula.pop_back();
            EvalOne(ctx, formula, line, out);
        }
    } else {
        for (const std::string& formula : formulas) EvalOne(ctx, formula, line, out);
    }
    out.flush();
    return 0;
}

}  // namespace tolvane::cli

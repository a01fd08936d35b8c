#include "calc/StandardCalc.h"

#include <optional>

#include "calc/CalcBlocks.h"
#include "calc/EvaluateCombination.h"
#include "calc/FinishRecord.h"
#include "formula/Sampling.h"
#include "workspace/FormatValue.h"

namespace tolvane {

std::string ComputeTimeNote(CalcRun& run, float perEvaluation, double comboCount) {
    std::string prefix = "~";
    if (perEvaluation == 0) {
        perEvaluation = 0.01f;
        prefix = "<";
    }
    double estimate = static_cast<double>(perEvaluation) * comboCount;
    const double precision = run.Ws.DisplayPrecision;
    if (estimate > 60 && estimate < 3600)
        return "     (Compute time " + prefix + " " + FormatNumber(estimate / 60, precision) +
               " minutes)";
    if (estimate >= 3600)
        return "     (Compute time " + prefix + " " + FormatNumber(estimate / 3600, precision) +
               " hours)";
    return "";
}

namespace {

// A record that has no compiled plan (it may prompt, or its text is not one the compiled form
// takes on) is worked through the text, one combination after another.
void TextSearch(CalcRun& run) {
    Workspace& ws = run.Ws;
    // The clock is read as the single-precision seconds the note has always been worked from.
    float t0 = 0;
    for (double i = 1; i <= ws.Calc.ComboCount; ++i) {
        if (i == 2) t0 = static_cast<float>(run.Clock());
        NextCombination(ws);
        EvaluateCombination(run);
        if (ws.CancelWord == Cancel::Rec || ws.CancelWord == Cancel::All) break;
        if (i == 11) {
            float perEvaluation = (static_cast<float>(run.Clock()) - t0) / 10;
            std::string note = ComputeTimeNote(run, perEvaluation, ws.Calc.ComboCount);
            if (!note.empty()) run.SetCaption(run.Caption + note);
        }
    }
}

}  // namespace

void StandardCalc(CalcRun& run) {
    Workspace& ws = run.Ws;
    run.UserUi.ShowProgressBar(true);
    std::optional<FastRecord> plan;
    if (ws.FastCalcOn && run.Expansion.CircularRec == 0) plan = FastRecord::Build(ws);
    if (plan && !PlanReadsUsedVariables(ws, *plan)) plan.reset();
    if (plan)
        RunCalcBlocks(run, *plan, CalcThreadCount(ws));
    else
        TextSearch(run);
    run.Data.FlushAtEnd(run.Rec.ScanVar, ws.Calc.ComboCount);
    FinishRecord(run);
}

}  // namespace tolvane

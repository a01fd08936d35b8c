#pragma once
// A workspace with variables and Worksheet records for the calculation tests, a scripted Ui, the
// events written down and a clock that moves only when the test moves it.

#include <memory>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "calc/CalcRun.h"
#include "support/RecordingEvents.h"
#include "support/ScriptedUi.h"
#include "workspace/FormatValue.h"
#include "workspace/Workspace.h"

namespace tolvane::test {

struct CalcVar {
    std::string name;
    double min;
    double max;
    int samples = 2;
    std::string type = "Stat";
    double skew = 0.5;
    int scale = 0;
    double peaking = 2.8;
};

struct CalcRecordRow {
    std::string name;
    std::string formula;
    std::string status = "Incomplete";
    double minLimit = NoLowLimitValue;
    double maxLimit = NoHighLimitValue;
};

class CalcSetup {
  public:
    ScratchFolder programFolder;  // the notes files of records made by a calculation
    Workspace ws;
    ScriptedUi ui;
    RecordingEvents events;
    double now = 0;  // the fake clock, in seconds
    std::unique_ptr<CalcRun> run;

    CalcSetup(const std::vector<CalcVar>& vars, const std::vector<CalcRecordRow>& recs) {
        ws.DisplayPrecision = Precision5;
        ws.ProgramFolder = programFolder.path.string();
        ws.Prefs.StdCalcOn = 1;
        int v = 0;
        if (static_cast<int>(vars.size()) > ws.Var.Rows())
            ws.Var.Resize(static_cast<int>(vars.size()));
        for (const CalcVar& s : vars) {
            VariableRecord& var = ws.Var[++v];
            var.Name = s.name;
            var.Minimum = s.min;
            var.Maximum = s.max;
            var.Samples = s.samples;
            var.Type = s.type;
            var.Skew = s.skew;
            var.Scale = s.scale;
            var.Peaking = s.peaking;
        }
        int r = 0;
        if (static_cast<int>(recs.size()) > ws.Work.Rows())
            ws.Work.Resize(static_cast<int>(recs.size()));
        for (const CalcRecordRow& s : recs) {
            WorksheetRecord& rec = ws.Work[++r];
            rec.Name = s.name;
            rec.Formula = s.formula;
            rec.Status = s.status;
            rec.CalcState = s.status == "Incomplete" ? Calculated::No : Calculated::ByStandardCalc;
            rec.MinLimit = s.minLimit;
            rec.MaxLimit = s.maxLimit;
        }
        ws.Var.MaxCalc();
        ws.Work.MaxCalc();
        run = std::make_unique<CalcRun>(ws, ui, events);
        run->Clock = [this] { return now; };
    }

    std::string Format(double x) { return FormatNumber(x, ws.DisplayPrecision); }

    // caption is "Progress: text" for the progress window's, "<window>: text" for a caption
    // that follows the record.
    bool HasCaption(const std::string& caption) const {
        for (const std::string& c : ui.captions)
            if (c == caption) return true;
        for (const std::string& line : events.Lines("caption "))
            if (line == "caption " + caption) return true;
        return false;
    }
};

}  // namespace tolvane::test

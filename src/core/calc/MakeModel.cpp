/*
 * After the user confirms, calls VarClear and inserts at row 1 one Static variable named "mod"
 * plus the record's trimmed name. The variable takes the record's range and peaking, and a skew
 * from where the average sits in that range. The library is then marked unsaved and stamped.
 */
#include "calc/MakeModel.h"

#include "calc/CalcRun.h"
#include "workspace/DateStamps.h"
#include "workspace/RecordClipboard.h"
#include "workspace/RecordNames.h"

namespace tolvane {

int MakeModel(Workspace& ws, Ui& ui, int r) {
    if (r < 1 || r > ws.Work.Rows()) return 0;
    const WorksheetRecord rec = ws.Work[r];
    Answer a = ui.Message(
        "WORKSHEET",
        "A model of " + rec.Name + " will be generated and saved to the Variables Library.",
        Buttons::OKCancel, Icon::None);
    if (a == Answer::Cancel) return 0;

    std::string name = "mod" + std::string(TrimmedName(rec.Name));
    VarClear(ws);
    ws.Clipboard.NewVarName = name;
    VarInsert(ws, 1);

    VariableRecord& v = ws.Var[1];
    v.Name = name;
    v.Description =
        "Model of " + rec.Description + " from Worksheet " + ws.Work.FileName + " " + ws.Work.Stamp;
    v.Minimum = rec.Minimum;
    v.Maximum = rec.Maximum;
    v.Peaking = rec.ResultPeaking;
    double range = rec.Maximum - rec.Minimum;
    // A constant result has no shape to keep; it sits in the middle as a fresh variable does.
    v.Skew = range != 0 ? (rec.Average - rec.Minimum) / range : 0.5;
    v.Type = "Stat";
    v.Scale = 0;
    v.Samples = 2;
    ws.Var.Saved = 0;
    ws.Var.Stamp = GeneralDate(Now());
    ws.VarMaxCalc();
    return 1;
}

}  // namespace tolvane

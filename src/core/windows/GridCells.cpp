/*
 * Turns one cell of a record grid into its text and background, and stores an edited cell's text
 * back into the record. Both directions look up the table first, then use a switch on the column
 * that fits that record type, so CellText and StoreCell mirror each other column by column. The
 * row is used directly as the index into ws.Work, ws.Var or ws.Eq, and nothing here checks its
 * bounds. ColumnFitsRow and FittedRowHeight let the caller grow a row until its text fits.
 */
#include "windows/GridCells.h"

#include <cmath>

#include "windows/GridView.h"
#include "workspace/FormatValue.h"
#include "workspace/NumberText.h"

namespace tolvane {
namespace {

// NumberText turns the value into text first, and FormatValue then applies the workspace's
// DisplayPrecision to that text.
std::string Shown(Workspace& ws, double x) {
    return FormatValue(NumberText(x), ws.DisplayPrecision);
}

// The comparison is exact, so only a field that holds the marker itself shows as an empty cell.
// For example, a MinLimit equal to ws.NoLowLimit shows "", and every other value shows its number.
std::string ShownUnless(Workspace& ws, double x, double marker) {
    return x == marker ? std::string() : Shown(ws, x);
}

// Columns 1 to 17 follow the Worksheet's field order. Column 13 shows CalcState as its integer
// value, and any other column gives empty text.
std::string WorkText(Workspace& ws, const WorksheetRecord& w, int col) {
    switch (col) {
        case 1:
            return w.Status;
        case 2:
            return w.Name;
        case 3:
            return w.Description;
        case 4:
            return w.Formula;
        case 5:
            return ShownUnless(ws, w.MinLimit, ws.NoLowLimit);
        case 6:
            return Shown(ws, w.Minimum);
        case 7:
            return Shown(ws, w.Average);
        case 8:
            return Shown(ws, w.Maximum);
        case 9:
            return ShownUnless(ws, w.MaxLimit, ws.NoHighLimit);
        case 10:
            return Shown(ws, w.OutsideProb);
        case 11:
            return Shown(ws, w.Estimate);
        case 12:
            return Shown(ws, w.ResultPeaking);
        case 13:
            return NumberText(static_cast<int>(w.CalcState));
        case 14:
            return Shown(ws, w.Typical);
        case 15:
            return w.ResultsText;
        case 16:
            return w.SensitivityText;
        case 17:
            return w.GraphText;
        default:
            return {};
    }
}

// Scales 0 and 1 get their words. Any other stored value shows as its number, so a scale of 2
// shows "2".
std::string ScaleWord(int scale) {
    if (scale == 0) return "LIN";
    if (scale == 1) return "LOG";
    return NumberText(scale);
}

// Minimum and Maximum both use ws.NoLowLimit as their empty marker, and StoreVar stores that same
// marker for an empty cell, so an empty cell still reads as empty after a round trip.
std::string VarText(Workspace& ws, const VariableRecord& v, int col) {
    switch (col) {
        case 1:
            return v.Name;
        case 2:
            return v.Description;
        case 3:
            return ShownUnless(ws, v.Minimum, ws.NoLowLimit);
        case 4:
            return ShownUnless(ws, v.Maximum, ws.NoLowLimit);
        case 5:
            return ScaleWord(v.Scale);
        case 6:
            return NumberText(v.Samples);
        case 7:
            return Shown(ws, v.Peaking);
        case 8:
            return Shown(ws, v.Skew);
        case 9:
            return v.Type;
        default:
            return {};
    }
}

std::string EqText(const EquationRecord& e, int col) {
    switch (col) {
        case 1:
            return e.Name;
        case 2:
            return e.Description;
        case 3:
            return e.Formula;
        default:
            return {};
    }
}

// Empty text stores the marker, so CellText shows the cell as empty again. Any other text stores
// whatever NumberValue reads from it.
double OrMarker(std::string_view text, double marker) {
    return text.empty() ? marker : NumberValue(text);
}

// A leading number too large for a double stores 0, as any text without a number does.
double FiniteValue(std::string_view text) {
    double v = NumberValue(text);
    return std::isfinite(v) ? v : 0;
}

// Values outside the range of int store 0, which keeps the cast from going out of range. Inside
// the range the cast drops the fraction, so 7.9 becomes 7 and -7.9 becomes -7.
int WholeValue(std::string_view text) {
    double v = FiniteValue(text);
    if (v > 2147483647.0 || v < -2147483648.0) return 0;
    return static_cast<int>(v);
}

// The limit columns store their marker for empty text. The other numeric columns store 0 when the
// text holds no number. The text columns store the text exactly as it was typed.
void StoreWork(Workspace& ws, WorksheetRecord& w, int col, std::string_view t) {
    std::string s(t);
    switch (col) {
        case 1:
            w.Status = s;
            break;
        case 2:
            w.Name = s;
            break;
        case 3:
            w.Description = s;
            break;
        case 4:
            w.Formula = s;
            break;
        case 5:
            w.MinLimit = OrMarker(t, ws.NoLowLimit);
            break;
        case 6:
            w.Minimum = FiniteValue(t);
            break;
        case 7:
            w.Average = FiniteValue(t);
            break;
        case 8:
            w.Maximum = FiniteValue(t);
            break;
        case 9:
            w.MaxLimit = OrMarker(t, ws.NoHighLimit);
            break;
        case 10:
            w.OutsideProb = FiniteValue(t);
            break;
        case 11:
            w.Estimate = FiniteValue(t);
            break;
        case 12:
            w.ResultPeaking = FiniteValue(t);
            break;
        case 13:
            w.CalcState = static_cast<Calculated>(WholeValue(t));
            break;
        case 14:
            w.Typical = FiniteValue(t);
            break;
        case 15:
            w.ResultsText = s;
            break;
        case 16:
            w.SensitivityText = s;
            break;
        case 17:
            w.GraphText = s;
            break;
        default:
            break;
    }
}

void StoreVar(Workspace& ws, VariableRecord& v, int col, std::string_view t) {
    switch (col) {
        case 1:
            v.Name = std::string(t);
            break;
        case 2:
            v.Description = std::string(t);
            break;
        case 3:
            v.Minimum = OrMarker(t, ws.NoLowLimit);
            break;
        case 4:
            v.Maximum = OrMarker(t, ws.NoLowLimit);
            break;
        case 5:
            // The match is case-sensitive, and any other text leaves Scale unchanged, so "log" or
            // "Log" keeps the old scale.
            if (t == "LOG") v.Scale = 1;
            if (t == "LIN") v.Scale = 0;
            break;
        case 6:
            v.Samples = WholeValue(t);
            break;
        case 7:
            v.Peaking = FiniteValue(t);
            break;
        case 8:
            v.Skew = FiniteValue(t);
            break;
        case 9:
            v.Type = std::string(t);
            break;
        default:
            break;
    }
}

// Columns outside 1 to 3 store nothing.
void StoreEq(EquationRecord& e, int col, std::string_view t) {
    if (col == 1) e.Name = std::string(t);
    if (col == 2) e.Description = std::string(t);
    if (col == 3) e.Formula = std::string(t);
}

}  // namespace

// Column 0 gives the row number for all three tables. The return after the switch is reached only
// by a Table value outside the enumeration.
std::string CellText(Workspace& ws, Table table, int row, int col) {
    if (col == 0) return NumberText(row);
    switch (table) {
        case Table::Work:
            return WorkText(ws, ws.Work[row], col);
        case Table::Var:
            return VarText(ws, ws.Var[row], col);
        case Table::Eq:
            return EqText(ws.Eq[row], col);
    }
    return {};
}

// Only Worksheet cells get colours other than white. Column 1 takes the background for its status
// text, and columns 6 to 8 (Minimum, Average, Maximum) take the colour of the calculated columns.
Rgb CellColour(Workspace& ws, Table table, int row, int col) {
    if (table != Table::Work) return CellWhite;
    if (col == 1) return StatusColoursFor(ws.Work[row].Status).CellBackground;
    if (col >= 6 && col <= 8) return ResultCells;
    return CellWhite;
}

void StoreCell(Workspace& ws, Table table, int row, int col, std::string_view text) {
    switch (table) {
        case Table::Work:
            StoreWork(ws, ws.Work[row], col, text);
            break;
        case Table::Var:
            StoreVar(ws, ws.Var[row], col, text);
            break;
        case Table::Eq:
            StoreEq(ws.Eq[row], col, text);
            break;
    }
}

// Worksheet columns past 9 and Equations columns past 3 have zero width in GridKind, so their text
// must not make a row taller. Every Variables column counts.
bool ColumnFitsRow(const GridKind& kind, int col) {
    if (kind.Of == Table::Work) return col <= 9;
    if (kind.Of == Table::Eq) return col <= 3;
    return true;
}

int FittedRowHeight(size_t chars, int height, int columnWidth, int fitFactor) {
    // A zero or negative width could never hold the text and would loop for ever, so the height
    // comes back unchanged.
    if (columnWidth <= 0) return height;
    // The need is worked out in double, so chars times fitFactor cannot overflow. For example, 100
    // characters at fitFactor 120 need 12000. In a column 30 twips wide, 240×30 = 7200 is too
    // small, so the row grows to 480, since 480×30 = 14400.
    const double need = static_cast<double>(chars) * fitFactor;
    while (need > static_cast<double>(height) * columnWidth) height += HeaderRowHeight;
    return height;
}

}  // namespace tolvane

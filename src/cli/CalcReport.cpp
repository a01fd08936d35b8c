/*
 * Formats calculated Worksheet records for the calc command. ReportedRecords picks the rows that
 * have both a name and a formula, and both printers walk those rows in order. PrintTable writes
 * fixed-width text columns. PrintJson writes one object per record, passing every value through
 * JsonString or JsonNumber so the output stays valid JSON. A limit at or beyond the Workspace's
 * NoLowLimit or NoHighLimit marker prints as a blank in the table and as null in JSON.
 */
#include "CalcReport.h"

#include <cmath>
#include <cstdio>
#include <ostream>

#include "workspace/FormatValue.h"
#include "workspace/RecordNames.h"

namespace tolvane::cli {

namespace {

// Pads to width and then adds one space. Longer text is not cut and pushes the later columns
// right. For example, "Status" padded to 12 becomes 6 characters plus 6 spaces plus 1 space, 13 in
// all.
std::string Padded(std::string text, size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text + " ";
}

// When the limit is absent this returns an empty string, which Padded turns into a blank column.
std::string LimitText(Workspace& ws, double limit, bool present) {
    return present ? FormatNumber(limit, ws.DisplayPrecision) : std::string();
}

}  // namespace

// Rows run from 1 to Count. A row missing either its name or its formula is skipped, so unused
// rows never reach either printer.
std::vector<int> ReportedRecords(const Workspace& ws) {
    std::vector<int> rows;
    for (int r = 1; r <= ws.Work.Count(); ++r)
        if (!ws.Work[r].Name.empty() && !ws.Work[r].Formula.empty()) rows.push_back(r);
    return rows;
}

void PrintTable(Workspace& ws, std::ostream& out) {
    const size_t w = 13;
    out << Padded("Status", 12) << Padded("Name", 20) << Padded("Minimum", w)
        << Padded("Average", w) << Padded("Maximum", w) << Padded("Min limit", w)
        << Padded("Max limit", w) << "Outside %\n";
    const double precision = ws.DisplayPrecision;
    for (int r : ReportedRecords(ws)) {
        const WorksheetRecord& rec = ws.Work[r];
        out << Padded(rec.Status, 12) << Padded(std::string(TrimmedName(rec.Name)), 20)
            << Padded(FormatNumber(rec.Minimum, precision), w)
            << Padded(FormatNumber(rec.Average, precision), w)
            << Padded(FormatNumber(rec.Maximum, precision), w)
            << Padded(LimitText(ws, rec.MinLimit, rec.MinLimit > ws.NoLowLimit), w)
            << Padded(LimitText(ws, rec.MaxLimit, rec.MaxLimit < ws.NoHighLimit), w)
            << FormatNumber(100 * rec.OutsideProb, precision) << '\n';
    }
}

std::string JsonString(const std::string& text) {
    std::string s = "\"";
    for (unsigned char c : text) {
        switch (c) {
            case '"':
                s += "\\\"";
                break;
            case '\\':
                s += "\\\\";
                break;
            case '\n':
                s += "\\n";
                break;
            case '\r':
                s += "\\r";
                break;
            case '\t':
                s += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    s += buf;
                } else {
                    s += static_cast<char>(c);
                }
        }
    }
    return s + "\"";
}

// JSON has no NaN or infinity, so these become null. %.17g writes enough digits to read the same
// double back.
std::string JsonNumber(double x) {
    if (!std::isfinite(x)) return "null";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.17g", x);
    return buf;
}

namespace {

void PrintSensitivities(const std::vector<SensitivityRow>& rows, std::ostream& out) {
    out << "[";
    for (size_t i = 0; i < rows.size(); ++i) {
        const SensitivityRow& row = rows[i];
        // Each row's optimum is either a number or the string "Not Applicable", so readers must
        // accept both types.
        out << (i ? ", " : "") << "{\"variable\": " << JsonString(row.Name)
            << ", \"percent\": " << JsonNumber(row.Percent) << ", \"optimum\": "
            << (row.OptimumApplies ? JsonNumber(row.Optimum) : JsonString("Not Applicable")) << "}";
    }
    out << "]";
}

}  // namespace

void PrintJson(Workspace& ws, const SensitivitiesByName& sensitivities, std::ostream& out) {
    out << "{\"records\": [";
    bool first = true;
    for (int r : ReportedRecords(ws)) {
        const WorksheetRecord& rec = ws.Work[r];
        std::string name(TrimmedName(rec.Name));
        // Only the first record is preceded by a bare newline and every later one by a comma and
        // newline, so the array has no trailing comma.
        out << (first ? "\n" : ",\n") << "  {\"name\": " << JsonString(name)
            << ", \"status\": " << JsonString(rec.Status)
            << ", \"minimum\": " << JsonNumber(rec.Minimum)
            << ", \"average\": " << JsonNumber(rec.Average)
            << ", \"maximum\": " << JsonNumber(rec.Maximum)
            << ", \"typical\": " << JsonNumber(rec.Typical)
            << ", \"outside_prob\": " << JsonNumber(rec.OutsideProb)
            << ", \"result_peaking\": " << JsonNumber(rec.ResultPeaking) << ", \"min_limit\": "
            << (rec.MinLimit > ws.NoLowLimit ? JsonNumber(rec.MinLimit) : "null")
            << ", \"max_limit\": "
            << (rec.MaxLimit < ws.NoHighLimit ? JsonNumber(rec.MaxLimit) : "null")
            << ", \"results_text\": " << JsonString(rec.ResultsText) << ", \"sensitivities\": ";
        // Only a calculation of this run has them in full precision; the stored text is rounded.
        auto found = sensitivities.find(name);
        // A record that was not calculated in this run, or whose name is absent from the map, gets
        // null sensitivities.
        if (found != sensitivities.end())
            PrintSensitivities(found->second, out);
        else
            out << "null";
        out << "}";
        first = false;
    }
    out << "\n]}\n";
}

}  // namespace tolvane::cli

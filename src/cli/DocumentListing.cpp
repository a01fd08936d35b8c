/*
 * Lists a loaded document for the show command in one of two shapes: tab-separated text tables or
 * one JSON object. Both entry points choose the tables by the document kind and count the used
 * records of each with UsedRecords. They pass that count to a per-table printer that walks records
 * 1 to count. Limits go through Limit, so sentinel values print as an empty cell or as null, and
 * notes come from doc.notes by the same record number. The JSON printers build each record with a
 * JsonObject, whose destructor closes it.
 */
#include "DocumentListing.h"

#include <optional>
#include <ostream>

#include "JsonObject.h"
#include "workspace/NumberText.h"

namespace tolvane::cli {

namespace {

// A limit or a variable bound that stands for "none" or "not entered".
std::optional<double> Limit(double x) {
    // Values at or past either sentinel mean no limit; the callers print them as an empty cell in
    // text and as null in JSON.
    if (x <= NoLowLimitValue || x >= NoHighLimitValue) return std::nullopt;
    return x;
}

// An absent value leaves the cell empty, so the columns still line up by their tab count.
std::string Cell(std::optional<double> x) {
    return x ? NumberText(*x) : std::string();
}

// A tab or a line end inside a text would break the table's columns and lines.
std::string Cell(std::string text) {
    // Replacing these characters rather than removing them keeps the text's length and its word
    // breaks.
    for (char& c : text)
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    return text;
}

// Example: 1 gives "1 record"; 0 and 2 give "0 records" and "2 records".
std::string Counted(int n, std::string_view one, std::string_view many) {
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

std::string_view Note(const DocumentListing& doc, int n) {
    // A record past the end of notes has no note; the cast also sends a negative n past the end.
    return static_cast<size_t>(n) < doc.notes.size() ? doc.notes[n] : std::string_view();
}

// Each note that holds text, its lines indented under the record's number and name.
template <class Table>
void PrintNotes(const DocumentListing& doc, const Table& table, int count, std::string_view heading,
                std::ostream& out) {
    bool any = false;
    for (int n = 1; n <= count; ++n) {
        std::string_view note = Note(doc, n);
        // A note of only blanks and line ends counts as none, so it prints neither the heading nor
        // the record.
        if (note.find_first_not_of("\r\n \t") == std::string_view::npos) continue;
        // The heading comes once, before the first note that prints; with no notes the whole
        // section is left out.
        if (!any) out << '\n' << heading << '\n';
        any = true;
        out << n << ' ' << Cell(table[n].Name) << '\n';
        while (!note.empty()) {
            // Each line ends at a CR, an LF or a CRLF pair; for "a\r\nb" this prints "  a" then "
            // b", with the pair removed as one line end.
            size_t end = note.find_first_of("\r\n");
            out << "  " << note.substr(0, end) << '\n';
            if (end == std::string_view::npos) break;
            // A trailing line end leaves note empty, which ends the loop without printing an extra
            // blank line.
            note.remove_prefix(end + (note.substr(end, 2) == "\r\n" ? 2 : 1));
        }
    }
}

void PrintWorksheetText(const DocumentListing& doc, int records, std::ostream& out) {
    const auto& work = doc.ws.Work;
    out << "Worksheet " << work.FileName << ": " << Counted(records, "record", "records") << '\n';
    // The header's nine columns match the nine fields written for each record below.
    out << "No.\tStatus\tName\tFormula\tMin Limit\tMax Limit\tMinimum\tAverage\tMaximum\n";
    for (int n = 1; n <= records; ++n) {
        const WorksheetRecord& r = work[n];
        out << n << '\t' << Cell(r.Status) << '\t' << Cell(r.Name) << '\t' << Cell(r.Formula)
            << '\t' << Cell(Limit(r.MinLimit)) << '\t' << Cell(Limit(r.MaxLimit)) << '\t'
            << NumberText(r.Minimum) << '\t' << NumberText(r.Average) << '\t'
            << NumberText(r.Maximum) << '\n';
    }
}

void PrintVariablesText(const Workspace& ws, int variables, std::ostream& out) {
    out << "Variables Library " << ws.Var.FileName << ": "
        << Counted(variables, "variable", "variables") << '\n';
    out << "Name\tDescription\tMinimum\tMaximum\tScale\tSamples\tPeaking\tSkew\tType\n";
    for (int n = 1; n <= variables; ++n) {
        const VariableRecord& v = ws.Var[n];
        // Scale is a flag that prints LOG when set and LIN when clear; variables have no number
        // column.
        out << Cell(v.Name) << '\t' << Cell(v.Description) << '\t' << Cell(Limit(v.Minimum)) << '\t'
            << Cell(Limit(v.Maximum)) << '\t' << (v.Scale ? "LOG" : "LIN") << '\t' << v.Samples
            << '\t' << NumberText(v.Peaking) << '\t' << NumberText(v.Skew) << '\t' << Cell(v.Type)
            << '\n';
    }
}

void PrintEquationsText(const Workspace& ws, int equations, std::ostream& out) {
    out << "Equations Library " << ws.Eq.FileName << ": "
        << Counted(equations, "equation", "equations") << '\n';
    out << "No.\tName\tDescription\tFormula\n";
    for (int n = 1; n <= equations; ++n) {
        const EquationRecord& e = ws.Eq[n];
        out << n << '\t' << Cell(e.Name) << '\t' << Cell(e.Description) << '\t' << Cell(e.Formula)
            << '\n';
    }
}

void PrintRecordsJson(const DocumentListing& doc, int records, std::ostream& out) {
    out << "\"records\":[";
    for (int n = 1; n <= records; ++n) {
        const WorksheetRecord& r = doc.ws.Work[n];
        // The comma goes before each object after the first; the previous JsonObject has already
        // written its closing brace at the end of its loop pass.
        if (n > 1) out << ',';
        JsonObject o(out);
        // Records also carry description, typical, outside probability and note here, which the
        // text table leaves out.
        o.Number("number", n).Text("status", r.Status).Text("name", r.Name);
        o.Text("description", r.Description).Text("formula", r.Formula);
        o.Number("min_limit", Limit(r.MinLimit)).Number("max_limit", Limit(r.MaxLimit));
        o.Number("minimum", r.Minimum).Number("average", r.Average);
        o.Number("maximum", r.Maximum).Number("typical", r.Typical);
        o.Number("outside_prob", r.OutsideProb).Text("note", Note(doc, n));
    }
    out << ']';
}

void PrintVariablesJson(const Workspace& ws, int variables, std::ostream& out) {
    out << "\"variables\":[";
    for (int n = 1; n <= variables; ++n) {
        const VariableRecord& v = ws.Var[n];
        if (n > 1) out << ',';
        JsonObject o(out);
        o.Text("name", v.Name).Text("description", v.Description);
        o.Number("minimum", Limit(v.Minimum)).Number("maximum", Limit(v.Maximum));
        o.Text("scale", v.Scale ? "LOG" : "LIN").Number("samples", v.Samples);
        o.Number("peaking", v.Peaking).Number("skew", v.Skew).Text("type", v.Type);
    }
    out << ']';
}

void PrintEquationsJson(const DocumentListing& doc, int equations, std::ostream& out) {
    out << "\"equations\":[";
    for (int n = 1; n <= equations; ++n) {
        const EquationRecord& e = doc.ws.Eq[n];
        if (n > 1) out << ',';
        JsonObject o(out);
        o.Number("number", n).Text("name", e.Name).Text("description", e.Description);
        o.Text("formula", e.Formula).Text("note", Note(doc, n));
    }
    out << ']';
}

// A load leaves the table counted; a document of one blank record has no records to list.
template <class Table>
int UsedRecords(const Table& table) {
    int count = table.Count();
    // A count of 1 with a blank first record lists 0 records; any other count is listed whole.
    return (count == 1 && table[1].IsBlank()) ? 0 : count;
}

}  // namespace

void PrintListingText(const DocumentListing& doc, std::ostream& out) {
    const Workspace& ws = doc.ws;
    // A Worksheet lists its Variables Library after a blank line, then the notes of the worksheet
    // records only; an unknown kind prints nothing.
    if (doc.kind == ".TV") {
        int records = UsedRecords(ws.Work);
        PrintWorksheetText(doc, records, out);
        out << '\n';
        PrintVariablesText(ws, UsedRecords(ws.Var), out);
        PrintNotes(doc, ws.Work, records, "Notes of the records", out);
    } else if (doc.kind == ".VAR") {
        PrintVariablesText(ws, UsedRecords(ws.Var), out);
    } else if (doc.kind == ".EQ") {
        int equations = UsedRecords(ws.Eq);
        PrintEquationsText(ws, equations, out);
        PrintNotes(doc, ws.Eq, equations, "Notes of the equations", out);
    }
}

void PrintListingJson(const DocumentListing& doc, std::ostream& out) {
    const Workspace& ws = doc.ws;
    // An unknown kind still prints "{}", so the output stays one JSON object; ".TV" joins its two
    // arrays with a comma.
    out << '{';
    if (doc.kind == ".TV") {
        PrintRecordsJson(doc, UsedRecords(ws.Work), out);
        out << ',';
        PrintVariablesJson(ws, UsedRecords(ws.Var), out);
    } else if (doc.kind == ".VAR") {
        PrintVariablesJson(ws, UsedRecords(ws.Var), out);
    } else if (doc.kind == ".EQ") {
        PrintEquationsJson(doc, UsedRecords(ws.Eq), out);
    }
    out << "}\n";
}

}  // namespace tolvane::cli

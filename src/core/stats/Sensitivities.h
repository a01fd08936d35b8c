#pragma once
// How strongly each variable moves a record's result, and for each variable the value that
// would bring the record's typical result to the middle of its limits. The findings are kept as
// text in the record's SensitivityText:
//   "@" ScanVar "@" VarCount, then per listed variable
//   "@" name "@" midAtMin "@" midAtMax "@" percent "@#" optimum "#", then a closing "@".

#include <string>
#include <vector>

namespace tolvane {

class Workspace;
struct SensitivityExtremes;

// Per variable record number: half the difference between the mid-range of the results with the
// variable at its highest sample and at its lowest. 0 for the scan variable, for variables the
// formula does not use or that do not vary, and for a variable not seen at both ends.
std::vector<double> RawSensitivities(const Workspace& ws, const SensitivityExtremes& extremes,
                                     int scanVar);

struct SensitivityRow {
    int Var = 0;  // variable record number
    std::string Name;
    double MidAtMin = 0;
    double MidAtMax = 0;
    double Percent = 0;  // signed; the magnitudes of all rows add up to 100
    bool OptimumApplies = false;
    double Optimum = 0;  // meaningful only when OptimumApplies
};

// The listed variables of record rec in text order (decreasing |sensitivity|, ties in record
// order) with their numbers in full precision.
std::vector<SensitivityRow> SensitivityRows(const Workspace& ws, int rec,
                                            const SensitivityExtremes& extremes,
                                            const std::vector<double>& raw, double sensTotal);

// The SensitivityText of the rows at the current display precision; empty without rows.
std::string SensitivityTextOf(Workspace& ws, int scanVar, const std::vector<SensitivityRow>& rows);

// Rebuilds record rec's SensitivityText; returns the rows it was made from.
std::vector<SensitivityRow> BuildSensitivityText(Workspace& ws, int rec,
                                                 const SensitivityExtremes& extremes,
                                                 const std::vector<double>& raw, double sensTotal,
                                                 int scanVar);

// After a limit changed: every numeric optimum reads "#Obsolete#" and every "#Not Applicable#"
// loses its two "#". A text that already says "Obsolete" is left alone.
void OptimumObsolete(std::string& sensitivityText);
void OptimumObsolete(Workspace& ws, int row);

}  // namespace tolvane

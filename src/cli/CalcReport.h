#pragma once
// What tolvane-cli calc prints: a table of the records, or a JSON object.

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "stats/Sensitivities.h"
#include "workspace/Workspace.h"

namespace tolvane::cli {

// The sensitivities a calculation of this run worked out, by record name, in full precision.
using SensitivitiesByName = std::map<std::string, std::vector<SensitivityRow>>;

// The records that are reported: every one with a name and a formula.
std::vector<int> ReportedRecords(const Workspace& ws);

void PrintTable(Workspace& ws, std::ostream& out);
void PrintJson(Workspace& ws, const SensitivitiesByName& sensitivities, std::ostream& out);

// A JSON string literal.
std::string JsonString(const std::string& text);
// A number in full precision; null for a value that JSON cannot hold.
std::string JsonNumber(double x);

}  // namespace tolvane::cli

#pragma once
// The two things every part of the program asks of a record's name.

#include <string_view>

namespace tolvane {

// A name (or a status, a formula) without the blanks typed before it: records keep what was
// typed, and are found, shown and written into file names without them.
std::string_view TrimmedName(std::string_view name);

// A worst-case record that a calculation made for its parent: its name ends in "_MIN" or "_MAX".
bool IsWorstCaseName(std::string_view name);

}  // namespace tolvane

/*
 * Trims leading spaces from record names and tells worst-case names by their suffix.
 */
#include "workspace/RecordNames.h"

namespace tolvane {

std::string_view TrimmedName(std::string_view name) {
    // Only spaces are skipped, so an all-space name gives an empty view.
    size_t i = name.find_first_not_of(' ');
    return i == std::string_view::npos ? std::string_view() : name.substr(i);
}

bool IsWorstCaseName(std::string_view name) {
    return name.ends_with("_MIN") || name.ends_with("_MAX");
}

}  // namespace tolvane

#pragma once
// Stamps read back from documents.

#include <string>
#include <string_view>

namespace tolvane {

// A stored stamp in the "General Date" form ("12/13/2026") or the Long Date form ("Sunday,
// December 13, 2026"), with or without a time after it, as a "General Date" date. A text that
// is neither is kept as it is.
std::string ToGeneralDate(std::string_view stamp);

}  // namespace tolvane

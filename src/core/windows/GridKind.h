#pragma once
// What the three record grids do differently in the shared editing cycle: their columns, the
// columns a click may open, the columns the Enter key walks through, and their names.

#include <span>
#include <string_view>

#include "port/WorkspaceEvents.h"

namespace tolvane {

struct GridKind {
    Table Of = Table::Work;
    std::string_view Code;                       // "Work", "Var" or "Eq"
    std::string_view Title;                      // message title and first word of the caption
    int Columns = 0;                             // column 0 shows the record number
    int FirstEditable = 1;                       // a click on a smaller column opens this one
    int LastEditable = 1;                        // a click on a larger column opens this one
    int LastEnterColumn = 1;                     // Enter here goes on to the next row
    int FirstColumnOfRow = 1;                    // where Enter starts on the next row
    std::span<const int> Widths;                 // twips, one per column
    std::span<const std::string_view> Headings;  // the visible columns

    static const GridKind& Worksheet();
    static const GridKind& Variables();
    static const GridKind& Equations();
};

// Row 0's height and the height every row starts from, in twips.
inline constexpr int HeaderRowHeight = 240;

}  // namespace tolvane

#pragma once
// The fields of a record as its grid cells show them, and a cell's text stored back into its
// field. Numbers are shown through FormatValue; the no-limit and not-entered markers show as
// empty cells, and an empty cell stores the marker again.

#include <string>
#include <string_view>

#include "stats/StatusColours.h"
#include "windows/GridKind.h"
#include "workspace/Workspace.h"

namespace tolvane {

// The text of one cell (column 0: the record number).
std::string CellText(Workspace& ws, Table table, int row, int col);

// The background of one cell: the status colour, the calculated columns' colour, or white.
Rgb CellColour(Workspace& ws, Table table, int row, int col);

// Stores a cell's text into its field. A numeric field takes the leading number of the text;
// the Variables Scale takes only "LIN" or "LOG".
void StoreCell(Workspace& ws, Table table, int row, int col, std::string_view text);

// Whether the column shows text whose length grows its row (the hidden columns do not).
bool ColumnFitsRow(const GridKind& kind, int col);

// A row grows by the header row's height until its height times the column's width holds the
// text at fitFactor twips squared per character; it never shrinks here.
int FittedRowHeight(size_t chars, int height, int columnWidth, int fitFactor);

}  // namespace tolvane

#pragma once
// What a record grid window shows, as its controller tells it: cell texts and colours, row
// heights, the cursor, the edit box floated over one cell, the caption, and the system
// clipboard for single cells. The desktop program implements it with a table widget and a line
// edit; the tests with a fake that remembers every call.
//
// Sizes are twips (15 twips per logical pixel); positions are grid rows and columns, row 0
// being the header row.

#include <string>
#include <string_view>

#include "stats/StatusColours.h"

namespace tolvane {

// Colours written &H..BBGGRR in the window designs are blue-green-red.
inline constexpr Rgb EditCyan{0, 255, 255};       // &HFFFF00
inline constexpr Rgb CellWhite{255, 255, 255};    // &HFFFFFF
inline constexpr Rgb ResultCells{255, 224, 192};  // &HC0E0FF, the calculated columns

struct EditBox {
    int Row = 0;
    int Col = 0;
    std::string Text;
    size_t Caret = 0;  // characters before the caret
    int Height = 0;    // twips
    bool operator==(const EditBox&) const = default;
};

class GridView {
  public:
    virtual ~GridView() = default;

    // The grid shows rows 0 (headings) to records.
    virtual void SetRowCount(int records) = 0;
    virtual void SetCell(int row, int col, std::string_view text) = 0;
    virtual void SetCellColour(int row, int col, Rgb background) = 0;
    virtual void SetRowHeight(int row, int twips) = 0;
    virtual void SetCursor(int row, int col) = 0;

    // The edit box over a cell, cyan, with the focus; shown again with new contents when it is
    // already open.
    virtual void ShowEditBox(const EditBox& box) = 0;
    virtual void SetEditBoxHeight(int twips) = 0;
    virtual void HideEditBox() = 0;
    virtual void FocusGrid() = 0;

    virtual void SetCaption(std::string_view text) = 0;

    virtual std::string ClipboardText() = 0;
    virtual void SetClipboardText(std::string_view text) = 0;
};

}  // namespace tolvane

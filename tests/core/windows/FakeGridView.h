/*
 * Implements GridView for tests by storing every call in public fields that tests read directly.
 * It keeps cell texts and colours keyed by row and column, row heights, the cursor, the open edit
 * box, the caption, and a string that plays the clipboard. Only the last value set for a cell is
 * kept, and a cell never set reads back as empty text or CellWhite. HideEditBox empties box, so a
 * box holding a value tells a test the editor is open.
 */
#pragma once
// A grid view for tests: it remembers what the controller last showed in every cell, the row
// heights, the cursor, the edit box and the caption, and plays the system clipboard.

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "windows/GridView.h"

namespace tolvane::test {

class FakeGridView : public GridView {
  public:
    int rowCount = 0;
    std::map<std::pair<int, int>, std::string> cells;
    std::map<std::pair<int, int>, Rgb> colours;
    std::map<int, int> heights;
    std::pair<int, int> cursor{0, 0};
    std::optional<EditBox> box;
    std::string caption;
    std::string clipboard;
    // Counts FocusGrid calls instead of keeping a flag, so a test can see how often the grid took
    // focus.
    int gridFocused = 0;

    std::string Cell(int row, int col) const {
        auto it = cells.find({row, col});
        return it == cells.end() ? std::string() : it->second;
    }
    Rgb Colour(int row, int col) const {
        auto it = colours.find({row, col});
        return it == colours.end() ? CellWhite : it->second;
    }

    void SetRowCount(int records) override { rowCount = records; }
    void SetCell(int row, int col, std::string_view text) override {
        cells[{row, col}] = std::string(text);
    }
    void SetCellColour(int row, int col, Rgb background) override {
        colours[{row, col}] = background;
    }
    void SetRowHeight(int row, int twips) override { heights[row] = twips; }
    void SetCursor(int row, int col) override { cursor = {row, col}; }
    void ShowEditBox(const EditBox& b) override { box = b; }
    void SetEditBoxHeight(int twips) override {
        // A height set while no box is shown is dropped rather than kept for the next box.
        if (box) box->Height = twips;
    }
    void HideEditBox() override { box.reset(); }
    void FocusGrid() override { ++gridFocused; }
    void SetCaption(std::string_view text) override { caption = std::string(text); }
    std::string ClipboardText() override { return clipboard; }
    void SetClipboardText(std::string_view text) override { clipboard = std::string(text); }
};

}  // namespace tolvane::test

#pragma once
// The Results window: the Min/Max Solutions text, the probability picture and the sensitivity
// panel of the record selected in the Worksheet.

namespace tolvane {

class Workspace;
class Ui;
class ResultsView;
struct ResultsContent;

class ResultsController {
  public:
    ResultsController(Workspace& ws, Ui& ui, ResultsView& view);

    // Shows record row (a row outside the table: nothing changes). While View > Results is
    // off the window is not refreshed.
    void Show(int row);
    int Row() const { return row_; }

    // View > Results: hides a shown window, or opens it for record row.
    void Toggle(int row);
    // Shows the window for record row, View > Results checked.
    void Open(int row);
    // The close box, while the Worksheet is open: View > Results is unchecked.
    void Closed();

  private:
    Workspace& ws_;
    Ui& ui_;
    ResultsView& view_;
    int row_ = 0;
};

// What the Results window shows for record row.
ResultsContent MakeResultsContent(Workspace& ws, Ui& ui, int row);

}  // namespace tolvane

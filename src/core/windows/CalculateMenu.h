#pragma once
// The Worksheet's Calculate menu: This Record and All Records run the calculation, the three
// methods are checked one at a time, Make Min/Max Equations is a toggle. The window reads the
// check marks back after every command.

#include "calc/CalcDriver.h"
#include "port/Ui.h"
#include "port/WorkspaceEvents.h"
#include "workspace/Workspace.h"

namespace tolvane {

enum class CalcMethod { Standard, Quick, Scan };

struct CalculateChecks {
    bool Standard = false;
    bool Quick = false;
    bool Scan = false;
    bool MakeMinMax = false;
    bool operator==(const CalculateChecks&) const = default;
};

class CalculateMenu {
  public:
    CalculateMenu(Workspace& ws, Ui& ui, WorkspaceEvents& events)
        : ws_(ws), ui_(ui), events_(events) {}

    CalculateChecks Checks() const;

    // "&Standard Calc", "&Quick-Calc", "Q-Calc/Sca&n": this method only.
    void Choose(CalcMethod method);
    // "&Make Min/Max Equations".
    void ToggleMakeMinMax();

    // "&This Record" and "&All Records" from the grid's current row (0: none). The caller has
    // closed the edit box first. Returns the number of records a calculation was started for.
    int Calculate(CalcScope scope, int currentRow);

    // Whether a calculation is running; the menu commands are refused meanwhile.
    bool Running() const { return running_; }

  private:
    Workspace& ws_;
    Ui& ui_;
    WorkspaceEvents& events_;
    bool running_ = false;
};

}  // namespace tolvane

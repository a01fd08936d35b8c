#pragma once
// A record's limit changed by the user, whichever way: typed, removed with F9 or moved with a
// limit adjuster. The result stays; the probability outside the limits and the status word are
// worked out again, the optimum values no longer hold, and the Worksheet has an unsaved change.

#include <string>

namespace tolvane {

class Workspace;

enum class LimitSide { Min, Max };

// The grid column that shows the limit.
int LimitColumn(LimitSide side);

// The limit an adjuster position stands for: its 0..100 cover the result's range from 10 %
// below its minimum to 10 % above its maximum.
double LimitFromScroll(int position, double minimum, double maximum);

// Sets the limit of record row (NoLowLimit/NoHighLimit remove it) and does what any limit change
// does; today is the date stamp the Worksheet takes.
void ChangeLimit(Workspace& ws, int row, LimitSide side, double value, const std::string& today);

}  // namespace tolvane

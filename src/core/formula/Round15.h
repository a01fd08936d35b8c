#pragma once
// Rounding a double to the value its 15-significant-digit text reads back as, without writing
// the text: Round15(x) == NumberValue(NumberText(x)) for every x.

namespace tolvane {

// The fast way when it is provably exact, the text round trip otherwise. Zero gives +0; a value
// whose 15-digit text is too large for a double gives an infinity, as reading the text does.
double Round15(double x);

// The text round trip itself: the reference the fast way is checked against.
double Round15ByText(double x);

// True when Round15 can answer x without the text round trip (for tests and measurements).
bool Round15IsFast(double x);

}  // namespace tolvane

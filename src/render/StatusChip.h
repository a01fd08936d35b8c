#pragma once
// How a status word is shown over the cyan picture: its status colour as the word's own
// background, with black or white letters, whichever reads better on it. Yellow, olive and green
// letters on cyan could hardly be read.

#include <QColor>

namespace tolvane::render {

struct StatusChip {
    QColor Background;  // invalid: no chip, the letters in the status colour
    QColor Text;
};

StatusChip StatusChipFor(const QColor& statusColour);

// The contrast ratio of two colours, 1 (none) to 21 (black on white), as the accessibility
// guidelines measure it.
double ContrastRatio(const QColor& a, const QColor& b);

}  // namespace tolvane::render

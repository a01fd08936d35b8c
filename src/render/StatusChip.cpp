/*
 * Chooses how a status word is drawn over the picture. Black letters get no chip; any other colour
 * becomes the chip, with black or white letters, whichever has the higher contrast ratio against
 * it.
 */
#include "render/StatusChip.h"

#include <algorithm>
#include <cmath>

namespace tolvane::render {

namespace {

double Linear(double channel) {
    return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& c) {
    return 0.2126 * Linear(c.redF()) + 0.7152 * Linear(c.greenF()) + 0.0722 * Linear(c.blueF());
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
    double la = Luminance(a), lb = Luminance(b);
    // Black against white gives (1 + 0.05) / (0 + 0.05) = 21; two identical colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

StatusChip StatusChipFor(const QColor& statusColour) {
    // Black letters ("Incomplete") read well on cyan as they are.
    if (statusColour == QColor(Qt::black)) return {QColor(), statusColour};
    QColor black(Qt::black), white(Qt::white);
    bool blackReads = ContrastRatio(statusColour, black) >= ContrastRatio(statusColour, white);
    return {statusColour, blackReads ? black : white};
}

}  // namespace tolvane::render

/*
 * Builds a logarithmic axis grid by walking multiples m of each power of ten, starting from the
 * power at or below lo, and mapping each multiple to an axis position.
 */
#include "windows/LogGrid.h"

#include <cmath>

namespace tolvane {

std::vector<GridLine> LogGrid(double lo, double hi, int p0, int p1) {
    std::vector<GridLine> lines;
    if (!(lo > 0) || !(hi > lo) || !std::isfinite(hi) || !(p0 < p1)) return lines;
    const double decades = std::log10(hi) - std::log10(lo);
    if (!(decades > 0)) return lines;
    const double perDecade = (p1 - p0) / decades;
    const double base = std::pow(10.0, std::floor(std::log10(lo)));
    const double offset = perDecade * std::log10(lo / base);
    const double u = decades < 0.1 ? 0.02 : 1;
    double m = 1 + u;
    int t = 0;
    int x = p0;
    for (int step = 0; step < GridStepLimit; ++step) {
        // With lo 1 and hi 100 over positions 0..200, each decade spans 100 positions. m 2 lands
        // at 30 and m 10 at 100, where a solid line follows the dotted one. The next decade's m 10
        // reaches 200 and ends the walk.
        const double at = perDecade * (t + std::log10(m)) + p0 - offset;
        if (at >= p1) break;
        x = static_cast<int>(std::lround(at));
        if (x >= p1) break;
        if (x >= p0) lines.push_back({x, GridLineKind::Minor});
        m += u;
        // m passes 10 a hair early or late after fifty steps of 0.02.
        if (m > 10 + u / 2) {
            if (x > p0) lines.push_back({x, GridLineKind::Decade});
            m = 1 + u;
            ++t;
        }
    }
    return lines;
}

}  // namespace tolvane

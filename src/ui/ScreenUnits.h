#pragma once
// Sizes and places are given in twips, 15 to a logical pixel; Qt's device-pixel ratio then
// takes care of screens with more pixels.

namespace tolvane::ui {

inline constexpr int TwipsPerPixel = 15;

// The logical pixels of a length in twips, rounded to the nearest.
constexpr int Pixels(double twips) {
    double p = twips / TwipsPerPixel;
    return static_cast<int>(p < 0 ? p - 0.5 : p + 0.5);
}

}  // namespace tolvane::ui

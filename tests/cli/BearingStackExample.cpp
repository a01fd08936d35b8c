// A bearing stack in a housing, held by a wave spring under the cover.

#include "ExampleWorksheets.h"

namespace tolvane::test {

// Builds the bearing-stack example in memory: ten variables and seven records that build on one
// another, with Gap and Force referring to each other.
ExampleWorksheet BearingStackExample() {
    ExampleWorksheet w;
    // base names the example's files; the calc tests add .TV to it.
    w.base = "BearingStack";
    // Each variable gives its name, its description, then its minimum and maximum. For example, D
    // at 30 +/-0.05 runs from 29.95 to 30.05.
    w.variables = {
        {"D", "Housing bore depth, 30 +/-0.05 (mm)", 29.95, 30.05, 3},
        {"Hs", "Cover spigot height, 1 +/-0.02 (mm)", 0.98, 1.02, 2},
        {"W1", "Bearing 1 width, 10 -0.12 (mm)", 9.88, 10, 2},
        {"Ws", "Spacer width, 8 +/-0.03 (mm)", 7.97, 8.03, 3},
        {"W2", "Bearing 2 width, 10 -0.12 (mm)", 9.88, 10, 2},
        {"Lf", "Wave spring free height (mm)", 1.6, 1.7, 2},
        {"Ks", "Wave spring rate (N/mm)", 80, 120, 3},
        {"Cs", "Axial compliance of bearings, spacer and cover (mm/N)", 5E-04, 1E-03, 2},
        {"Lsol", "Wave spring solid height (mm)", 0.55, 0.65, 2},
        {"Mu", "Bearing friction coefficient", 0.0015, 0.003, 2},
    };
    // Each record gives its name, description, formula and minimum and maximum limits, optionally
    // followed by a number and note lines. Gap's 1 and Force's 50 are the starting estimates its
    // note describes. Stack runs from 9.88+7.97+9.88 = 27.73 to 10+8.03+10 = 28.03, inside 27.7 to
    // 28.1. Room then runs from 29.95-1.02-28.03 = 0.90 to 30.05-0.98-27.73 = 1.34. Drag's largest
    // value, 0.003*91*20/2, is about 2.73, inside its limit of 3.
    w.records = {
        {"Stack",
         "Stacked width of the two bearings and the spacer (mm)",
         "W1+Ws+W2",
         27.7,
         28.1,
         0,
         {"# About this worksheet",
          "Two bearings and a spacer sit in a housing bore; a cover with a spigot closes it, and "
          "a wave spring between the cover and the outer bearing preloads the bearings. The "
          "questions are those of every tolerance stack: in the worst case, is there still "
          "enough preload, is there never too much, and does the spring never go solid?",
          "# How the records build on each other",
          "Stack adds the widths; Room is the space left for the spring; Shim is the fitter's "
          "rule, an IF; Gap and Force are the spring's working height and force, and they refer "
          "to each other; Travel and Drag follow from them.",
          "# What to look at",
          "Calculate > All Records. Every record reads OK. Open Gap to see how a circular "
          "reference is solved, and Shim for what the design would be without its rule. Each "
          "record's limits say what the design needs; the sensitivities in the Results window "
          "show which tolerance to tighten first (for Force: the spring rate Ks, then its free "
          "height Lf)."}},
        {"Room", "Space left for the wave spring before any load (mm)", "D-Hs-Stack", 0.85, 1.4},
        {"Shim",
         "Shim the fitter adds when the space exceeds 1.125 mm (mm)",
         "IF(Room>1.125,.2,0)",
         0,
         0.2,
         0,
         {"# An IF",
          "IF(Room>1.125,.2,0): the fitter measures the space and adds a 0.2 mm shim when it "
          "exceeds 1.125 mm, nothing otherwise. The shim takes the loosest stacks (up to 1.34 "
          "mm of space) back into the range of the tight ones.",
          "Try it: change the formula to 0 and calculate again. Without the shim the preload "
          "(Force) falls to 19 N, below its 30 N limit, and the spring's working height (Gap) "
          "passes its 1.3 mm limit: both read CAUTION."}},
        {"Gap",
         "Spring working height: the space, widened as the stack yields (mm)",
         "Room-Shim+Cs*Force",
         0.8,
         1.3,
         1,
         {"# A circular reference",
          "The spring's force compresses the bearings, the spacer and the cover (compliance Cs, "
          "0.5 to 1 um per newton); that widens the room the spring sits in, which lowers the "
          "force. Gap names Force and Force names Gap. The calculation notices the loop and, "
          "for every combination, solves Gap = Room - Shim + Cs*Ks*(Lf - Gap) by iteration, "
          "starting from the record's estimate (1 mm here, 50 N for Force) and then from the "
          "last solution.",
          "The effect is small but not negligible: the stack's give costs up to about a tenth "
          "of the preload (the factor 1 + Cs*Ks)."}},
        {"Force",
         "Bearing preload from the wave spring (N)",
         "Ks*(Lf-Gap)",
         30,
         120,
         50,
         {"# Preload",
          "The wave spring's force on the bearings: 34 to 91 N, within the 30 to 120 N the "
          "bearings want. Too little lets the balls skid; too much shortens the bearings' life "
          "and raises the drag torque (Drag)."}},
        {"Travel",
         "Travel left before the spring goes solid (mm)",
         "Gap-Lsol",
         0.2,
         0.9,
         0,
         {"# Solid height",
          "A wave spring pressed flat no longer springs, and a shock load then goes straight "
          "into the bearings. At least 0.28 mm is left."}},
        {"Drag",
         "Bearing drag torque from the preload, 20 mm mean diameter (N mm)",
         "Mu*Force*20/2",
         0,
         3,
         0,
         {}},
    };
    // The worksheet is returned by value.
    return w;
}

}  // namespace tolvane::test

#pragma once
// Where the parts of a record's distribution picture stand, in twips from the picture's top left
// corner (15 twips to a logical pixel). The bars stand side by side on one base line, centred
// under the record's name.

namespace tolvane {

struct TwipsRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    int Right() const { return Left + Width; }
    int Bottom() const { return Top + Height; }
    bool operator==(const TwipsRect&) const = default;
};

namespace picture {

inline constexpr int BarWidth = 300;
inline constexpr int FirstBarLeft = 1120;
inline constexpr int BaseLine = 1200;
inline constexpr int TallestBar = 1000;
inline constexpr int LowestBar = 15;  // an empty interval still shows as a sliver
inline constexpr int NameCentre = 4270;
inline constexpr int MarkerWidth = 30;
inline constexpr int MarkerTop = 120;
// From the left edge of bar 0 to the right edge of bar 20.
inline constexpr int Span = 21 * BarWidth;
inline constexpr int LastBarRight = FirstBarLeft + Span;
// Height of the whole picture: the bars, the Min/Max marks under them and the limit values.
inline constexpr int Height = 1700;
// Width that holds the bars with room for the limit captions on either side.
inline constexpr int BarsAreaWidth = LastBarRight + FirstBarLeft;

}  // namespace picture
}  // namespace tolvane

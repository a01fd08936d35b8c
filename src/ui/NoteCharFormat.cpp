/*
 * Converts one run's format between the core's RtfFormat and a QTextCharFormat, in both
 * directions. ToCharFormat draws the run in the font ShownFont picks. For an Asian or
 * right-to-left run with a script font, it also stores the Western font in user properties, along
 * with flags for whether the script family and size were set. FromCharFormat reads the drawn font
 * back; when it finds those properties, it restores the Western font and rebuilds the script font
 * with ScriptFontOf. ToFontFormat gives only the Western font, effects and colour, with no
 * baseline or script properties.
 */
#include "ui/NoteCharFormat.h"

namespace tolvane::ui {

namespace {

// Numbered from UserProperty + 1; the note document's own marks start at UserProperty + 20, so
// these must stay below that.
enum Property {
    ScriptProperty = QTextFormat::UserProperty + 1,
    WesternFamilyProperty,
    WesternSizeProperty,
    WesternBoldProperty,
    WesternItalicProperty,
    ScriptFontProperty,  // the run has a script font of its own
    ScriptFamilyProperty,
    ScriptSizeProperty,
};

struct Shown {
    std::string Family;
    double Size;
    bool Bold, Italic;
};

// What a run is drawn with: an Asian or right-to-left run with a font of its own shows in it.
Shown ShownFont(const RtfFormat& f) {
    Shown shown{f.Font, f.Size, f.Bold, f.Italic};
    // A Western run, or one without a script font, is drawn in its own Western attributes.
    if (f.Script == RtfScript::Western || !f.ScriptFont) return shown;
    const RtfScriptFont& s = *f.ScriptFont;
    // An empty family or a size of zero or less falls back to the Western value. For example,
    // Western Arial 12 with script font {"", 0, bold} is drawn as Arial 12 bold.
    if (!s.Font.empty()) shown.Family = s.Font;
    if (s.Size > 0) shown.Size = s.Size;
    // Bold and italic always come from the script font, even where family and size fall back.
    shown.Bold = s.Bold;
    shown.Italic = s.Italic;
    return shown;
}

QTextCharFormat ShownFormat(const RtfFormat& format) {
    const Shown shown = ShownFont(format);
    QTextCharFormat f;
    f.setFontFamilies(QStringList{QString::fromStdString(shown.Family)});
    f.setFontPointSize(shown.Size);
    f.setFontWeight(shown.Bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(shown.Italic);
    f.setFontUnderline(format.Underline);
    f.setFontStrikeOut(format.Strike);
    if (format.Color) {
        f.setForeground(QColor(format.Color->Red, format.Color->Green, format.Color->Blue));
    } else {
        // With no colour the foreground property is removed, so FromCharFormat's hasProperty check
        // leaves Color unset.
        f.clearForeground();
    }
    return f;
}

QTextCharFormat::VerticalAlignment ToQt(RtfBaseline baseline) {
    switch (baseline) {
        case RtfBaseline::Super:
            return QTextCharFormat::AlignSuperScript;
        case RtfBaseline::Sub:
            return QTextCharFormat::AlignSubScript;
        case RtfBaseline::Normal:
            break;
    }
    return QTextCharFormat::AlignNormal;
}

RtfBaseline FromQt(QTextCharFormat::VerticalAlignment alignment) {
    if (alignment == QTextCharFormat::AlignSuperScript) return RtfBaseline::Super;
    if (alignment == QTextCharFormat::AlignSubScript) return RtfBaseline::Sub;
    return RtfBaseline::Normal;
}

// The script font of a run the box shows: what it is drawn with, except what it only took
// from the Western font.
RtfScriptFont ScriptFontOf(const QTextCharFormat& f, const Shown& shown, const RtfFormat& western) {
    RtfScriptFont s;
    // Each flag is false when the property is absent, so a format the box made itself counts as
    // giving neither family nor size.
    const bool familyGiven = f.boolProperty(ScriptFamilyProperty);
    const bool sizeGiven = f.boolProperty(ScriptSizeProperty);
    // The family is kept when it was given or when it differs from the Western one. Western
    // "Arial" with an empty script family goes out drawn in Arial and comes back with Font still
    // empty; if the user switched the run to "MS Mincho", that is recorded.
    if (familyGiven || shown.Family != western.Font) s.Font = shown.Family;
    if (sizeGiven || shown.Size != western.Size) s.Size = shown.Size;
    s.Bold = shown.Bold;
    s.Italic = shown.Italic;
    return s;
}

}  // namespace

QTextCharFormat ToFontFormat(const RtfFormat& format) {
    RtfFormat western = format;
    // Without a script font, ShownFont returns the Western attributes.
    western.ScriptFont.reset();
    return ShownFormat(western);
}

QTextCharFormat ToCharFormat(const RtfFormat& format) {
    QTextCharFormat f = ShownFormat(format);
    f.setVerticalAlignment(ToQt(format.Baseline));
    // Western runs carry no script properties at all.
    if (format.Script == RtfScript::Western) return f;
    f.setProperty(ScriptProperty, static_cast<int>(format.Script));
    if (!format.ScriptFont) return f;
    // The drawn font is the script's, so the Western one survives only in these properties.
    f.setProperty(WesternFamilyProperty, QString::fromStdString(format.Font));
    f.setProperty(WesternSizeProperty, format.Size);
    f.setProperty(WesternBoldProperty, format.Bold);
    f.setProperty(WesternItalicProperty, format.Italic);
    f.setProperty(ScriptFontProperty, true);
    // These flags let ScriptFontOf tell a value the run set itself from one it only inherited from
    // the Western font.
    f.setProperty(ScriptFamilyProperty, !format.ScriptFont->Font.empty());
    f.setProperty(ScriptSizeProperty, format.ScriptFont->Size > 0);
    return f;
}

RtfFormat FromCharFormat(const QTextCharFormat& f, const QFont& defaultFont) {
    RtfFormat format;
    QStringList families = f.fontFamilies().toStringList();
    Shown shown;
    // A format with no family takes the default font's family.
    shown.Family = (families.isEmpty() ? defaultFont.family() : families.first()).toStdString();
    shown.Size =
        f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : defaultFont.pointSizeF();
    // A weight of DemiBold or heavier reads as bold; Medium and lighter do not.
    shown.Bold = f.fontWeight() >= QFont::DemiBold;
    shown.Italic = f.fontItalic();
    format.Font = shown.Family;
    format.Size = shown.Size;
    format.Bold = shown.Bold;
    format.Italic = shown.Italic;
    format.Underline = f.fontUnderline();
    format.Strike = f.fontStrikeOut();
    // A foreground with no brush style counts as no colour.
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush) {
        QColor c = f.foreground().color();
        format.Color = RtfColor{c.red(), c.green(), c.blue()};
    }
    format.Baseline = FromQt(f.verticalAlignment());
    const int script = f.intProperty(ScriptProperty);
    // Only Asian and RightToLeft are accepted. Any other stored number, including 0 for a missing
    // property, leaves Script at RtfFormat's default.
    if (script == static_cast<int>(RtfScript::Asian) ||
        script == static_cast<int>(RtfScript::RightToLeft))
        format.Script = static_cast<RtfScript>(script);
    // Without the script-font flag, the drawn font already is the run's Western font.
    if (format.Script == RtfScript::Western || !f.boolProperty(ScriptFontProperty)) return format;
    format.Font = f.stringProperty(WesternFamilyProperty).toStdString();
    format.Size = f.doubleProperty(WesternSizeProperty);
    format.Bold = f.boolProperty(WesternBoldProperty);
    format.Italic = f.boolProperty(WesternItalicProperty);
    RtfScriptFont s = ScriptFontOf(f, shown, format);
    // A script font with no distinct attribute stays unset rather than being stored empty.
    if (s != RtfScriptFont{}) format.ScriptFont = s;
    return format;
}

}  // namespace tolvane::ui

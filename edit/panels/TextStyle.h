#pragma once

#include <QColor>
#include <QFont>

#include <string>

// The text look both style dialogs edit, held apart from the record it lives in: the subtitle style and
// the watermark's text block name these fields alike, so one dialog serves both through read and write.
struct TextStyle
{
    std::string font;
    int size = 0;
    int bold = 0;
    int italic = 0;
    int underline = 0;
    int strikeout = 0;
    int color = 0;
    int shadowColor = 0;
    int outlineColor = 0;
    double shadowOffset = 0;
    double outlineSize = 0;
    double spacingH = 0;
    double spacingV = 0;

    template <class Record>
    static TextStyle from(const Record& r)
    {
        TextStyle s;
        s.font = r.font;
        s.size = r.size;
        s.bold = r.bold;
        s.italic = r.italic;
        s.underline = r.underline;
        s.strikeout = r.strikeout;
        s.color = r.color;
        s.shadowColor = r.shadowColor;
        s.outlineColor = r.outlineColor;
        s.shadowOffset = r.shadowOffset;
        s.outlineSize = r.outlineSize;
        s.spacingH = r.spacingH;
        s.spacingV = r.spacingV;
        return s;
    }
    // Only the style's fields of the record change.
    template <class Record>
    void to(Record& r) const
    {
        r.font = font;
        r.size = size;
        r.bold = bold;
        r.italic = italic;
        r.underline = underline;
        r.strikeout = strikeout;
        r.color = color;
        r.shadowColor = shadowColor;
        r.outlineColor = outlineColor;
        r.shadowOffset = shadowOffset;
        r.outlineSize = outlineSize;
        r.spacingH = spacingH;
        r.spacingV = spacingV;
    }

    // "Reset": colours, offset, outline and spacing back, the font to the default family; the size and the
    // bold, italic, underline and strike-out flags stay. The spacing goes to 0.05, not the records' 0.
    void resetLook();

    // The font the picker starts from, and what a picked font sets.
    QFont seedFont() const;
    void takeFont(const QFont& font);

    // ARGB with alpha in the top byte.
    static int argb(const QColor& colour);
    static QColor colour(int argb);
};

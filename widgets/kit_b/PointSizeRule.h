#pragma once

#include <QObject>

class QFont;

// Our windows were drawn where a point is a pixel (72 per inch). Qt here draws a point as 1.33 px
// (96 per inch), so a text sized in points would come out a third larger than the pixel-sized texts
// beside it. The rule: a size in points is drawn with that many pixels.
//
// Every program that links the kit has the rule in force from its application's construction on: a
// widget whose own font names a point size (forms set fonts that way) gets the same number of pixels
// instead. Fonts that never reach a widget (a painter's, a measurement's) take it through
// setPixelSizeForPoints.
class PointSizeRule : public QObject
{
    Q_OBJECT

public:
    // Sets the font's pixel size to the number of points: `points` drawn as that many pixels.
    static void setPixelSizeForPoints(QFont& font, qreal points);
    // A font sized in points is given the same number of pixels; other fonts are left as they are.
    // Returns whether it changed the font.
    static bool apply(QFont& font);

    // Idempotent; runs by itself when the application object is made.
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

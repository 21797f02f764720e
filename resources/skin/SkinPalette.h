#pragma once

#include <QColor>

// The colours of the application's skin: flat dark greys with light text; light push buttons carry the
// dark button text the application sets.
class SkinPalette
{
public:
    static QColor windowBorder();
    static QColor titleBand();
    static QColor body();
    static QColor bottomBand();
    static QColor separator();
    static QColor highlight();

    // Per state: 0 normal, 1 hover, 2 pressed, 3 disabled.
    static QColor buttonFace(int state);
    static QColor buttonBorder(int state);
    static QColor closeFace(int state);
    static QColor closeGlyph(int state);

    static QColor warning();
    static QColor success();
    static QColor error();
    static QColor help();
    static QColor glyphLight();
    static QColor glyphDark();

    // Controls: sunken fields (edits, combo boxes, spin boxes, boxes of check marks), the accent of
    // fills and marks, and the small arrow glyphs per state.
    static QColor fieldFace();
    static QColor fieldBorder();
    static QColor fieldFocus();
    static QColor accent();
    static QColor trackFace();
    static QColor arrowFace(int state);
    static QColor arrowGlyph(int state);
    static QColor thumbFace(int state);

    // Round title-bar buttons (close, minimise, maximise), their glyph and their disabled face; the
    // count badge.
    static QColor titleClose();
    static QColor titleMinimise();
    static QColor titleMaximise();
    static QColor titleGlyph();
    static QColor titleButtonDisabled();
    static QColor badge();
};

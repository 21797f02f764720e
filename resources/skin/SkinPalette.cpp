/*
 * Returns the skin's fixed colours by value. Functions that take a state hand four colours to
 * pick, which chooses one; the others give a single colour. Some colours are translucent, so their
 * look depends on what they are painted over.
 */
#include "SkinPalette.h"

namespace {

// The colours come in state order, 0 to 3. A state outside that range, such as -1 or 4, gets the
// normal colour.
QColor pick(
    int state, const QColor& normal, const QColor& hover, const QColor& pressed, const QColor& disabled)
{
    switch (state) {
    case 1:
        return hover;
    case 2:
        return pressed;
    case 3:
        return disabled;
    default:
        return normal;
    }
}

} // namespace

QColor SkinPalette::windowBorder()
{
    return QColor(22, 22, 22);
}
QColor SkinPalette::titleBand()
{
    return QColor(43, 43, 43);
}
QColor SkinPalette::body()
{
    // SkinChrome::fieldFace also uses this for a disabled field, which then stands out from the
    // window by its border alone.
    return QColor(58, 58, 58);
}
QColor SkinPalette::bottomBand()
{
    return QColor(50, 50, 50);
}
QColor SkinPalette::separator()
{
    return QColor(34, 34, 34);
}
QColor SkinPalette::highlight()
{
    // Alpha 18 is about 7 per cent white: over the title band's 43 it gives about 58.
    return QColor(255, 255, 255, 18);
}

QColor SkinPalette::buttonFace(int state)
{
    return pick(
        state, QColor(214, 214, 214), QColor(234, 234, 234), QColor(184, 184, 184), QColor(110, 110, 110));
}

QColor SkinPalette::buttonBorder(int state)
{
    return pick(
        state, QColor(160, 160, 160), QColor(190, 190, 190), QColor(132, 132, 132), QColor(88, 88, 88));
}

QColor SkinPalette::closeFace(int state)
{
    return pick(state, QColor(88, 88, 88), QColor(222, 86, 74), QColor(178, 62, 52), QColor(66, 66, 66));
}

QColor SkinPalette::closeGlyph(int state)
{
    return pick(
        state, QColor(200, 200, 200), QColor(255, 255, 255), QColor(240, 240, 240), QColor(100, 100, 100));
}

QColor SkinPalette::warning()
{
    return QColor(232, 163, 61);
}
QColor SkinPalette::success()
{
    return QColor(76, 175, 110);
}
QColor SkinPalette::error()
{
    return QColor(217, 83, 79);
}
QColor SkinPalette::help()
{
    return QColor(74, 144, 217);
}
QColor SkinPalette::glyphLight()
{
    return QColor(255, 255, 255);
}
QColor SkinPalette::glyphDark()
{
    return QColor(40, 40, 40);
}

QColor SkinPalette::fieldFace()
{
    return QColor(38, 38, 38);
}
QColor SkinPalette::fieldBorder()
{
    return QColor(22, 22, 22);
}
QColor SkinPalette::fieldFocus()
{
    // SkinChrome::fieldFace takes this as the border of the hover state.
    return QColor(88, 88, 88);
}
QColor SkinPalette::accent()
{
    // Shares the help blue, so a change there also recolours the slider fills, the progress fill
    // and the hovered header glyphs.
    return help();
}
QColor SkinPalette::trackFace()
{
    return QColor(30, 30, 30);
}

QColor SkinPalette::arrowFace(int state)
{
    // A faint pad in the normal state, none while disabled: every state reads differently.
    return pick(state, QColor(255, 255, 255, 10), QColor(255, 255, 255, 30), QColor(0, 0, 0, 60),
        QColor(255, 255, 255, 0));
}

QColor SkinPalette::arrowGlyph(int state)
{
    return pick(
        state, QColor(190, 190, 190), QColor(246, 246, 246), QColor(150, 150, 150), QColor(92, 92, 92));
}

QColor SkinPalette::thumbFace(int state)
{
    // Normal and disabled equal buttonFace; hover and pressed lie further apart, 246 and 176
    // against 234 and 184.
    return pick(
        state, QColor(214, 214, 214), QColor(246, 246, 246), QColor(176, 176, 176), QColor(110, 110, 110));
}

QColor SkinPalette::titleClose()
{
    return QColor(236, 95, 86);
}
QColor SkinPalette::titleMinimise()
{
    return QColor(244, 190, 79);
}
QColor SkinPalette::titleMaximise()
{
    return QColor(98, 197, 84);
}
QColor SkinPalette::titleGlyph()
{
    // Alpha 200 lets about a fifth of the face beneath show through.
    return QColor(60, 30, 25, 200);
}
QColor SkinPalette::titleButtonDisabled()
{
    // Also the face of the disabled play head in TimeLineSkin.
    return QColor(92, 92, 92);
}
QColor SkinPalette::badge()
{
    // TimeLineSkin uses it for the hovered play head too.
    return QColor(226, 64, 56);
}

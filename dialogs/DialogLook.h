#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QSize>
#include <QString>

class QAbstractScrollArea;
class QNinePointsImageDialog;
class QTextImageButton;

// The look the application dialogs share: the frameless translucent skin with its title band and
// title-bar buttons, the light push button, and the label fonts and colours.
namespace DialogLook {

// The skins' bottom band holds the button row: kFooterHeight pixels, its top row the separator line, over
// the kShadow pixels of shadow along the skin's edge.
inline constexpr int kShadow = 4;
// The title band's height with the shadow above it: where a dialog's content starts.
inline constexpr int kTitleBand = 26;
inline constexpr int kFooterHeight = 44;

// The y of the band's separator line in a dialog of that size.
int footerTop(const QSize& dialog);
// The top of a control of that height centred in the band below the separator line.
int footerRowTop(const QSize& dialog, int controlHeight);

// Window flags, translucency, nine-grid skin with equal corners at a fixed size, a 26-pixel drag band,
// the light title and the close, minimise and maximise buttons (the latter two disabled by the base).
void applyChrome(QNinePointsImageDialog& dialog, const QString& background, int corner, const QSize& size,
    int titlePixelSize);

// A copy of the base font in the dialogs' label family at the pixel size.
QFont labelFont(const QFont& base, int pixelSize);

// A copy of the palette with one window-text colour in every colour group.
QPalette textPalette(QPalette palette, const QColor& color);

// The four-state common button with its caption. The caption is set even when the strip cannot be
// read, so a missing image still leaves a labelled button.
void setCommonButton(QTextImageButton* button, const QString& text, int pixelSize);
// The caption colours of the dialogs' buttons: dark, with a light pressed state.
void setDarkCaption(QTextImageButton* button);

// The kit's thin scroll bar, in the colours of the dark field it scrolls, in place of the style's light
// one with its arrow buttons.
void setDarkScrollBar(QAbstractScrollArea* area, const QColor& field);

} // namespace DialogLook

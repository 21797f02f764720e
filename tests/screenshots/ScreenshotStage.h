#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

class QLabel;
class QTextImageButton;
class QTranslator;
class QWidget;
class ScreenshotSheet;

// What every screenshot program builds its cases from: the dark stage with its captions, the skin's
// pictures, made-up pictures and sound, the languages, and shoot(), which writes a sheet and checks it.
namespace ScreenshotStage {

inline const QColor kBody(58, 58, 58);
inline const QColor kLight(235, 235, 235);
inline const QColor kButtonText(58, 48, 48);

QString res(const char* path);

// The windows as a desktop with a compositing manager shows them, translucent margins and all (Xvfb has
// none): every program's start.
void composited();

// The normal cell of a four-state strip, for controls that take one picture (an arrow drawn whole).
QString normalCell(const char* strip, const QString& name);

QFont tahoma(int pixels);

// A dark top-level stage for controls, at a fixed place on the screen.
QWidget* stage(const QSize& size);

QLabel* caption(QWidget* parent, const QString& text, int x, int y, int width = 160);

QTextImageButton* textButton(QWidget* parent, const QString& text, int x, int y);

// Saves the sheet and checks that something was drawn and written.
void shoot(const ScreenshotSheet& sheet, const QString& name);

// A light panel behind controls whose texts are drawn dark.
QWidget* lightPanel(QWidget* parent, const QRect& geometry);

// A wave block as the player hands it: WAV header, then signed 16-bit samples whose loudness rises and
// falls across the block, so that the bars differ.
QByteArray waveBlock(int samples, double loudness);

// One frame of a made-up source for the film strip: a sky fading to dusk over hills, the sun setting
// from picture to picture.
QImage filmPicture(int index);

// Installs a compiled language file of the resource folder ("de", "ja" ...); English (empty) needs none.
// The translator leaves the application again when it is destroyed.
bool installLanguage(QTranslator& translator, const QString& name);

} // namespace ScreenshotStage

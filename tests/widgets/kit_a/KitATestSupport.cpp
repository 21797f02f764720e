/*
 * Drives widgets with synthetic events, builds flat-colour images for them to load, and reads back
 * what they paint. The button and move calls go through send(), which turns a global point into
 * the widget's local one and delivers the event before returning, so a test can check the state
 * right after the call. Fixtures are painted in memory and save() turns one into a path; render()
 * gives an image whose pixels can be compared with regionColour() or cellColour().
 */
#include "KitATestSupport.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>

namespace KitATest {

namespace {

// A window's own geometry gives the offset: with its top left at (100, 50), global (107, 55)
// becomes local (7, 5).
QPoint local(QWidget* w, const QPoint& global)
{
    return w->isWindow() ? global - w->geometry().topLeft() : w->mapFromGlobal(global);
}

void send(
    QWidget* w, QEvent::Type type, const QPoint& global, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, local(w, global), global, button, buttons, Qt::NoModifier);
    // Goes straight to the widget without a hit test, so a point outside it still arrives, as in a
    // drag off a button.
    QApplication::sendEvent(w, &event);
}

} // namespace

void press(QWidget* w, const QPoint& global, Qt::MouseButton button)
{
    send(w, QEvent::MouseButtonPress, global, button, button);
}

void release(QWidget* w, const QPoint& global, Qt::MouseButton button)
{
    send(w, QEvent::MouseButtonRelease, global, button, Qt::NoButton);
}

void move(QWidget* w, const QPoint& global, Qt::MouseButtons buttons)
{
    send(w, QEvent::MouseMove, global, Qt::NoButton, buttons);
}

void doubleClick(QWidget* w, const QPoint& global)
{
    press(w, global);
    release(w, global);
    // Qt delivers a double click in place of the second press, so a full press and release come
    // first and one more release ends it.
    send(w, QEvent::MouseButtonDblClick, global, Qt::LeftButton, Qt::LeftButton);
    release(w, global);
}

void enter(QWidget* w)
{
    QEvent event(QEvent::Enter);
    QApplication::sendEvent(w, &event);
}

void leave(QWidget* w)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(w, &event);
}

QColor regionColour(int column, int row)
{
    // Indexed row first although the arguments come column first; both must be 0 to 2.
    static const QColor colours[3][3] = {
        { QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255) },
        { QColor(255, 255, 0), QColor(0, 255, 255), QColor(255, 0, 255) },
        { QColor(128, 0, 0), QColor(0, 128, 0), QColor(0, 0, 128) },
    };
    return colours[row][column];
}

QImage nineGridFixture(QSize logical, int cornerW, int cornerH, QSize extraPixels)
{
    QImage image(logical * 2 + extraPixels, QImage::Format_ARGB32);
    image.fill(QColor(255, 255, 255));
    // W and H leave out extraPixels, so extra columns and rows stay white at the right and bottom.
    // Logical width 20 with cornerW 4 gives xs = 0, 8, 32, 40.
    const int W = logical.width() * 2;
    const int H = logical.height() * 2;
    const int xs[4] = { 0, cornerW * 2, W - cornerW * 2, W };
    const int ys[4] = { 0, cornerH * 2, H - cornerH * 2, H };
    QPainter p(&image);
    // QRect's two-point form includes both corners, so the - 1 keeps neighbouring regions from
    // overlapping.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            p.fillRect(QRect(QPoint(xs[column], ys[row]), QPoint(xs[column + 1] - 1, ys[row + 1] - 1)),
                regionColour(column, row));
    return image;
}

QColor cellColour(int cell)
{
    static const QColor colours[4]
        = { QColor(200, 40, 40), QColor(40, 200, 40), QColor(40, 40, 200), QColor(120, 120, 120) };
    return colours[cell];
}

QImage stripFixture(QSize pixels)
{
    QImage image(pixels, QImage::Format_ARGB32);
    QPainter p(&image);
    // The width must be a multiple of 4, because columns left over by the division are not
    // painted.
    const int cw = pixels.width() / 4;
    for (int i = 0; i < 4; ++i)
        p.fillRect(QRect(i * cw, 0, cw, pixels.height()), cellColour(i));
    return image;
}

QImage flatFixture(QSize pixels, const QColor& colour)
{
    QImage image(pixels, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

QString save(const QImage& image, const QTemporaryDir& dir, const QString& name)
{
    const QString path = dir.filePath(name);
    image.save(path, "PNG");
    return path;
}

QImage render(QWidget* w)
{
    QImage image(w->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // DrawWindowBackground is left out, so pixels the widget does not paint itself keep alpha 0.
    w->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

bool near(QColor a, QColor b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance && std::abs(a.alpha() - b.alpha()) <= tolerance;
}

QString describe(QColor c)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

} // namespace KitATest

#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

class QWidget;
class QTemporaryDir;

// Shared helpers of kit A's tests: mouse events at exact global positions, fixture images, renders.
namespace KitATest {

// Sends a mouse event to the widget with the given global position; the local position follows from the
// widget's geometry (top-level widgets) or mapToGlobal.
void press(QWidget* w, const QPoint& global, Qt::MouseButton button = Qt::LeftButton);
void release(QWidget* w, const QPoint& global, Qt::MouseButton button = Qt::LeftButton);
void move(QWidget* w, const QPoint& global, Qt::MouseButtons buttons = Qt::NoButton);
void doubleClick(QWidget* w, const QPoint& global);
void enter(QWidget* w);
void leave(QWidget* w);

// Colour of region (column, row) of a nine-grid fixture, columns and rows 0..2.
QColor regionColour(int column, int row);
// A ratio-2 fixture image (pixel size = 2 x logical, plus the extra pixels) whose nine regions are flat
// colours: corners cornerW x cornerH logical, edges and centre between them.
QImage nineGridFixture(QSize logical, int cornerW, int cornerH, QSize extraPixels = QSize(0, 0));
// A four-state strip of the given pixel size whose cells are the flat colours of cellColour().
QImage stripFixture(QSize pixels);
QColor cellColour(int cell);
// A ratio-2 image of one flat colour, of the given pixel size.
QImage flatFixture(QSize pixels, const QColor& colour);
// Saves the image into the folder and returns its path.
QString save(const QImage& image, const QTemporaryDir& dir, const QString& name);

// Renders the widget at ratio 1 over a transparent background.
QImage render(QWidget* w);
// True when the two colours differ by at most the tolerance in every channel.
bool near(QColor a, QColor b, int tolerance = 3);
QString describe(QColor c);

} // namespace KitATest

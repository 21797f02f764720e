// The Simple Mode time line under load: 100 segments on a band 1920 pixels wide over a film strip of
// ten pictures. Measures one drag step (a mouse move delivered to the time line until the band has moved
// the segment and its change signal has been handled, as the segment list turns it into times) for edge
// drags and holds, and one repaint each of the ruler and the band. Prints medians in milliseconds.
//
// Usage: bench_segments_timeline [steps]   (default 2000; runs offscreen unless QT_QPA_PLATFORM is set)

#include "BenchStats.h"
#include "QSimpleTimeLine.h"
#include "QTimeContainer.h"
#include "QTimeControl.h"
#include "QTimeItem.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const int kSegments = 100;
const unsigned long long kDuration = 3600ULL * 1000000ULL;

using BenchStats::median;

QImage picture(int index)
{
    QImage image(320, 180, QImage::Format_ARGB32);
    QPainter p(&image);
    QLinearGradient sky(0, 0, 0, 180);
    sky.setColorAt(0, QColor::fromHsv(index * 30, 120, 220));
    sky.setColorAt(1, QColor::fromHsv(100, 150, 80));
    p.fillRect(image.rect(), sky);
    return image;
}

void send(QWidget* to, QEvent::Type type, const QPoint& global, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, to->mapFromGlobal(global), global, button, held, Qt::NoModifier);
    QApplication::sendEvent(to, &event);
}

// Presses inside the given segment (the cursor first, since the band reads it), then times each move
// step back and forth by `swing` pixels; presses at the middle are held (the hold timer's slot is
// called as the timer would) to move the segment whole.
std::vector<double> dragSteps(bool paint, QSimpleTimeLine& line, QTimeContainer* band, int segment,
    int xInItem, bool hold, int swing, int steps)
{
    QTimeItem* item = band->findChildren<QTimeItem*>().at(segment);
    // A negative x counts from the item's right column.
    const int x = xInItem < 0 ? item->width() + xInItem : xInItem;
    const QPoint start = item->mapToGlobal(QPoint(x, item->height() / 2));
    QCursor::setPos(start);
    QApplication::processEvents();
    send(item, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    if (hold)
        band->pressTimer();
    std::vector<double> times;
    times.reserve(size_t(steps));
    QElapsedTimer timer;
    for (int i = 0; i < steps; ++i) {
        const QPoint at = start + QPoint((i % 2 ? -1 : 1) * (1 + i % swing), 0);
        timer.start();
        send(&line, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
        if (paint)
            QApplication::processEvents(); // the repaint the step asked for
        times.push_back(timer.nsecsElapsed() / 1e6);
        if (!paint && i % 50 == 0)
            QApplication::processEvents(); // paint now and then, as the event loop would
    }
    send(&line, QEvent::MouseButtonRelease, start, Qt::LeftButton, Qt::NoButton);
    QApplication::processEvents();
    return times;
}

std::vector<double> repaints(QWidget* widget, int count)
{
    std::vector<double> times;
    QElapsedTimer timer;
    for (int i = 0; i < count; ++i) {
        timer.start();
        widget->repaint();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    return times;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int steps = argc > 1 ? std::max(10, atoi(argv[1])) : 2000;

    QSimpleTimeLine line;
    line.setWindowFlags(Qt::FramelessWindowHint);
    line.setGeometry(0, 0, 1940, 200);
    line.show();
    QApplication::processEvents();
    auto* band = line.findChild<QTimeContainer*>();
    auto* ruler = line.findChild<QTimeControl*>();

    line.setTime(kDuration);
    const double emptyBand = median(repaints(band, 100));
    line.setImageCount(10);
    for (int i = 0; i < 10; ++i)
        line.setImageList(picture(i));
    const double stripBand = median(repaints(band, 100));
    // 100 segments with gaps between them, as a user marks them.
    for (int i = 0; i < kSegments; ++i) {
        const float start = float(i) / kSegments + 0.002f;
        const float end = float(i + 1) / kSegments - 0.002f;
        line.addTrimTime({ start, end, end - start, 0.0f, 1.0f });
    }
    // The segment list's side of every report: the record becomes a cut range.
    unsigned long long sink = 0;
    int reports = 0;
    QObject::connect(&line, &QSimpleTimeLine::emitTimeItemInfoChange, &line,
        [&sink, &reports](TimeItemInfo info, int index, bool atStart) {
            ++reports;
            const float d = float(kDuration);
            sink += (unsigned long long)(info.start * d) + (unsigned long long)(info.end * d)
                + unsigned(index) + atStart;
        });
    QApplication::processEvents();

    // Every step must have been a real drag with its report, or the figures mean nothing.
    auto drag = [&](int segment, int x, bool hold, int swing, bool paint = false) {
        reports = 0;
        const double value = median(dragSteps(paint, line, band, segment, x, hold, swing, steps));
        if (reports < steps) {
            std::fprintf(stderr, "only %d of %d steps reported a change\n", reports, steps);
            std::exit(1);
        }
        return value;
    };
    const double rightEdge = drag(50, -1, false, 6);
    const double leftEdge = drag(20, 0, false, 6);
    const double move = drag(80, 6, true, 3);
    const double painted = drag(50, -1, false, 6, true);
    const double rulerPaint = median(repaints(ruler, 300));
    const double bandPaint = median(repaints(band, 300));

    std::printf("time line, %d segments on a band %d px wide, %d steps per drag (medians)\n", band->count(),
        band->width(), steps);
    std::printf("  drag step, right edge   %.4f ms  (target <= 2 ms)\n", rightEdge);
    std::printf("  drag step, left edge    %.4f ms  (target <= 2 ms)\n", leftEdge);
    std::printf("  drag step, held move    %.4f ms  (target <= 2 ms)\n", move);
    std::printf("  drag step and its repaint %.4f ms\n", painted);
    std::printf("  repaint ruler %d px      %.4f ms  (target <= 5 ms)\n", ruler->width(), rulerPaint);
    std::printf("  repaint band %d px       %.4f ms  (target <= 5 ms)\n", band->width(), bandPaint);
    std::printf(
        "  repaint band, no strip and no segments %.4f ms, strip alone %.4f ms\n", emptyBand, stripBand);
    std::printf("  (checksum %llu)\n", sink);
    return 0;
}

#include "TabChain.h"

#include "FocusMark.h"
#include "XDesktop.h"

#include <QApplication>
#include <QColor>
#include <QDateTimeEdit>
#include <QImage>
#include <QKeySequence>
#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>

namespace TabChain {

namespace {

// The area a stop's mark is drawn in: the stop's, or the field's it sits in, and 4 pixels around.
QRect markArea(QWidget* stop, QWidget* window)
{
    QWidget* around = stop;
    if (stop->parentWidget() && stop->parentWidget() != window
        && stop->parentWidget()->focusPolicy() == Qt::NoFocus
        && stop->parentWidget()->width() <= stop->width() + 60
        && stop->parentWidget()->height() <= stop->height() + 30)
        around = stop->parentWidget();
    const QRect inWindow(around->mapTo(window, QPoint(0, 0)), around->size());
    return inWindow.adjusted(-4, -4, 4, 4) & window->rect();
}

QImage shot(QWidget* window, const QRect& area)
{
    return window->grab(area).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The ring's pen covers the pixels of its straight sides whole, and those come out in exactly the mark's
// colour on any background: antialiasing blends only its corners and the pen's inner half pixel. The mark
// has three colours, the accent and the light or dark one it takes on a face like the accent. A text
// selection or any other colour near one of them is not it.
bool onMark(QRgb pixel)
{
    return pixel == FocusMark::color().rgb() || pixel == FocusMark::lightColor().rgb()
        || pixel == FocusMark::darkColor().rgb();
}

// The pixels of the mark's colours in after, and those of them that were not of that colour in before;
// read along rows, or turned so that columns read as rows.
class MarkPixels
{
public:
    MarkPixels(const QImage& before, const QImage& after)
        : m_width(after.width())
        , m_height(after.height())
        , m_drawn(m_width * m_height, false)
        , m_new(m_width * m_height, false)
    {
        for (int y = 0; y < m_height; ++y) {
            for (int x = 0; x < m_width; ++x) {
                const int i = y * m_width + x;
                m_drawn[i] = onMark(after.pixel(x, y));
                // New: of a mark's colour that was not there before (the light ring on the accent is new).
                m_new[i] = m_drawn[i] && after.pixel(x, y) != before.pixel(x, y);
            }
        }
    }

    void turn(bool turned) { m_turned = turned; }
    int width() const { return m_turned ? m_height : m_width; }
    int height() const { return m_turned ? m_width : m_height; }
    bool drawn(int x, int y) const { return m_drawn.at(index(x, y)); }
    bool isNew(int x, int y) const { return m_new.at(index(x, y)); }

private:
    int index(int x, int y) const { return m_turned ? x * m_width + y : y * m_width + x; }

    int m_width;
    int m_height;
    QVector<bool> m_drawn;
    QVector<bool> m_new;
    bool m_turned = false;
};

// A straight stretch of new mark pixels along a row, from and to inclusive.
struct Run
{
    int row;
    int from;
    int to;
};

QVector<Run> newRuns(const MarkPixels& mark)
{
    // Even a small ring's straight sides are a few pixels long; lone pixels are not sides.
    constexpr int kShortest = 2;
    QVector<Run> found;
    for (int y = 0; y < mark.height(); ++y) {
        int from = -1;
        for (int x = 0; x <= mark.width(); ++x) {
            const bool on = x < mark.width() && mark.isNew(x, y);
            if (on && from < 0)
                from = x;
            if (!on && from >= 0) {
                if (x - from >= kShortest)
                    found << Run { y, from, x - 1 };
                from = -1;
            }
        }
    }
    return found;
}

// How far a side of the rounded ring starts beyond the line of the side across it at most: the corner's
// bend (radius 3 or 4, and the pen's width).
constexpr int kCorner = 6;

// How many pixels of a side show the mark's colour along its straight part: of the row y from x from to x
// to, or (along a column) of the column x from y from to y to; 0 unless they are at least half of the part.
// A side may have been of that colour already (a neighbour's ring on the same pixels, a chosen tab's edge
// under it), and a child widget may hide a part of it (a range slider's handle): the ring still reads as
// one.
int drawnAlong(const MarkPixels& mark, bool column, int line, int from, int to)
{
    if (line < 0 || line >= (column ? mark.width() : mark.height()) || from > to)
        return 0;
    int on = 0;
    for (int i = from; i <= to; ++i)
        on += (column ? mark.drawn(line, i) : mark.drawn(i, line)) ? 1 : 0;
    return on * 2 >= to - from + 1 ? on : 0;
}

// Few new mark pixels inside the ring's sides: a ring, not a filled shape of the accent colour.
bool hollow(const MarkPixels& mark, int left, int top, int right, int bottom)
{
    int inside = 0;
    int on = 0;
    for (int y = top + 2; y <= bottom - 2; ++y) {
        for (int x = left + 2; x <= right - 2; ++x) {
            ++inside;
            on += mark.isNew(x, y) ? 1 : 0;
        }
    }
    return on * 10 <= inside;
}

// A ring: new runs of the mark's colour on its top and bottom rows, columns of that colour beyond their
// outer ends within a corner's bend, each of the four sides drawn along its straight part, around a hollow
// middle. A child widget may hide the end of a run (a range slider's handle), and runs across each other
// differ by a pixel where the ring lies on half pixels. The ring's corners are small: some of its sides are
// straight for a stretch, as a circle's (a position thumb's) are not.
bool ringAlongRows(const MarkPixels& mark)
{
    constexpr int kStraight = 6;
    const QVector<Run> runs = newRuns(mark);
    for (const Run& top : runs) {
        for (const Run& bottom : runs) {
            if (bottom.row < top.row + 4)
                continue;
            const int start = qMin(top.from, bottom.from);
            const int end = qMax(top.to, bottom.to);
            const int topSide = drawnAlong(mark, false, top.row, start, end);
            const int bottomSide = drawnAlong(mark, false, bottom.row, start, end);
            if (topSide == 0 || bottomSide == 0)
                continue;
            for (int left = start - kCorner; left < start; ++left) {
                const int leftBend = start - left;
                const int leftSide = drawnAlong(mark, true, left, top.row + leftBend, bottom.row - leftBend);
                if (leftSide == 0)
                    continue;
                for (int right = qMax(end + 1, left + 4); right <= end + kCorner; ++right) {
                    const int rightBend = right - end;
                    const int rightSide
                        = drawnAlong(mark, true, right, top.row + rightBend, bottom.row - rightBend);
                    const int straight = qMax(qMax(leftSide, rightSide), qMax(topSide, bottomSide));
                    if (rightSide > 0 && straight >= kStraight
                        && hollow(mark, left, top.row, right, bottom.row))
                        return true;
                }
            }
        }
    }
    return false;
}

// A time editor takes a Tab for each of its sections before the focus moves on.
bool takesTabPerSection(const QWidget* w)
{
    return qobject_cast<const QDateTimeEdit*>(w) != nullptr;
}

QWidget* focusIn(QWidget* window)
{
    QWidget* focus = QApplication::focusWidget();
    return focus && focus->window() == window ? focus : nullptr;
}

} // namespace

bool markAppeared(const QImage& before, const QImage& after)
{
    if (before.size() != after.size())
        return false;
    MarkPixels mark(
        before.convertToFormat(QImage::Format_ARGB32), after.convertToFormat(QImage::Format_ARGB32));
    // The new pair of sides may be the top and bottom ones, or the left and right ones.
    for (bool turned : { false, true }) {
        mark.turn(turned);
        if (ringAlongRows(mark))
            return true;
    }
    return false;
}

bool press(QWidget* w, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // On a real desktop the key goes through the X server to wherever its focus is, not to w.
    XDesktop* desktop = XDesktop::current();
    if (!desktop) {
        QTest::keyClick(w->window()->windowHandle(), key, modifiers);
        return true;
    }
    const bool reached = desktop->key(key, modifiers);
    if (!reached) {
        const QString why
            = QStringLiteral("the key %1 reached no window of the program; the X focus is on %2")
                  .arg(QKeySequence(int(key) | int(modifiers)).toString(), desktop->describeFocus());
        QTest::qVerify(false, "press", qPrintable(why), __FILE__, __LINE__);
    }
    return reached;
}

QString nameOf(const QWidget* w)
{
    if (!w)
        return QStringLiteral("(none)");
    if (!w->objectName().isEmpty())
        return w->objectName();
    const QWidget* parent = w->parentWidget();
    return QString::fromLatin1(w->metaObject()->className()) + QStringLiteral(" in ")
        + (parent ? (parent->objectName().isEmpty() ? QString::fromLatin1(parent->metaObject()->className())
                                                    : parent->objectName())
                  : QStringLiteral("(top)"));
}

namespace {

// Whether no other control of the window could take the focus by Tab.
bool onlyStop(QWidget* window, QWidget* stop)
{
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w != stop && !stop->isAncestorOf(w) && w->isVisible() && w->isEnabled() && !w->focusProxy()
            && (w->focusPolicy() & Qt::TabFocus))
            return false;
    }
    return true;
}

} // namespace

QList<Stop> walk(QWidget* window, int limit, bool backwards)
{
    // A time editor's sections, and a Tab more to leave the last.
    constexpr int kSections = 8;
    QList<Stop> stops;
    QWidget* first = nullptr;
    for (int i = 0; i < limit; ++i) {
        QWidget* was = focusIn(window);
        // What the next stop's area looked like before it took the focus: every widget's, taken now.
        QHash<QWidget*, QImage> before;
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (w->isVisible() && w->focusPolicy() & Qt::TabFocus)
                before.insert(w, shot(window, markArea(w, window)));
        }
        QWidget* now = was;
        for (int section = 0; section < kSections && (section == 0 || (now && now == was)); ++section) {
            press(window, backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                backwards ? Qt::ShiftModifier : Qt::NoModifier);
            QApplication::processEvents();
            now = focusIn(window);
            if (!takesTabPerSection(was))
                break;
        }
        if (!now)
            break;
        Stop stop;
        stop.widget = now;
        stop.name = nameOf(now);
        stop.marked = markAppeared(before.value(now), shot(window, markArea(now, window)));
        if (now == was && now == first && onlyStop(window, now)) {
            // The window's one stop: Tab comes round to it again.
            break;
        } else if (now == was) {
            // The focus stayed: a stop of its own only where the Tab moved the mark (a range slider's second
            // handle); otherwise the control swallows Tab, and the keys can never leave it.
            if (!stop.marked || takesTabPerSection(now)) {
                stop.marked = false;
                stop.swallowsTab = true;
                stops << stop;
                break;
            }
        } else if (now == first) {
            break;
        }
        if (!first)
            first = now;
        stops << stop;
    }
    return stops;
}

int markPixels(QWidget* w)
{
    const QImage image = w->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += onMark(image.pixel(x, y)) ? 1 : 0;
    }
    return count;
}

bool tabTo(QWidget* target, int limit)
{
    QWidget* window = target->window();
    for (int i = 0; i < limit; ++i) {
        QWidget* focus = focusIn(window);
        if (focus && (focus == target || target->isAncestorOf(focus)))
            return true;
        press(window, Qt::Key_Tab);
        QApplication::processEvents();
    }
    QWidget* focus = focusIn(window);
    return focus && (focus == target || target->isAncestorOf(focus));
}

QString unmarked(const QList<Stop>& stops)
{
    QStringList names;
    for (const Stop& stop : stops) {
        if (stop.swallowsTab)
            names << stop.name + QStringLiteral(" (swallows Tab)");
        else if (!stop.marked)
            names << stop.name;
    }
    return names.join(QStringLiteral(", "));
}

bool reaches(const QList<Stop>& stops, const QWidget* target)
{
    for (const Stop& stop : stops) {
        if (stop.widget && (stop.widget == target || target->isAncestorOf(stop.widget)))
            return true;
    }
    return false;
}

} // namespace TabChain

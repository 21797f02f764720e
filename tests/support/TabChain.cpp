#include "TabChain.h"

#include "FocusMark.h"
#include "XDesktop.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>

namespace TabChain {

namespace {

// The area a stop's mark is drawn in: the stop's, or the field's it sits in, and 4 pixels around.
QRect markArea(QWidget* stop, QWidget* window)
{
    QWidget* around = stop;
    if (stop->parentWidget() && stop->parentWidget() != window && stop->parentWidget()->focusPolicy() == Qt::NoFocus
        && stop->parentWidget()->width() <= stop->width() + 60 && stop->parentWidget()->height() <= stop->height() + 30)
        around = stop->parentWidget();
    const QRect inWindow(around->mapTo(window, QPoint(0, 0)), around->size());
    return inWindow.adjusted(-4, -4, 4, 4) & window->rect();
}

QImage shot(QWidget* window, const QRect& area)
{
    return window->grab(area).toImage().convertToFormat(QImage::Format_ARGB32);
}

bool nearAccent(QRgb pixel)
{
    const QColor accent = FocusMark::color();
    const QColor c = QColor::fromRgba(pixel);
    return qAbs(c.red() - accent.red()) <= 40 && qAbs(c.green() - accent.green()) <= 40
        && qAbs(c.blue() - accent.blue()) <= 40;
}

// At least a few pixels of the mark's colour that were not of it before.
bool markAppeared(const QImage& before, const QImage& after)
{
    if (before.size() != after.size())
        return false;
    int count = 0;
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            if (nearAccent(after.pixel(x, y)) && !nearAccent(before.pixel(x, y)) && ++count >= 6)
                return true;
        }
    }
    return false;
}

QWidget* focusIn(QWidget* window)
{
    QWidget* focus = QApplication::focusWidget();
    return focus && focus->window() == window ? focus : nullptr;
}

} // namespace

void press(QWidget* w, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // On a real desktop the key goes through the X server to wherever its focus is, not to w.
    if (XDesktop* desktop = XDesktop::current())
        desktop->key(key, modifiers);
    else
        QTest::keyClick(w->window()->windowHandle(), key, modifiers);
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

QList<Stop> walk(QWidget* window, int limit, bool backwards)
{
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
        // A time field takes a Tab for each of its sections before the focus moves on: one stop.
        for (int section = 0; section < 8 && (section == 0 || (now && now == was)); ++section) {
            press(window, backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                backwards ? Qt::ShiftModifier : Qt::NoModifier);
            QApplication::processEvents();
            now = focusIn(window);
        }
        if (!now || now == was)
            break;
        if (now == first)
            break;
        if (!first)
            first = now;
        Stop stop;
        stop.widget = now;
        stop.name = nameOf(now);
        const QImage after = shot(window, markArea(now, window));
        stop.marked = markAppeared(before.value(now), after);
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
            count += nearAccent(image.pixel(x, y)) ? 1 : 0;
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
        if (!stop.marked)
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

}

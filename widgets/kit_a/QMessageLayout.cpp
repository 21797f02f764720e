#include "QMessageLayout.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Lays out every paragraph at the width; calls back with each line and its top. Returns the height.
int layoutLines(const QString& message, const QFont& font, int width,
    const std::function<void(QTextLayout&, qreal top)>& visit = nullptr)
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    const qreal lineWidth = std::max(1, width);
    qreal y = 0;
    for (const QString& paragraph : message.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        const qreal top = y;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(lineWidth);
            line.setPosition(QPointF(0, y - top));
            y += line.height();
        }
        layout.endLayout();
        if (visit)
            visit(layout, top);
    }
    return int(std::ceil(y));
}

} // namespace

int QMessageLayout::naturalWidth(const QString& message, const QFont& font)
{
    // Rounded up, so a line measured to fit is not wrapped by the fractional widths of the layout.
    const QFontMetricsF metrics(font);
    int widest = 0;
    for (const QString& line : message.split(QLatin1Char('\n'))) {
        if (!line.isEmpty())
            widest = std::max(widest, int(std::ceil(metrics.horizontalAdvance(line))) + 1);
    }
    return widest;
}

int QMessageLayout::wrappedHeight(const QString& message, const QFont& font, int width)
{
    return layoutLines(message, font, width);
}

void QMessageLayout::draw(QPainter& painter, const QRect& rect, const QString& message, const QFont& font)
{
    // Whole lines only: a message taller than its rectangle ends with its last line that fits.
    layoutLines(message, font, rect.width(), [&](QTextLayout& layout, qreal top) {
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            if (top + line.y() + line.height() > rect.height() + 0.5)
                return;
            line.draw(&painter, QPointF(rect.left(), rect.top() + top));
        }
    });
}

QMessageLayout::Result QMessageLayout::compute(
    const QString& message, const QFont& font, bool withIcon, int availableHeight)
{
    Result result;
    result.window = QSize(kDefaultWidth + 1, kDefaultHeight + 1);
    int w = naturalWidth(message, font);
    int x = 0;
    // With an icon the message keeps room for it at the left.
    const int threshold = withIcon ? kDefaultWidth - 112 : kDefaultWidth - 80;
    if (w > threshold) {
        x = withIcon ? 82 : 40;
        w = std::min(w, withIcon ? 488 : 520);
        result.window.setWidth(w + (withIcon ? 113 : 81));
    } else {
        x = (kDefaultWidth - w) / 2;
    }
    const int m = wrappedHeight(message, font, w);
    int top = 0;
    if ((kDefaultHeight - m) / 2 > 40) {
        top = (kDefaultHeight - m) / 2 - 5;
    } else {
        top = 36;
        int height = std::max(m + 105, kDefaultHeight + 1);
        int shown = m;
        if (availableHeight > 0 && height > availableHeight) {
            // Never taller than the screen: the message keeps what fits above the buttons.
            height = std::max(availableHeight, kDefaultHeight + 1);
            shown = height - 105;
        }
        result.window.setHeight(height);
        result.message = QRect(x, top, w, shown);
        return result;
    }
    result.message = QRect(x, top, w, m);
    return result;
}

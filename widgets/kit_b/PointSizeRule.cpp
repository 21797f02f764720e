#include "PointSizeRule.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QWidget>
#include <QtMath>

void PointSizeRule::setPixelSizeForPoints(QFont& font, qreal points)
{
    font.setPixelSize(qMax(1, qRound(points)));
}

bool PointSizeRule::apply(QFont& font)
{
    const qreal points = font.pointSizeF();
    if (points <= 0)
        return false;
    setPixelSizeForPoints(font, points);
    return true;
}

void PointSizeRule::install()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || app->findChild<PointSizeRule*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    app->installEventFilter(new PointSizeRule(app));
}

bool PointSizeRule::eventFilter(QObject* watched, QEvent* event)
{
    // A font change reaches a widget synchronously from setFont, before anything lays it out or paints it.
    // Only a size set on the widget itself is converted: an inherited one comes from a parent that was.
    // Qt's font dialog is left alone: it reads the size the user picked back from its sample's font.
    if (event->type() == QEvent::FontChange && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->window()->inherits("QFontDialog"))
            return false;
        QFont font = widget->font();
        if ((font.resolve() & QFont::SizeResolved) && apply(font))
            widget->setFont(font);
    }
    return false;
}

// The kit's library is linked whole into every program through this symbol (CMakeLists.txt), so the
// rule needs no call from any main function.
extern "C" void norva_point_size_rule_anchor() {}

namespace {
void installPointSizeRule()
{
    PointSizeRule::install();
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(installPointSizeRule)

#include "FocusMark.h"

#include <QEvent>
#include <QPainter>
#include <QPen>
#include <QPointer>
#include <QWidget>

namespace {

const char kFollowerName[] = "focusMarkFollower";

// Repaints a control when the editor it draws around gains or loses the focus.
class FocusFollower : public QObject
{
public:
    FocusFollower(QWidget* control, QWidget* editor)
        : QObject(control)
        , m_control(control)
        , m_editor(editor)
    {
        setObjectName(QLatin1String(kFollowerName));
    }

    bool editorHasFocus() const { return m_editor && m_editor->hasFocus(); }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            m_control->update();
        return false;
    }

private:
    QWidget* m_control;
    QPointer<QWidget> m_editor;
};

} // namespace

bool FocusMark::shown(const QWidget* control)
{
    if (!control || !control->isEnabled())
        return false;
    if (control->hasFocus())
        return true;
    // Found by name: the follower has no meta-object of its own to be cast by.
    const auto* follower = static_cast<const FocusFollower*>(
        control->findChild<QObject*>(QLatin1String(kFollowerName), Qt::FindDirectChildrenOnly));
    return follower && follower->editorHasFocus();
}

void FocusMark::draw(QPainter& painter, const QRectF& area, qreal radius)
{
    if (area.width() < 3 || area.height() < 3)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setOpacity(1.0);
    painter.setBrush(Qt::NoBrush);
    // 1.5 px: one device pixel would vanish against the skin's light button faces at ratio 1.
    constexpr qreal kWidth = 1.5;
    painter.setPen(QPen(color(), kWidth));
    const qreal inset = kWidth / 2;
    painter.drawRoundedRect(area.adjusted(inset, inset, -inset, -inset), radius, radius);
    painter.restore();
}

void FocusMark::paint(QPainter& painter, const QWidget* control, qreal radius)
{
    if (shown(control))
        draw(painter, QRectF(control->rect()), radius);
}

QColor FocusMark::color()
{
    // The skin's accent (the checked radio, the chosen tab's edge).
    return QColor(74, 144, 217);
}

void FocusMark::follow(QWidget* control, QWidget* editor)
{
    editor->installEventFilter(new FocusFollower(control, editor));
}

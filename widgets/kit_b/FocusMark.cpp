#include "FocusMark.h"

#include <QEvent>
#include <QHash>
#include <QPainter>
#include <QPen>
#include <QPointer>
#include <QWidget>

namespace {

class FocusFollower;

// The follower of each control, held here so that a paint finds it without a search.
QHash<const QWidget*, FocusFollower*>& followers()
{
    static QHash<const QWidget*, FocusFollower*> held;
    return held;
}

// Repaints a control when the widget it follows gains or loses the focus.
class FocusFollower : public QObject
{
public:
    FocusFollower(QWidget* control, QWidget* holder, std::function<bool()> when, bool watches)
        : QObject(control)
        , m_control(control)
        , m_holder(holder)
        , m_when(std::move(when))
        , m_watches(watches)
    {
        followers().insert(control, this);
        if (watches)
            holder->installEventFilter(this);
    }

    ~FocusFollower() override
    {
        auto& held = followers();
        const auto it = held.constFind(m_control);
        if (it != held.cend() && it.value() == this)
            held.erase(it);
        if (m_holder && m_watches)
            m_holder->removeEventFilter(this);
    }

    bool follows(const QWidget* holder) const { return m_holder == holder; }

    bool marks() const
    {
        return m_holder && m_holder->isEnabled() && m_holder->hasFocus() && (!m_when || m_when());
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            m_control->update();
        return false;
    }

private:
    QWidget* m_control;
    QPointer<QWidget> m_holder;
    std::function<bool()> m_when;
    bool m_watches;
};

bool& drawn()
{
    static bool on = true;
    return on;
}

} // namespace

bool FocusMark::shown(const QWidget* control)
{
    if (!control)
        return false;
    if (control->hasFocus())
        return control->isEnabled();
    // A chosen tab may be drawn disabled (chosen again, it would do nothing): its row's state counts.
    const FocusFollower* follower = followers().value(control);
    return follower && follower->marks();
}

void FocusMark::draw(QPainter& painter, const QRectF& area, qreal radius)
{
    if (!drawn() || area.width() < 3 || area.height() < 3)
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

void FocusMark::setDrawn(bool on)
{
    drawn() = on;
}

void FocusMark::follow(QWidget* control, QWidget* holder, std::function<bool()> when, Repaint repaint)
{
    delete followers().value(control);
    new FocusFollower(control, holder, std::move(when), repaint == Repaint::OnHolderFocus);
}

bool FocusMark::follows(const QWidget* control, const QWidget* holder)
{
    const FocusFollower* follower = followers().value(control);
    return follower && holder && follower->follows(holder);
}

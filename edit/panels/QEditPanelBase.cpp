/*
 * Gives the edit tabs their link to the model, one-time loading, column painting and the switching
 * of control connections. A change of model clears the loaded flag, and the next show event fills
 * the controls again. The follower is pointed at the current model both when the sections are
 * registered and when a model is set, so these two calls may come in either order.
 */
#include "QEditPanelBase.h"

#include "SectionFollower.h"

#include <QPainter>

QEditPanelBase::QEditPanelBase(QWidget* parent)
    : QWidget(parent)
{
}

QEditPanelBase::~QEditPanelBase() = default;

void QEditPanelBase::setEditSettings(QVideoEditingSettings* settings)
{
    // Another model's values are not what the controls show: fill them again on the next show.
    if (settings != m_settings.data())
        m_loaded = false;
    m_settings = settings;
    if (m_follower)
        m_follower->follow(settings);
}

void QEditPanelBase::followSections(QVector<QVideoEditingSettings::Section> sections, std::function<void()> redraw)
{
    m_follower = std::make_unique<SectionFollower>(this, std::move(sections), std::move(redraw));
    m_follower->follow(m_settings.data());
}

void QEditPanelBase::paintColumns(QPainter& painter, const QSize& size, const QVector<Column>& columns)
{
    painter.fillRect(QRect(QPoint(0, 0), size), QColor(51, 51, 51));
    for (const Column& c : columns) {
        if (c.right >= c.left)
            painter.fillRect(QRect(c.left, 0, c.right - c.left + 1, size.height()), QColor(74, 74, 74));
    }
}

QVector<QEditPanelBase::Column> QEditPanelBase::columns() const
{
    return {};
}

QVector<QRect> QEditPanelBase::dividers() const
{
    const QVector<Column> all = columns();
    QVector<QRect> strips;
    for (int i = 1; i < all.size(); ++i) {
        // Columns ending at 381 and starting at 384 give a strip from 382 to 383, 2 pixels wide;
        // touching columns give none.
        const int left = all.at(i - 1).right + 1;
        const int right = all.at(i).left - 1;
        if (right >= left)
            strips << QRect(left, 0, right - left + 1, height());
    }
    return strips;
}

void QEditPanelBase::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_loaded)
        return;
    m_loaded = true;
    loadingSetting();
}

void QEditPanelBase::Links::add(std::function<QMetaObject::Connection()> make)
{
    // The maker is kept so that connectAll can build the link again after a disconnect.
    m_makers.append(std::move(make));
    m_live.append(m_makers.last()());
}

void QEditPanelBase::Links::connectAll()
{
    // Live links are left as they are: connecting them a second time would run their slots twice
    // per signal.
    if (!m_live.isEmpty())
        return;
    for (const auto& make : m_makers)
        m_live.append(make());
}

void QEditPanelBase::Links::disconnectAll()
{
    for (const QMetaObject::Connection& c : m_live)
        QObject::disconnect(c);
    m_live.clear();
}

QEditPanelBase::Refill::Refill(Links& links)
    : m_links(links)
    , m_wasConnected(links.isConnected())
{
    m_links.disconnectAll();
}

// With nested refills the inner one found nothing connected and leaves the links down; the outer
// one restores them.
QEditPanelBase::Refill::~Refill()
{
    if (m_wasConnected)
        m_links.connectAll();
}

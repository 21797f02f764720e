#include "QMediaDashedFrame.h"

#include "DashedBoxPainter.h"
#include "QSkinImage.h"

#include <QImage>
#include <QPainter>
#include <QTimer>

namespace {

const int kFirstPaintDelayMs = 50;

} // namespace

QMediaDashedFrame::QMediaDashedFrame(QWidget* parent)
    : QWidget(parent)
    , m_timer(new QTimer(this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setMouseTracking(true);
    connect(m_timer, &QTimer::timeout, this, &QMediaDashedFrame::UpdateTimer);
}

QMediaDashedFrame::~QMediaDashedFrame()
{
    delete m_sprite;
}

void QMediaDashedFrame::setImage(const QString& path)
{
    delete m_sprite;
    m_sprite = new QImage(QSkinImage::load(path));
}

void QMediaDashedFrame::showCenterImage(bool show)
{
    m_showCentre = show;
}

bool QMediaDashedFrame::delayRunning() const
{
    return m_timer->isActive();
}

void QMediaDashedFrame::setVisible(bool visible)
{
    if (!visible) {
        // Clear what was drawn while still on screen, and wait again at the next show.
        m_paintCount = 0;
        repaint();
        // The repaint above starts the delay; a tick while hidden must not count towards the next show.
        m_timer->stop();
    }
    QWidget::setVisible(visible);
}

void QMediaDashedFrame::UpdateTimer()
{
    if (m_paintCount++ > 0) {
        m_timer->stop();
        update();
    }
}

void QMediaDashedFrame::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (m_paintCount == 0) {
        m_timer->start(kFirstPaintDelayMs);
        return;
    }
    if (!m_sprite)
        return;
    QPainter painter(this);
    DashedBoxPainter::paint(painter, size(), *m_sprite, m_showCentre);
}

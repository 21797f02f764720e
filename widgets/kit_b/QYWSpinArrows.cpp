/*
 * Builds the two image buttons of a spin box, lays them out and times their repeat. A click goes
 * straight to the host's stepUp() or stepDown(). For a held button the host calls press(), passes
 * its timer events to tick() and steps by the result until it calls release(). Buttons and timer
 * both live on the host, so the same host must be passed to each call.
 */
#include "QYWSpinArrows.h"

#include "QYWBaseButton.h"

#include <QAbstractSpinBox>
#include <QFileInfo>

namespace {
// Ticks of the 100 ms repeat timer before a held arrow starts repeating.
const int kRepeatDelayTicks = 6;
const int kRepeatIntervalMs = 100;
} // namespace

QYWSpinArrows::~QYWSpinArrows()
{
    // The buttons are also children of the spin box, so this has to run before the spin box
    // deletes its children.
    delete m_up;
    delete m_down;
}

void QYWSpinArrows::clear(QObject* host)
{
    delete m_up;
    delete m_down;
    m_up = nullptr;
    m_down = nullptr;
    release(host);
}

bool QYWSpinArrows::setImages(
    QAbstractSpinBox* host, const QString& up, const QString& down, bool imageSizeLayout)
{
    // The old buttons and a running repeat go first, so a missing up image leaves the host without
    // arrows; the down image is not tested.
    clear(host);
    if (!QFileInfo(up).isFile())
        return false;
    m_up = new QYWBaseButton(host);
    m_down = new QYWBaseButton(host);
    for (QYWBaseButton* b : { m_up, m_down })
        b->setFocusPolicy(Qt::NoFocus);
    m_up->setButtonImage(up, true);
    m_down->setButtonImage(down, true);
    m_up->show();
    m_down->show();
    m_imageSizeLayout = imageSizeLayout;
    QObject::connect(m_up, SIGNAL(clicked()), host, SLOT(stepUp()));
    QObject::connect(m_down, SIGNAL(clicked()), host, SLOT(stepDown()));
    for (QYWBaseButton* b : { m_up, m_down }) {
        QObject::connect(b, SIGNAL(pressed()), host, SLOT(pressBtn()));
        QObject::connect(b, SIGNAL(released()), host, SLOT(releseBtn()));
    }
    place(host);
    return true;
}

void QYWSpinArrows::setMargins(QAbstractSpinBox* host, int left, int top, int right, int bottom)
{
    m_margins[0] = qint16(left);
    m_margins[1] = qint16(top);
    m_margins[2] = qint16(right);
    m_margins[3] = qint16(bottom);
    place(host);
    host->update();
    host->updateGeometry();
}

QMargins QYWSpinArrows::margins() const
{
    return QMargins(m_margins[0], m_margins[1], m_margins[2], m_margins[3]);
}

void QYWSpinArrows::place(const QAbstractSpinBox* host)
{
    if (!m_up || !m_down)
        return;
    const int W = host->width();
    const int H = host->height();
    const int T = m_margins[1];
    const int R = m_margins[2];
    const int B = m_margins[3];
    // A negative left margin is recomputed from the current width, so the column follows resizes.
    const int L = m_margins[0] < 0 ? W - m_up->width() - R : m_margins[0];
    if (m_imageSizeLayout) {
        m_up->move(L, T);
        m_down->move(L, H - B - m_down->height());
    } else {
        // Shares out the height: H = 24 with T = B = 2 gives both buttons 10, the upper at y 2 and
        // the lower at 24 - 2 - 10 = 12.
        m_up->setGeometry(L, T, W - L - R, (H - T - B) / 2);
        m_down->setGeometry(L, H - B - m_up->height(), m_up->width(), H - B - m_up->height() - T);
    }
}

void QYWSpinArrows::press(QObject* host, const QObject* sender)
{
    m_repeatUp = sender == m_up;
    m_repeatTicks = 0;
    if (m_repeatTimer)
        host->killTimer(m_repeatTimer);
    m_repeatTimer = host->startTimer(kRepeatIntervalMs, Qt::CoarseTimer);
}

void QYWSpinArrows::release(QObject* host)
{
    if (m_repeatTimer)
        host->killTimer(m_repeatTimer);
    m_repeatTimer = 0;
}

int QYWSpinArrows::tick(int timerId)
{
    if (timerId != m_repeatTimer || m_repeatTimer == 0)
        return 0;
    // The first six ticks return 0, so a held arrow takes its first repeat step on the seventh,
    // about 700 ms after the press, and one per 100 ms from then on.
    const bool repeat = m_repeatTicks >= kRepeatDelayTicks;
    ++m_repeatTicks;
    return repeat ? (m_repeatUp ? 1 : -1) : 0;
}

#include "QYWDoubleSpinBox.h"

#include "QYWBaseButton.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QTimerEvent>

namespace {

// Ticks of the 100 ms repeat timer before a held arrow starts repeating.
const int kRepeatDelayTicks = 6;
const int kRepeatIntervalMs = 100;

} // namespace

QYWDoubleSpinBox::QYWDoubleSpinBox(QWidget* parent)
    : QDoubleSpinBox(parent)
    , QYWBaseRectImageDraw(this)
{
    setAcceptDrops(false);
    setAttribute(Qt::WA_MacShowFocusRect, false);
}

QYWDoubleSpinBox::~QYWDoubleSpinBox()
{
    delete m_up;
    delete m_down;
}

bool QYWDoubleSpinBox::setBackgroundImage(const QString& path)
{
    if (!QYWBaseRectImageDraw::setBackgroundImage(path))
        return false;
    setStyleSheet(QStringLiteral("QDoubleSpinBox {background-color:transparent;border:none}"));
    return true;
}

bool QYWDoubleSpinBox::setUpAndDownBtnImage(const QString& up, const QString& down, bool imageSizeLayout)
{
    delete m_up;
    delete m_down;
    m_up = nullptr;
    m_down = nullptr;
    if (m_repeatTimer) {
        killTimer(m_repeatTimer);
        m_repeatTimer = 0;
    }
    if (!QFileInfo(up).isFile())
        return false;
    m_up = new QYWBaseButton(this);
    m_down = new QYWBaseButton(this);
    for (QYWBaseButton* b : { m_up, m_down })
        b->setFocusPolicy(Qt::NoFocus);
    m_up->setButtonImage(up, true);
    m_down->setButtonImage(down, true);
    m_up->show();
    m_down->show();
    m_imageSizeLayout = imageSizeLayout;
    connect(m_up, SIGNAL(clicked()), this, SLOT(stepUp()));
    connect(m_down, SIGNAL(clicked()), this, SLOT(stepDown()));
    for (QYWBaseButton* b : { m_up, m_down }) {
        connect(b, SIGNAL(pressed()), this, SLOT(pressBtn()));
        connect(b, SIGNAL(released()), this, SLOT(releseBtn()));
    }
    placeButtons();
    return true;
}

void QYWDoubleSpinBox::setBtnMargins(int left, int top, int right, int bottom)
{
    m_margins[0] = qint16(left);
    m_margins[1] = qint16(top);
    m_margins[2] = qint16(right);
    m_margins[3] = qint16(bottom);
    placeButtons();
    update();
    updateGeometry();
}

void QYWDoubleSpinBox::setBtnMargins(const QMargins& m)
{
    setBtnMargins(m.left(), m.top(), m.right(), m.bottom());
}

QMargins QYWDoubleSpinBox::btnMargins() const
{
    return QMargins(m_margins[0], m_margins[1], m_margins[2], m_margins[3]);
}

void QYWDoubleSpinBox::setTextMargins(int left, int top, int right, int bottom)
{
    lineEdit()->setTextMargins(left, top, right, bottom);
}

QYWBaseButton* QYWDoubleSpinBox::upButton() const
{
    return m_up;
}

QYWBaseButton* QYWDoubleSpinBox::downButton() const
{
    return m_down;
}

int QYWDoubleSpinBox::repeatTimerId() const
{
    return m_repeatTimer;
}

void QYWDoubleSpinBox::placeButtons()
{
    if (!m_up || !m_down)
        return;
    const int W = width();
    const int H = height();
    const int T = m_margins[1];
    const int R = m_margins[2];
    const int B = m_margins[3];
    // A negative left margin is recomputed from the current width, so the column follows resizes.
    const int L = m_margins[0] < 0 ? W - m_up->width() - R : m_margins[0];
    if (m_imageSizeLayout) {
        m_up->move(L, T);
        m_down->move(L, H - B - m_down->height());
    } else {
        m_up->setGeometry(L, T, W - L - R, (H - T - B) / 2);
        m_down->setGeometry(L, H - B - m_up->height(), m_up->width(), H - B - m_up->height() - T);
    }
}

void QYWDoubleSpinBox::pressBtn()
{
    m_repeatUp = sender() == m_up;
    m_repeatTicks = 0;
    if (m_repeatTimer)
        killTimer(m_repeatTimer);
    m_repeatTimer = startTimer(kRepeatIntervalMs, Qt::CoarseTimer);
}

void QYWDoubleSpinBox::releseBtn()
{
    if (m_repeatTimer)
        killTimer(m_repeatTimer);
    m_repeatTimer = 0;
}

void QYWDoubleSpinBox::timerEvent(QTimerEvent* event)
{
    QDoubleSpinBox::timerEvent(event);
    if (event->timerId() != m_repeatTimer || m_repeatTimer == 0)
        return;
    if (m_repeatTicks >= kRepeatDelayTicks) {
        if (m_repeatUp)
            stepUp();
        else
            stepDown();
    }
    ++m_repeatTicks;
}

void QYWDoubleSpinBox::paintEvent(QPaintEvent* event)
{
    QYWBaseRectImageDraw::paintEvent(event);
    if (!m_up)
        QDoubleSpinBox::paintEvent(event);
}

void QYWDoubleSpinBox::showEvent(QShowEvent* event)
{
    QDoubleSpinBox::showEvent(event);
    placeButtons();
}

void QYWDoubleSpinBox::resizeEvent(QResizeEvent* event)
{
    QDoubleSpinBox::resizeEvent(event);
    placeButtons();
}

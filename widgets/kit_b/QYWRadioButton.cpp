/*
 * Joins a Qt radio button with two drawing helpers, one for a box with text and one for an image
 * push button. m_pushButtonMode, set by setCheckImage, decides which helper receives the settings
 * and the painting. Qt keeps the checked state and emits the signals in both modes; in push-button
 * mode the mouse handlers also tell the button helper. Each change to checked moves the Tab stop
 * of the exclusive set to this button.
 */
#include "QYWRadioButton.h"

#include <QButtonGroup>
#include <QMouseEvent>

// QRadioButton is the first base, so the widget already exists when the two helpers are given
// this.
QYWRadioButton::QYWRadioButton(QWidget* parent)
    : QRadioButton(parent)
    , QYWBaseBoxDraw(this, RadioButtonType)
    , QYWBaseButtonDraw(this)
{
    // As the kit's push buttons: Tab reaches it, a click leaves no focus on it.
    setFocusPolicy(Qt::TabFocus);
    // The group's one Tab stop is its chosen button, however it was chosen: Qt moves the stop only with the
    // focus, and a click here leaves none.
    connect(this, &QAbstractButton::toggled, this, [this](bool checked) {
        if (checked)
            becomeGroupStop();
    });
}

void QYWRadioButton::becomeGroupStop()
{
    // Without a group, the set is the auto-exclusive buttons directly under the same parent. With
    // no parent either, the list stays empty and no policy changes.
    QList<QAbstractButton*> members;
    if (group()) {
        members = group()->buttons();
    } else if (autoExclusive() && parentWidget()) {
        for (QAbstractButton* b :
            parentWidget()->findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (b->autoExclusive())
                members << b;
        }
    }
    for (QAbstractButton* b : qAsConst(members)) {
        if (!b->isCheckable())
            continue;
        // Only the Tab bit changes, so a member that takes focus by click still does:
        // Qt::StrongFocus, 0xb, becomes 0xa on the buttons not chosen.
        const int policy = b == this ? (b->focusPolicy() | Qt::TabFocus) : (b->focusPolicy() & ~Qt::TabFocus);
        b->setFocusPolicy(Qt::FocusPolicy(policy));
    }
}

QYWRadioButton::~QYWRadioButton() = default;

// The mode changes even when loading the image fails. Icon, text rectangle and alignment go to the
// helper of the current mode and are not carried over by a switch, so call this before setting
// them.
bool QYWRadioButton::setCheckImage(
    const QString& first, const QString& second, bool pushButtonMode, bool twoFrames)
{
    m_pushButtonMode = pushButtonMode;
    bool ok;
    if (pushButtonMode)
        ok = QYWBaseButtonDraw::setButtonImage(first, true);
    else
        ok = QYWBaseBoxDraw::setCheckImage(first, second, QString(), false, twoFrames);
    update();
    return ok;
}

bool QYWRadioButton::isPushButtonMode() const
{
    return m_pushButtonMode;
}

// Hides QWidget::adjustSize, which is not virtual: a call through a QWidget pointer runs Qt's
// version. In push-button mode the size is left alone.
void QYWRadioButton::adjustSize()
{
    if (!m_pushButtonMode)
        QYWBaseBoxDraw::adjustSize();
}

bool QYWRadioButton::setBtnIcon(const QString& path)
{
    return m_pushButtonMode ? QYWBaseButtonDraw::setBtnIcon(path) : QYWBaseBoxDraw::setBtnIcon(path);
}

void QYWRadioButton::setIconRect(const QRect& rect)
{
    if (m_pushButtonMode)
        QYWBaseButtonDraw::setIconRect(rect);
    else
        QYWBaseBoxDraw::setIconRect(rect);
}

Qt::Alignment QYWRadioButton::alignment() const
{
    return m_pushButtonMode ? QYWBaseButtonDraw::alignment() : QYWBaseBoxDraw::alignment();
}

void QYWRadioButton::setAlignment(Qt::Alignment alignment)
{
    if (m_pushButtonMode)
        QYWBaseButtonDraw::setAlignment(alignment);
    else
        QYWBaseBoxDraw::setAlignment(alignment);
}

void QYWRadioButton::setTextRect(const QRect& rect)
{
    if (m_pushButtonMode)
        QYWBaseButtonDraw::setTextRect(rect);
    else
        QYWBaseBoxDraw::setTextRect(rect);
}

// Uses Qt's click, so the signals fire as for a user's click and a disabled button does nothing.
void QYWRadioButton::seedClick()
{
    click();
}

// Until the helper of the current mode reports custom drawing, Qt paints the standard radio
// button.
void QYWRadioButton::paintEvent(QPaintEvent* event)
{
    if (m_pushButtonMode && QYWBaseButtonDraw::isCustomDraw())
        QYWBaseButtonDraw::paintEvent(event);
    else if (!m_pushButtonMode && QYWBaseBoxDraw::isCustomDraw())
        QYWBaseBoxDraw::paintEvent(event);
    else
        QRadioButton::paintEvent(event);
}

// Tests the same condition as paintEvent; keep the two in step, or the area that answers will not
// match what is drawn.
bool QYWRadioButton::hitButton(const QPoint& pos) const
{
    // A skinned button has no style indicator: its whole face answers.
    if ((m_pushButtonMode && QYWBaseButtonDraw::isCustomDraw())
        || (!m_pushButtonMode && QYWBaseBoxDraw::isCustomDraw()))
        return rect().contains(pos);
    return QRadioButton::hitButton(pos);
}

// In an exclusive set of several buttons Qt refuses to uncheck the chosen one, so pressing it
// again keeps the choice, and so does the click that follows on release.
void QYWRadioButton::mousePressEvent(QMouseEvent* event)
{
    if (m_pushButtonMode) {
        QYWBaseButtonDraw::mousePressEvent(event);
        // Checked on the press, not on the release, so the group answers at once.
        setChecked(!isChecked());
    }
    QAbstractButton::mousePressEvent(event);
}

void QYWRadioButton::mouseReleaseEvent(QMouseEvent* event)
{
    // The helper goes first: Qt's handler emits clicked, and a slot may change or even delete this
    // button.
    if (m_pushButtonMode)
        QYWBaseButtonDraw::mouseReleaseEvent(event);
    QAbstractButton::mouseReleaseEvent(event);
}

void QYWRadioButton::mouseMoveEvent(QMouseEvent* event)
{
    QRadioButton::mouseMoveEvent(event);
}

void QYWRadioButton::enterEvent(QEvent* event)
{
    if (m_pushButtonMode)
        QYWBaseButtonDraw::enterEvent(event);
    QWidget::enterEvent(event);
}

void QYWRadioButton::leaveEvent(QEvent* event)
{
    if (m_pushButtonMode)
        QYWBaseButtonDraw::leaveEvent(event);
    QWidget::leaveEvent(event);
}

void QYWRadioButton::changeEvent(QEvent* event)
{
    QAbstractButton::changeEvent(event);
    if (m_pushButtonMode)
        QYWBaseButtonDraw::changeEvent(event);
    // Runs in both modes, so a change such as disabling is repainted in box mode too, where no
    // helper is told.
    update();
}

// Unlike the mouse events, focus changes reach the button helper in both modes.
void QYWRadioButton::focusInEvent(QFocusEvent* event)
{
    QAbstractButton::focusInEvent(event);
    QYWBaseButtonDraw::focusInEvent(event);
}

void QYWRadioButton::focusOutEvent(QFocusEvent* event)
{
    QAbstractButton::focusOutEvent(event);
    QYWBaseButtonDraw::focusOutEvent(event);
}

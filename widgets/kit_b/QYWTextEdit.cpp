/*
 * Hosts a QTextEdit inside margins and paints the skin behind it. Painting goes to the image base
 * class, resizes and margin changes go through placeEdit(), and each change of the inner document
 * is sent on as the whole plain text in textChanged().
 */
#include "QYWTextEdit.h"

#include "FocusMark.h"

#include <QTextEdit>

QYWTextEdit::QYWTextEdit(QWidget* parent)
    : QWidget(parent)
    , QYWBaseRectImageDraw(this)
{
    setAcceptDrops(false);
    m_edit = new QTextEdit(this);
    m_edit->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_edit->setAcceptDrops(false);
    // Its texts (a watermark, a tag comment) have no use for a tab character: Tab walks on to the next
    // control, as it does from every other field of the window.
    m_edit->setTabChangesFocus(true);
    connect(m_edit, SIGNAL(textChanged()), this, SLOT(textEditChange()));
    FocusMark::follow(this, m_edit);
    placeEdit();
}

QYWTextEdit::~QYWTextEdit()
{
    delete m_edit;
}

bool QYWTextEdit::setBackgroundImage(const QString& path)
{
    if (!QYWBaseRectImageDraw::setBackgroundImage(path))
        return false;
    // Only a loaded skin clears the edit's own background and border; after a failure the edit
    // keeps the look it had.
    m_edit->setStyleSheet(QStringLiteral("QTextEdit {background-color:transparent;border:none}"));
    return true;
}

void QYWTextEdit::setEditMargins(int left, int top, int right, int bottom)
{
    m_margins[0] = qint16(left);
    m_margins[1] = qint16(top);
    m_margins[2] = qint16(right);
    m_margins[3] = qint16(bottom);
    placeEdit();
    update();
    updateGeometry();
}

void QYWTextEdit::setEditMargins(const QMargins& m)
{
    setEditMargins(m.left(), m.top(), m.right(), m.bottom());
}

QMargins QYWTextEdit::editMargins() const
{
    return QMargins(m_margins[0], m_margins[1], m_margins[2], m_margins[3]);
}

QTextEdit* QYWTextEdit::textEdit() const
{
    return m_edit;
}

void QYWTextEdit::textEditChange()
{
    emit textChanged(m_edit->toPlainText());
}

void QYWTextEdit::placeEdit()
{
    // QRect counts both corners as inside, hence the - 1: width 100 with side margins of 4 gives x
    // from 4 to 95, 92 pixels.
    m_edit->setGeometry(QRect(
        QPoint(m_margins[0], m_margins[1]), QPoint(width() - 1 - m_margins[2], height() - 1 - m_margins[3])));
}

void QYWTextEdit::paintEvent(QPaintEvent* event)
{
    QYWBaseRectImageDraw::paintEvent(event);
}

void QYWTextEdit::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeEdit();
}

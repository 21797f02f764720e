#include "QYWLineEdit.h"

#include <QRegExp>
#include <QRegExpValidator>

QYWLineEdit::QYWLineEdit(QWidget* parent)
    : QLineEdit(parent)
    , QYWBaseRectImageDraw(this)
{
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setAcceptDrops(false);
    m_textColor = palette().color(QPalette::Text);
}

QYWLineEdit::~QYWLineEdit() = default;

bool QYWLineEdit::setBackgroundImage(const QString& path)
{
    if (!QYWBaseRectImageDraw::setBackgroundImage(path))
        return false;
    setStyleSheet(
        QStringLiteral("QLineEdit {background-color:transparent;border:none; padding: 0px 0px 1px -2px}"));
    setTextMargins(3, 0, 2, 0);
    return true;
}

void QYWLineEdit::onlyInputNumber()
{
    setValidator(
        new QRegExpValidator(QRegExp(QStringLiteral("^[0-9]*[1-9][0-9]*$"), Qt::CaseSensitive), this));
}

void QYWLineEdit::setAlignment(Qt::Alignment alignment)
{
    QLineEdit::setAlignment(alignment);
}

void QYWLineEdit::setPalette(const QPalette& palette)
{
    QLineEdit::setPalette(palette);
    m_textColor = palette.color(QPalette::Text);
}

void QYWLineEdit::setPlaceholderText(const QString& text)
{
    QLineEdit::setPlaceholderText(text);
    m_placeholderText = text;
}

void QYWLineEdit::setPlaceholderTextColor(const QColor& color, bool placeholderMode)
{
    m_placeholderColor = color;
    m_placeholderMode = placeholderMode;
    if (placeholderMode && text().isEmpty()) {
        QLineEdit::setPlaceholderText(m_placeholderText);
        applyTextColor(m_placeholderColor);
    }
}

QColor QYWLineEdit::editTextColor() const
{
    return m_textColor;
}

void QYWLineEdit::applyTextColor(const QColor& color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::All, QPalette::Text, color);
    // The placeholder takes the same colour; the remembered editing colour is kept apart.
    pal.setColor(QPalette::All, QPalette::PlaceholderText, color);
    QLineEdit::setPalette(pal);
}

void QYWLineEdit::paintEvent(QPaintEvent* event)
{
    QYWBaseRectImageDraw::paintEvent(event);
    QLineEdit::paintEvent(event);
}

void QYWLineEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (!m_placeholderMode)
        return;
    QLineEdit::setPlaceholderText(QString());
    applyTextColor(m_textColor);
}

void QYWLineEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (!m_placeholderMode || !text().isEmpty())
        return;
    QLineEdit::setPlaceholderText(m_placeholderText);
    applyTextColor(m_placeholderColor);
}

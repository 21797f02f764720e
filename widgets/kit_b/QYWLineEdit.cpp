/*
 * Draws a line edit over a skin and adds two things that depend on focus. Without focus, text too
 * wide for the field is painted in elided form, while the stored text stays whole; with focus the
 * toolkit paints and scrolls as usual. In placeholder mode, gaining focus clears the placeholder
 * and restores the editing colour, and losing it while empty brings both placeholder and its
 * colour back. The class therefore remembers its own placeholder text and editing colour, since
 * the toolkit's values change with focus.
 */
#include "QYWLineEdit.h"

#include <QPainter>
#include <QRegExp>
#include <QRegExpValidator>
#include <QStyle>
#include <QStyleOptionFrame>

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
    // 007 and 10 are accepted. A lone 0 can be typed, as a later digit may complete it, but does
    // not count as acceptable input; letters and signs are refused.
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
    // Remembered here and not in applyTextColor, which calls the base setPalette so that the
    // placeholder colour never overwrites the editing colour.
    m_textColor = palette.color(QPalette::Text);
}

void QYWLineEdit::setPlaceholderText(const QString& text)
{
    QLineEdit::setPlaceholderText(text);
    // Own copy, because focusInEvent empties the toolkit's placeholder and focusOutEvent needs the
    // text again.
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

void QYWLineEdit::setElideMode(Qt::TextElideMode mode)
{
    m_elideMode = mode;
    update();
}

QRect QYWLineEdit::textArea() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    // The toolkit's own text box: the contents less the text margins and its 2 x 1 pixel inset.
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    // Contents of 100 x 24 with text margins 3, 0, 2, 0 leave 95 x 24, and after the inset 91 x 22
    // starting at 5, 1.
    return contents.marginsRemoved(textMargins()).adjusted(2, 1, -2, -1);
}

QString QYWLineEdit::shownText() const
{
    const QString whole = text();
    // In a password mode text() holds the real characters, so an elided copy would show them;
    // returning the whole text makes paintEvent leave the masked drawing to the toolkit.
    if (m_elideMode == Qt::ElideNone || hasFocus() || echoMode() != QLineEdit::Normal)
        return whole;
    const QFontMetrics metrics(font());
    const int room = textArea().width();
    if (metrics.horizontalAdvance(whole) <= room)
        return whole;
    return m_elideMode == Qt::ElideMiddle ? elidePath(metrics, whole, room)
                                          : metrics.elidedText(whole, m_elideMode, room);
}

// Example with every character 10 wide and width 160: C:/data/report.txt needs 180. The tail
// /report.txt and the ellipsis take 120, leaving 40 for four characters of the start, so the
// result is C:/d…/report.txt.
QString QYWLineEdit::elidePath(const QFontMetrics& metrics, const QString& path, int width)
{
    if (metrics.horizontalAdvance(path) <= width)
        return path;
    const QString dots(QChar(0x2026));
    // The last name, a folder's trailing separator kept with it.
    const auto separator = [&path](int i) { return path.at(i) == QLatin1Char('/') || path.at(i) == QLatin1Char('\\'); };
    int end = path.size();
    while (end > 0 && separator(end - 1))
        --end;
    int cut = end;
    while (cut > 0 && !separator(cut - 1))
        --cut;
    if (cut > 0)
        --cut; // the separator goes with the name
    const QString tail = path.mid(cut);
    const int headRoom = width - metrics.horizontalAdvance(dots + tail);
    // A cut of 0 means there is no separator before the name, or only one at the very start, so
    // there is no head to shorten. That case, and a name too wide by itself, falls through to
    // eliding on the left.
    if (cut > 0 && headRoom >= 0) {
        int take = 0;
        while (take < cut && metrics.horizontalAdvance(path.left(take + 1)) <= headRoom)
            ++take;
        return path.left(take) + dots + tail;
    }
    return metrics.elidedText(path, Qt::ElideLeft, width);
}

void QYWLineEdit::paintEvent(QPaintEvent* event)
{
    QYWBaseRectImageDraw::paintEvent(event);
    const QString shown = shownText();
    // Equal text means nothing was elided, and the toolkit draws it with cursor, selection,
    // placeholder or mask.
    if (shown == text()) {
        QLineEdit::paintEvent(event);
        return;
    }
    // Only the elided text: a field that does not have the focus shows no cursor or selection.
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    const Qt::Alignment vertical = QLineEdit::alignment() & Qt::AlignVertical_Mask;
    painter.drawText(textArea(), Qt::AlignLeft | (vertical ? vertical : Qt::AlignVCenter), shown);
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
    // Text that was entered keeps the editing colour; only an empty field goes back to the
    // placeholder look.
    if (!m_placeholderMode || !text().isEmpty())
        return;
    QLineEdit::setPlaceholderText(m_placeholderText);
    applyTextColor(m_placeholderColor);
}

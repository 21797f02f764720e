/*
 * Turns one tag text into a number and a count string, and such a pair back into a text.
 */
#include "TagNumberText.h"

void TagNumberText::split(const QString& text, QString& number, QString& count)
{
    if (text.isEmpty())
        return;
    QString t = text;
    t.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const int slash = t.indexOf(QLatin1Char('/'));
    if (slash < 0) {
        // count keeps what the caller passed in.
        number = t;
        return;
    }
    number = t.left(slash);
    count = t.mid(slash + 1);
    if (number.isEmpty())
        number = QStringLiteral("0");
    if (count.isEmpty())
        count = QStringLiteral("0");
}

QString TagNumberText::join(const QString& number, const QString& count)
{
    // toInt gives 0 for text that is no whole number, so "abc" counts as 0; "03" and "12" join as
    // "3/12".
    const int n = number.toInt();
    const int m = count.toInt();
    if (n <= 0)
        return QString();
    if (m <= 0)
        return QString::number(n);
    return QStringLiteral("%1/%2").arg(n).arg(m);
}

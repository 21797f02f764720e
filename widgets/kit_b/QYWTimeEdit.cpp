/*
 * Opens the date-time editor on its time part, at midnight unless given a time.
 */
#include "QYWTimeEdit.h"

QYWTimeEdit::QYWTimeEdit(QWidget* parent)
    : QYWDateTimeEdit(QTime(0, 0, 0, 0), QVariant::Time, parent)
{
}

QYWTimeEdit::QYWTimeEdit(const QTime& time, QWidget* parent)
    : QYWDateTimeEdit(time, QVariant::Time, parent)
{
}

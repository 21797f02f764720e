#pragma once

#include "QYWDateTimeEdit.h"

#include <QTime>

// The time-only form of the kit's date-time editor.
class QYWTimeEdit : public QYWDateTimeEdit
{
    Q_OBJECT

public:
    explicit QYWTimeEdit(QWidget* parent = nullptr);
    explicit QYWTimeEdit(const QTime& time, QWidget* parent = nullptr);
};

#pragma once

#include <QScrollBar>
#include <QString>

// A vertical scroll bar styled wholly by a style sheet: a thin dark handle in a transparent groove,
// with optional image arrows appended as rules.
class StyleScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    explicit StyleScrollBar(QWidget* parent = nullptr);

    static QString baseStyleSheet();
    // Arrow images for the normal and the hover look; an empty path adds no rule.
    void setImageUpallow(const QString& normal, const QString& hover);
    void setImageDownallow(const QString& normal, const QString& hover);

private:
    void appendRule(const QString& rule, QString path);
};

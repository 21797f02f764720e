#pragma once

#include "QYWBaseRectImageDraw.h"

#include <QLineEdit>

// The kit's line edit: the toolkit's editing over a nine-grid skin image, optionally limited to positive
// whole numbers and with a placeholder of its own colour.
class QYWLineEdit : public QLineEdit, public QYWBaseRectImageDraw
{
    Q_OBJECT

public:
    explicit QYWLineEdit(QWidget* parent = nullptr);
    ~QYWLineEdit() override;

    // The skin; when it loads, the edit itself becomes transparent and borderless.
    bool setBackgroundImage(const QString& path);
    // Accepts only whole numbers with at least one digit other than 0.
    void onlyInputNumber();
    void setAlignment(Qt::Alignment alignment);
    void setPalette(const QPalette& palette);
    void setPlaceholderText(const QString& text);
    void setPlaceholderTextColor(const QColor& color, bool placeholderMode);
    QColor editTextColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void applyTextColor(const QColor& color);

    QColor m_placeholderColor;
    QColor m_textColor;
    bool m_placeholderMode = false;
    QString m_placeholderText;
};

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
    // How a text wider than the field is shown while the field has no focus: Qt::ElideMiddle keeps a
    // path's start and its file name in view (elidePath). Qt::ElideNone (the default) scrolls as the
    // toolkit does. The text itself is kept whole.
    void setElideMode(Qt::TextElideMode mode);
    Qt::TextElideMode elideMode() const { return m_elideMode; }
    // The text as drawn: elided, or the whole text when it fits, has the focus or eliding is off.
    QString shownText() const;
    // A path elided to the width: whole when it fits; else its last name (file or folder, with the separator
    // before it) whole after as much of the start as fits and an ellipsis; else an ellipsis and the end
    // of that name.
    static QString elidePath(const QFontMetrics& metrics, const QString& path, int width);

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void applyTextColor(const QColor& color);
    QRect textArea() const;

    QColor m_placeholderColor;
    QColor m_textColor;
    bool m_placeholderMode = false;
    QString m_placeholderText;
    Qt::TextElideMode m_elideMode = Qt::ElideNone;
};

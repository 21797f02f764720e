#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

// A widget that carries the text settings of a label it draws: family, weight, pixel size, colours, or
// one whole font.
class QCommonWidget : public QWidget
{
    Q_OBJECT

public:
    explicit QCommonWidget(QWidget* parent = nullptr);
    ~QCommonWidget() override;

    void setPixelSize(int size) { m_pixelSize = size; }
    void setFamily(const QString& family) { m_family = family; }
    // From now on the label is drawn with this font; the QWidget font is left alone.
    void setFont(const QFont& font);
    // Both the enabled and the disabled colour.
    void setTextColor(const QColor& color);
    void setDisColor(const QColor& color) { m_disabledColor = color; }

protected:
    // The font the label is drawn with, given the painter's current font.
    QFont labelFont(const QFont& painterFont) const;
    QColor labelColor() const { return isEnabled() ? m_textColor : m_disabledColor; }

private:
    QString m_family { QStringLiteral("Tahoma") };
    bool m_bold = false;
    QColor m_textColor { 0, 0, 0 };
    QColor m_disabledColor { 0, 0, 0 };
    int m_pixelSize = 12;
    QFont* m_font = nullptr;
};

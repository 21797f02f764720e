#pragma once

#include "QCustomImageWidget.h"

#include <QColor>
#include <QString>

class QCustomSpinButton;
class QLineEdit;

// An image-framed integer spin box over [minimum, maximum) with two arrow buttons; changes are not
// reported, the owner reads getValue. Typed numbers are clamped into the range, an emptied field shows 0.
class QCustomSpinBox : public QCustomImageWidget
{
    Q_OBJECT

public:
    explicit QCustomSpinBox(QWidget* parent = nullptr);

    void SetEditText(int value);
    void setRange(int minimum, int maximum);
    void setValue(int value);
    int getValue() const { return m_value; }
    // The normal and disabled text colours; the one for the current state shows at once.
    void setEditColor(const QColor& normal, const QColor& disabled);
    void setUpAndDownBtnImage(const QString& up, const QString& down);

    QLineEdit* lineEdit() const { return m_edit; }
    QCustomSpinButton* upButton() const { return m_up; }
    QCustomSpinButton* downButton() const { return m_down; }

public slots:
    void OnBtnUp();
    void OnBtnDown();
    void editTextChange(const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int clamped(long long value) const;
    void layoutChildren();
    void applyTextColour(const QColor& colour);

    QLineEdit* m_edit = nullptr;
    QCustomSpinButton* m_up = nullptr;
    QCustomSpinButton* m_down = nullptr;
    int m_value = 0;
    int m_minimum = 0;
    int m_maximum = 100;
    QColor m_normalColour { 69, 69, 69 };
    QColor m_disabledColour { 98, 120, 120 };
};

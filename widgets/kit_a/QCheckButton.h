#pragma once

#include "QCommonWidget.h"

#include <QFont>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QString>

class QPainter;

// The kit's check box and radio button: a box drawn from a checked and an unchecked picture with a label
// beside it. Every press toggles (a radio button only checks) and emits clicked(). A disabled button shows
// its disabled pictures, where it has them, and the disabled text colour.
class QCheckButton : public QCommonWidget
{
    Q_OBJECT

public:
    explicit QCheckButton(QWidget* parent = nullptr);
    ~QCheckButton() override;

    void setText(const QString& text);
    QString text() const { return m_text; }
    // False when either picture cannot be read; then nothing changes.
    bool setCheckImage(const QString& checkedPath, const QString& uncheckedPath);
    // The pictures shown while disabled; false when either cannot be read.
    bool setDisabledCheckImage(const QString& checkedPath, const QString& uncheckedPath);
    void setFont(const QFont& font);
    void adjustSize();
    void setTextRect(const QRect& rect)
    {
        m_textRect = rect;
        m_textToEdge = false;
    }
    QRect textRect() const { return m_textRect; }
    QRect boxRect() const { return m_boxRect; }
    // Whether the label is drawn shortened for lack of room.
    bool isLabelElided() const;
    void setChecked(bool checked);
    bool isChecked() const { return m_checkState == Qt::Checked; }
    int checkState() const { return m_checkState; }
    // A radio button belongs to the set of radio buttons beside it (the same parent): the set is one Tab
    // stop, its checked button, and the arrows check and focus the button before or after it.
    void setButtonType(bool radio);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    // Space presses a focused button as a click does.
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // A press, by the mouse or Space: a radio button checks, a check box toggles; then clicked().
    void press();
    void drawFocusMark(QPainter& painter, const QRect& content) const;
    // The radio buttons of this one's set, as they read (top to bottom, then left to right).
    QList<QCheckButton*> radioSet() const;
    // The checked radio button is its set's one Tab stop; the others take no focus.
    void updateSetStop();

    QString m_text;
    QRect m_textRect { 0, 0, 0, 0 };
    // The label reaches the right edge, whatever width the button takes later.
    bool m_textToEdge = false;
    QPixmap* m_checkedImage = nullptr;
    QPixmap* m_uncheckedImage = nullptr;
    QPixmap m_disabledCheckedImage;
    QPixmap m_disabledUncheckedImage;
    QRect m_boxRect { 0, 0, 0, 0 };
    bool m_radio = false;
    int m_checkState = Qt::Unchecked;
    QFont m_measuringFont;
};

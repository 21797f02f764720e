#pragma once

#include "QCustomImageWidget.h"

#include <QColor>
#include <QString>
#include <QTime>

#include <cstdint>

class QTextImageButton;
class QTimeEditEx;

// An image-framed "hh:mm:ss.zzz" editor of media times in microseconds. Its arrows carry a step into the
// next higher section like a clock, within the range. Typing is never held to the range: each keystroke
// that leaves a time inside the range reports it (a player can follow), any other text (a section half
// typed, a time outside the range) reports nothing, and the owner's answers to what was typed wait until
// editing ends (Enter or the focus leaving). Typing that ends on a text that is not a time in the range
// asks again for the time from before it, so that nothing typed on the way stays; the field then shows
// the time the owner keeps. The editor reports with emitTimeChange and shows a new time only when its
// owner answers with setCurrentTime. The inner Qt editor holds one day: times of 24 h or more are kept as
// microseconds but not shown, and the range ends at 23:59:59.999.
class QCustomTimeEdit : public QCustomImageWidget
{
    Q_OBJECT

public:
    explicit QCustomTimeEdit(QWidget* parent = nullptr);

    void setUpAndDownBtnImage(const QString& up, const QString& down);
    void setEditColor(const QColor& normal, const QColor& disabled);
    void setTimeRange(unsigned long long minimum, unsigned long long maximum);
    void clearRange();
    // The range as the editor holds it, in whole milliseconds.
    QTime minimumTime() const;
    QTime maximumTime() const;
    void setCurrentTime(unsigned long long microseconds);
    unsigned long long getCurrentTime() const { return m_currentTime; }
    void setTimeEidtTextColor(const QColor&) { }

    static QTime IntConvertToTime(unsigned long long microseconds);
    static unsigned long long TimeConvertToInt(const QTime& time);

    // For owners that lay out or test the editor.
    QTimeEditEx* editor() const { return m_edit; }
    QTextImageButton* upButton() const { return m_up; }
    QTextImageButton* downButton() const { return m_down; }
    QTime lastTime() const { return m_lastTime; }

signals:
    void emitTimeChange(uint64_t microseconds);

public slots:
    void OnBtnUp();
    void OnBtnDown();
    void onTimeChanged(const QTime&) { }
    void timeTextEdited(const QString& text);
    void timeEditingFinished();
    void timeTextChanged(const QString&) { }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void layoutChildren();
    void applyTextColour(const QColor& colour);

    QTimeEditEx* m_edit = nullptr;
    QTextImageButton* m_up = nullptr;
    QTextImageButton* m_down = nullptr;
    QColor m_normalColour { 69, 69, 69 };
    QColor m_disabledColour { 98, 120, 120 };
    unsigned long long m_currentTime = 0;
    QTime m_lastTime;
    // True while a typed time is being reported: the owner's answer must not rewrite the text under the
    // user's cursor.
    bool m_bTyping = false;
    // Typing since editing last ended: the current time when it began, and whether the text last typed
    // was a time taken.
    bool m_bEdited = false;
    bool m_bTextTaken = false;
    unsigned long long m_typedFrom = 0;
};

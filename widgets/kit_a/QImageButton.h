#pragma once

#include "QButtonStateTracker.h"

#include <QImage>
#include <QPushButton>
#include <QRect>
#include <QString>

class QLabel;
class QMovie;

// A push button of exactly one cell of a four-state strip (normal, hover, pressed, disabled), with an
// optional white caption and an animated overlay; reports drags while pressed.
class QImageButton : public QPushButton
{
    Q_OBJECT

public:
    explicit QImageButton(QWidget* parent = nullptr);
    ~QImageButton() override;

    // False for an unreadable file, which changes nothing.
    bool setBtnImage(const QString& path);
    // Overlay movie in a label at (x, y); needs the strip first. A second call replaces movie and label.
    void setBtnanimation(int x, int y, const QString& movieFile);
    void setAnimationStart(bool start);
    bool getAnimationState() const { return m_animationRunning; }
    void setBtnText(const QRect& rect, const QString& text, bool show);
    void setShowBtnText(bool show) { m_showText = show; }
    void setFontSize(int pixelSize) { m_fontSize = pixelSize; }
    void setOverState(bool over) { m_overState = over; }
    void setBtnState(int state) { m_tracker.setState(state); }
    int btnState() const { return m_tracker.state(); }
    QLabel* movieLabel() const { return m_movieLabel; }

signals:
    void mouseMove(QMouseEvent* event, int pressX);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int m_pressX = 0;
    QImage* m_strip = nullptr;
    QLabel* m_movieLabel = nullptr;
    QMovie* m_movie = nullptr;
    bool m_animationRunning = false;
    QRect m_textRect;
    bool m_showText = false;
    QString m_text;
    QButtonStateTracker m_tracker;
    int m_fontSize = 9;
    bool m_overState = false;
};

#pragma once

#include <QPixmap>
#include <QScrollBar>
#include <QString>

class QImageButton;

// A scroll bar painted in two flat colours and moved by two image arrow buttons in steps of 20.
class ScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    explicit ScrollBar(QWidget* parent = nullptr);
    ~ScrollBar() override;

    // The pictures are kept for a skin to come; painting does not use them yet.
    void setImageBackground(const QString& path);
    void setImageSlider(const QString& path);
    void setImageSliderMiddle(const QString& path);
    void setImageUpallow(const QString& path);
    void setImageDownallow(const QString& path);
    void setSpecialTreeLeft(bool on) { m_specialTreeLeft = on; }
    QImageButton* upButton() const { return m_up; }
    QImageButton* downButton() const { return m_down; }
    // The handle's rectangle as painted; empty when page step + maximum is 0.
    QRect handleRect() const;

public slots:
    void UP();
    void DOWN();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static void replace(QPixmap*& held, const QString& path);

    QPixmap* m_background = nullptr;
    QPixmap* m_slider = nullptr;
    QPixmap* m_sliderMiddle = nullptr;
    QImageButton* m_up = nullptr;
    QImageButton* m_down = nullptr;
    bool m_specialTreeLeft = false;
};

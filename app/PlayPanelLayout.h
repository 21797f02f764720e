#pragma once

#include <QPainterPath>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;
class Ui_QVideoPlayDlg;

// Where the player panel's parts go for a panel of a given size: the black picture area, the rounded
// control strip of 200 px centred under it, the empty panel's picture, and every control of the form.
class PlayPanelLayout
{
public:
    explicit PlayPanelLayout(const QSize& panel);

    QRect pictureArea() const;
    QPainterPath controlStrip() const;
    // Top-left corner of a ratio-2 picture of the given size in pixels.
    QPoint noFilePicture(const QSize& pixels) const;
    // The row of a strip control of the given height.
    int stripRow(int height) const;
    void place(Ui_QVideoPlayDlg& ui, QWidget* audioView) const;

private:
    int m_width;
    int m_height;
};

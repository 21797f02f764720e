/*
 * Turns the panel's size into positions, all measured so that the bottom 40 pixels are kept for
 * the controls. The query methods only compute and change no widget; place moves the form's
 * controls and the audio view. It reads the widgets' current sizes, so images, fonts and text that
 * alter a size must be set before it runs. Within place the order matters too, because several
 * controls are positioned from a neighbour that has just been moved.
 */
#include "PlayPanelLayout.h"

#include "ui_QVideoPlayDlg.h"

PlayPanelLayout::PlayPanelLayout(const QSize& panel)
    : m_width(panel.width())
    , m_height(panel.height())
{
}

QRect PlayPanelLayout::pictureArea() const
{
    // A QRect built from two points includes both corners. A 640 x 480 panel gives (5, 10) to
    // (634, 439), which leaves 5 pixels at each side, 10 above and 40 below.
    return QRect(QPoint(5, 10), QPoint(m_width - 6, m_height - 41));
}

QPainterPath PlayPanelLayout::controlStrip() const
{
    // For a 640 x 480 panel the strip runs from x 220 to 419 and from y 446 to 473.
    const int L = (m_width - 200) / 2;
    const int T = m_height - 34;
    const int R = L + 199;
    const int B = m_height - 7;
    QPainterPath strip;
    strip.moveTo(R - 5, T);
    strip.lineTo(L + 5, T);
    // Each corner is a curve whose control point is the square corner itself, rounding off 5
    // pixels.
    strip.quadTo(L, T, L, T + 5);
    strip.lineTo(L, B - 5);
    strip.quadTo(L, B, L + 5, B);
    strip.lineTo(R - 5, B);
    strip.quadTo(R, B, R, B - 5);
    strip.lineTo(R, T + 5);
    strip.quadTo(R, T, R - 5, T);
    return strip;
}

QPoint PlayPanelLayout::noFilePicture(const QSize& pixels) const
{
    // Halving turns pixels into widget units. A 200 x 100 picture in a 640 x 480 panel lands at
    // (270, 175), 20 above the centre of the space over the controls.
    return QPoint((m_width - pixels.width() / 2) / 2, (m_height - 40 - pixels.height() / 2) / 2 - 20);
}

int PlayPanelLayout::stripRow(int height) const
{
    // Puts the control's middle 20 pixels above the panel's bottom whatever its height: at panel
    // height 480, a control 20 high starts at 450.
    return m_height - (height + 40) / 2;
}

void PlayPanelLayout::place(Ui_QVideoPlayDlg& ui, QWidget* audioView) const
{
    const int W = m_width;
    const int H = m_height;
    // A control placed by its right edge (x + width - 1).
    auto rightAt = [this](QWidget* w, int right) { w->move(right - w->width() + 1, stripRow(w->height())); };
    auto leftAt = [this](QWidget* w, int left) { w->move(left, stripRow(w->height())); };
    auto right = [](const QWidget* w) { return w->x() + w->width() - 1; };

    ui.m_labDrag->move((W - ui.m_labDrag->width()) / 2, (H - ui.m_labDrag->height()) / 2 + 40);
    leftAt(ui.m_labPlayTime, 10);
    // Play and pause share one right edge, so either can stand in the same place. With W = 640
    // that edge is 312 and the stop button starts at 327.
    rightAt(ui.m_btnPlay, W / 2 - 8);
    rightAt(ui.m_btnPause, W / 2 - 8);
    // Outward from the centre, each control needs the final x of the one before it.
    rightAt(ui.m_btnPrevious, ui.m_btnPlay->x() - 16);
    rightAt(ui.m_btnPreviousKey, ui.m_btnPrevious->x() - 16);
    leftAt(ui.m_btnStop, W / 2 + 7);
    leftAt(ui.m_btnNext, right(ui.m_btnStop) + 15);
    leftAt(ui.m_btnNextKey, right(ui.m_btnNext) + 15);
    rightAt(ui.m_soundSlider, W - 11);
    // Both sound buttons take the place of the open one.
    const int soundRight = ui.m_soundSlider->x() - 6;
    ui.m_btnSoundOpen->move(
        soundRight - ui.m_btnSoundOpen->width() + 1, stripRow(ui.m_btnSoundOpen->height()));
    ui.m_btnSoundClose->move(ui.m_btnSoundOpen->x(), stripRow(ui.m_btnSoundClose->height()));
    audioView->move((W - audioView->width()) / 2, (H - 40 - audioView->height()) / 2);
}

/*
 * Gives the player panel its fixed appearance. apply works on a form whose widgets already exist,
 * so it must follow the form's setupUi; it loads images by resource path and sets label fonts and
 * colours through the two local helpers. levelView is independent of the form and hands back a
 * filled set of drawing values. Since apply resizes the time label, it belongs before
 * PlayPanelLayout::place, which reads widget sizes.
 */
#include "PlayPanelSkin.h"

#include "QSkinImage.h"
#include "ui_QVideoPlayDlg.h"

#include <QColor>
#include <QFont>
#include <QPalette>

namespace {

void setWindowText(QWidget* widget, const QColor& color)
{
    // Edits a copy of the widget's own palette, so its other colour roles stay as they were.
    QPalette palette = widget->palette();
    // All three groups are set, or the text would change colour when the window loses focus or the
    // widget is disabled.
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
        palette.setColor(group, QPalette::WindowText, color);
    widget->setPalette(palette);
}

void setFont(QWidget* widget, const char* family, int pixels)
{
    QFont font = widget->font();
    font.setFamily(QString::fromLatin1(family));
    // A pixel size, unlike a point size, does not vary with the screen's DPI. If the family is not
    // installed, Qt picks a substitute.
    font.setPixelSize(pixels);
    widget->setFont(font);
}

} // namespace

AudioDataAttribute PlayPanelSkin::levelView()
{
    // Returned by value: a caller may adjust its copy without affecting later calls.
    AudioDataAttribute look;
    look.barWidth = 11;
    look.blockHeight = 3;
    look.gapX = 2;
    look.gapY = 2;
    look.peaks = true;
    look.acceleratingFall = 1;
    look.cornerRadius = 1.3;
    look.barColor = QColor(243, 228, 142);
    // Same colour as the bars; change both together to keep them matching.
    look.peakColor = QColor(243, 228, 142);
    look.style = 0;
    return look;
}

void PlayPanelSkin::apply(Ui_QVideoPlayDlg& ui)
{
    setWindowText(ui.m_labDrag, QColor(34, 34, 34));
    setFont(ui.m_labDrag, "helvetica neue", 18);

    ui.m_btnPlay->setBtnImage(QSkinImage::resource("/image/PlayDlg/btn_play.png"));
    ui.m_btnPause->setBtnImage(QSkinImage::resource("/image/PlayDlg/btn_pause.png"));
    ui.m_btnStop->setBtnImage(QSkinImage::resource("/image/PlayDlg/btn_stop.png"));
    ui.m_btnPrevious->setBtnImage(QSkinImage::resource("/image/PlayDlg/btn_previous_frame.png"));
    ui.m_btnNext->setBtnImage(QSkinImage::resource("/image/PlayDlg/btn_next_frame.png"));
    ui.m_btnPreviousKey->setBtnImage(QSkinImage::resource("/image/PlayDlg/btn_previous_key_frame.png"));
    ui.m_btnNextKey->setBtnImage(QSkinImage::resource("/image/PlayDlg/btn_next_key_frame.png"));
    // The open and closed sound buttons are separate widgets with their own images;
    // PlayPanelLayout::place puts them at the same x.
    ui.m_btnSoundOpen->setBtnImage(QSkinImage::resource("/image/PlayDlg/btn_sound_open.png"));
    ui.m_btnSoundClose->setBtnImage(QSkinImage::resource("/image/PlayDlg/btn_sound_close.png"));

    setFont(ui.m_labPlayTime, "Tahoma", 12);
    setWindowText(ui.m_labPlayTime, QColor(255, 255, 255));
    // Must come after the font is set, because the label's fitting size depends on it.
    ui.m_labPlayTime->adjustSize();

    ui.m_soundSlider->setBottomImage(QSkinImage::resource("/image/PlayDlg/play_sound_trake_slider.png"));
    ui.m_soundSlider->setTopImage(QSkinImage::resource("/image/PlayDlg/play_sound_trake_rate.png"));
    ui.m_soundSlider->setCircle(true);
    ui.m_soundSlider->setCircleLenght(3);
    ui.m_soundSlider->setValueRange(0, 200);
}

/*
 * Dresses the player bar's generated controls in one pass: the button images, the time label's
 * opening text and style, and the progress slider's two images and round ends.
 */
#include "QPlayerOperationFormLook.h"

#include "QVEInitCtrlStyle.h"
#include "ui_QPlayerOperationForm.h"

#include <QSkinImage.h>

void QPlayerOperationFormLook::apply(Ui_QPlayerOperationForm& ui)
{
    // The paths are plain ASCII, so a Latin-1 literal is enough for each of them.
    const auto strip = [](QYWBaseButton* button, const char* image) {
        button->setButtonImage(QSkinImage::resource(QLatin1String(image)), true);
    };
    strip(ui.m_btnPlay, "/VEditSource/btn_play.png");
    strip(ui.m_btnPause, "/VEditSource/btn_pause.png");
    strip(ui.m_btnStop, "/VEditSource/btn_stop.png");
    strip(ui.m_btnSnapshot, "/VEditSource/btn_snapshot.png");
    strip(ui.m_btnSnapshotMenu, "/VEditSource/btn_snapshot_menu.png");

    // The label opens with zeros on both sides of the slash, so it is never blank before a time
    // arrives.
    QVEInitCtrlStyle::SetLabel(ui.m_lblTime, QStringLiteral("00:00:00 / 00:00:00"), 12);

    QYWBaseSlider* slider = ui.m_playProgress;
    slider->setBottomImage(QSkinImage::resource(QStringLiteral("/VEditSource/slider_play_bottom.png")));
    slider->setTopImage(QSkinImage::resource(QStringLiteral("/VEditSource/slider_play_top.png")));
    slider->setCircle(true);
    slider->setCircleLenght(3);
    // No value text on the bar.
    slider->setFormat(QString());
}

/*
 * Dresses the Trim tab's generated controls: button images, zero times in the labels, the range
 * slider, the chapter list and the form's background. The slider's calls depend on their order,
 * since each handle is placed from sizes stored by the calls before it.
 */
#include "QTrimOperationFormLook.h"

#include "QVEInitCtrlStyle.h"
#include "ui_QTrimOperationForm.h"

#include <QAbstractItemView>
#include <QSkinImage.h>
#include <QYWScrollBar.h>

QYWScrollBar* QTrimOperationFormLook::apply(Ui_QTrimOperationForm& ui)
{
    const auto strip = [](QYWBaseButton* button, const char* image) {
        button->setButtonImage(QSkinImage::resource(QLatin1String(image)), true);
    };
    strip(ui.m_btnPrevious, "/VEditSource/btn_trimstartset.png");
    strip(ui.m_btnTrimPause, "/VEditSource/btn_Pause.png");
    strip(ui.m_btnTrimPlay, "/VEditSource/btn_trimplay.png");
    strip(ui.m_btnTrimStop, "/VEditSource/btn_stop.png");
    strip(ui.m_btnNext, "/VEditSource/btn_trimendset.png");
    strip(ui.m_btnPause, "/VEditSource/btn_Pause.png");
    strip(ui.m_btnPlay, "/VEditSource/btn_play.png");
    strip(ui.m_btnSnapshot, "/VEditSource/btn_snapshot.png");
    strip(ui.m_btnSnapshotMenu, "/VEditSource/btn_snapshot_menu.png");
    strip(ui.m_btnTrim, "/VEditSource/btn_trim.png");
    strip(ui.m_btnReset, "/VEditSource/btn_reset.png");

    const QString zero = QStringLiteral("00:00:00.000");
    QVEInitCtrlStyle::SetLabel(ui.m_lblTime, QStringLiteral("00:00:00.000 / 00:00:00.000"), 12);
    QVEInitCtrlStyle::SetLabel(ui.m_lblStartTime, zero, 12);
    QVEInitCtrlStyle::SetLabel(ui.m_lblEndTime, zero, 12);

    QVEDualSlider* slider = ui.m_TrimDSlider;
    // The track image comes before the handles, because they size the slider from the track's
    // width.
    slider->setBottomImage(QSkinImage::resource(QStringLiteral("/VEditSource/slider_bottom.png")));
    slider->setTopImage(QSkinImage::resource(QStringLiteral("/VEditSource/slider_top.png")));
    // The start handle comes before the other two: the end handle takes over its row, and the play
    // handle is placed from its width. The 2 moves that row down by two pixels.
    slider->setStartBtnImage(QSkinImage::resource(QStringLiteral("/VEditSource/btn_silder_start.png")), 2);
    slider->setEndBtnImage(QSkinImage::resource(QStringLiteral("/VEditSource/btn_silder_end.png")));
    // Here 7 is the handle's top edge itself, not an offset from the row.
    slider->setProgressBtnImage(QSkinImage::resource(QStringLiteral("/VEditSource/btn_silder_proess.png")), 7);
    slider->setCircle(true);
    slider->setCircleLenght(1);

    QCheckboxCombobox* chapters = ui.m_cbbChater;
    QVEInitCtrlStyle::InitYWCheckCombox(chapters);
    chapters->resize(164, 22);
    QVEInitCtrlStyle::placeComboArrow(chapters, 148, 8);
    // Created without a parent: the view takes ownership in setVerticalScrollBar and deletes its
    // former bar, so the returned pointer must not be deleted by the caller.
    auto* bar = new QYWScrollBar(Qt::Vertical);
    QVEInitCtrlStyle::SetQYWScrollBar(bar);
    chapters->view()->setVerticalScrollBar(bar);

    QWidget* form = ui.m_TrimDSlider->parentWidget();
    // A child widget does not paint its own background by default, so without this the grey set in
    // the palette would not show.
    form->setAutoFillBackground(true);
    QVEInitCtrlStyle::SetPalette(form, QPalette::Window, QVEInitCtrlStyle::midGrey());
    return bar;
}

/*
 * Draws the segment list panel, and dresses and places the controls of its header band. Nothing is
 * remembered between calls: the drawing works from the panel size and two flags, the placement
 * from the widths and heights the controls have at that moment. Pictures, fonts and the check box
 * size therefore have to be settled before the header is placed. Drawing and placement share one
 * header height.
 */
#include "SegmentListLook.h"

#include "QCheckButton.h"
#include "QSkinImage.h"
#include "QImageButton.h"
#include "QImageButtonEx.h"
#include "QSliderCtrlBtn.h"
#include "qSliderCtrl.h"
#include "ui_QVideoCutManageDlg.h"

#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSize>

#include <cmath>

namespace {

// Vertically centred in the header band.
int centred(const QWidget* widget)
{
    // A button 31 pixels high gets y 7; one of 47, higher than the band, gets -1.
    return (SegmentListLook::kHeaderHeight - widget->height()) / 2;
}

int rightEdge(const QWidget* widget)
{
    // This is the last pixel inside the widget: x 18 and width 30 give 47, so a neighbour placed
    // at plus 10 starts at 57 and leaves 9 pixels free.
    return widget->x() + widget->width() - 1;
}

} // namespace

void SegmentListLook::paint(QPainter& painter, const QSize& size, bool listShown, bool simpleMode)
{
    painter.fillRect(QRect(QPoint(0, 0), size), QColor(51, 51, 51));
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The light shapes stop 6 pixels short of the right and bottom edges and begin 5 from the
    // left, so the dark ground stays visible as a frame.
    const int w = size.width() - 6;
    const int h = size.height() - 6;
    if (listShown) {
        QPainterPath list;
        list.moveTo(w, 44);
        list.lineTo(5, 44);
        list.lineTo(5, h - 6);
        // The control point is the square corner itself, which bends the outline from 6 pixels
        // above the corner to 6 pixels beside it.
        list.quadTo(5, h, 11, h);
        list.lineTo(w - 6, h);
        list.quadTo(w, h, w, h - 6);
        list.lineTo(w, 44);
        painter.fillPath(list, QColor(207, 207, 207));
    }
    QPainterPath header;
    header.moveTo(w - 6, 0);
    header.lineTo(11, 0);
    header.quadTo(5, 0, 5, 6);
    header.lineTo(5, 44);
    header.lineTo(w, 44);
    header.lineTo(w, 6);
    header.quadTo(w, 0, w - 6, 0);
    QLinearGradient gradient(0, 0, 0, kHeaderHeight);
    gradient.setColorAt(0, QColor(228, 228, 228));
    // 0.9 of 45 is 40.5: from there down the band has the list area's colour, so the two join
    // without a visible edge.
    gradient.setColorAt(0.9, QColor(207, 207, 207));
    painter.setPen(Qt::NoPen);
    painter.fillPath(header, gradient);
    if (listShown && simpleMode) {
        // A QRect made from two points includes both. At width 600 this covers x 10 to 589 inside
        // a light area running from 5 to 594, which leaves a narrow light rim.
        painter.fillRect(
            QRect(QPoint(10, 45), QPoint(size.width() - 11, size.height() - 11)), QColor(51, 51, 51));
    }
}

void SegmentListLook::dressControls(Ui_QVideoCutManageDlg& ui)
{
    const std::pair<QImageButton*, const char*> buttons[] = {
        { ui.m_btnAddItem, "/image/CutListDlg/btn_add.png" },
        { ui.m_btnShowList, "/image/CutListDlg/btn_show.png" },
        { ui.m_btnHideList, "/image/CutListDlg/btn_hide.png" },
        // Each of the two gets the picture of its own action.
        { ui.m_btnDelete, "/image/CutListDlg/btn_moreline_delete.png" },
        { ui.m_btnEdit, "/image/CutListDlg/btn_moreline_edit.png" },
        { ui.m_btnStyleLine, "/image/CutListDlg/btn_oneline.png" },
        { ui.m_btnStyleList, "/image/CutListDlg/btn_moreline.png" },
        { ui.m_btnUp, "/image/CutListDlg/btn_up.png" },
        { ui.m_btnDown, "/image/CutListDlg/btn_down.png" },
    };
    for (const auto& button : buttons) {
        button.first->setBtnImage(QSkinImage::resource(button.second));
        button.first->setText(QString());
    }
    ui.m_btnSize->setBtnImage(QSkinImage::resource("/image/CutListDlg/btn_size.png"));
    ui.m_btnSize->setText(QString());
    ui.m_btnSize->setCursor(Qt::SizeVerCursor);
    ui.m_btnOpen->setBtnImageAndText(QSkinImage::resource("/image/CutListDlg/btn_open.png"), QString(), 9);
    ui.m_btnOpen->setText(QString());
    ui.m_btnOpen->setTextColor(QColor(255, 255, 255));
    ui.m_btnOpen->setTextColor(
        QColor(255, 255, 255), QColor(255, 192, 215), QColor(77, 18, 39), QColor(255, 255, 255, 120));

    ui.m_progressBar->setBottomImage(QSkinImage::resource("/image/CutListDlg/trake1.png"));
    ui.m_progressBar->setTopImage(QSkinImage::resource("/image/CutListDlg/trake2.png"));
    ui.m_progressBar->setCircle(true);
    ui.m_progressBar->setCircleLenght(7);
    ui.m_progressBar->setEnabledPull(false);
    ui.m_progressBar->hide();
    ui.m_progressBar->setValueRange(0, 100);
    ui.m_progressBar->setValue(1);
    ui.m_progressBar->setShowValue(true);

    ui.m_chkMerger->setCheckImage(
        QSkinImage::resource("/image/Common_bg/btn_check_on1.png"), QSkinImage::resource("/image/Common_bg/btn_check_off1.png"));
    QFont font = ui.m_chkMerger->font();
    font.setFamily(QStringLiteral("Tahoma"));
    // A size in pixels does not follow the screen's DPI as one in points would.
    font.setPixelSize(12);
    ui.m_chkMerger->setFont(font);
    QPalette palette = ui.m_chkMerger->palette();
    palette.setColor(QPalette::Active, QPalette::WindowText, QColor(76, 72, 72));
    // The inactive group gets the same colour, so the text does not change when the window loses
    // the focus.
    palette.setColor(QPalette::Inactive, QPalette::WindowText, QColor(76, 72, 72));
    ui.m_chkMerger->setPalette(palette);
}

void SegmentListLook::fitCheckText(QCheckButton& check)
{
    check.adjustSize();
    const int text = check.width() - check.textRect().left();
    // With an adjusted width of 100 and text starting at 20, the text takes 80 and the new width
    // is 100 + 20 + 4 = 124.
    check.resize(check.width() + text / 4 + 4, check.height());
    QRect rect = check.textRect();
    // QRect's right edge is inclusive, so a width of 124 gives 123; the left edge stays and the
    // text area gains the added room.
    rect.setRight(check.width() - 1);
    check.setTextRect(rect);
}

// Works inward from both ends of the band: rightwards from Add, leftwards from the Show/Hide pair.
// Each move reads the position an earlier one has set, so the order of the lines matters.
void SegmentListLook::placeHeader(
    Ui_QVideoCutManageDlg& ui, QWidget* numberedStrip, int width, bool editTools)
{
    ui.m_btnAddItem->move(18, centred(ui.m_btnAddItem));
    if (editTools) {
        ui.m_btnEdit->move(rightEdge(ui.m_btnAddItem) + 10, centred(ui.m_btnEdit));
        ui.m_btnDelete->move(rightEdge(ui.m_btnEdit) + 10, centred(ui.m_btnDelete));
        ui.m_chkMerger->move(rightEdge(ui.m_btnDelete) + 10, centred(ui.m_chkMerger) + 7);
    } else {
        ui.m_chkMerger->move(rightEdge(ui.m_btnAddItem) + 10, centred(ui.m_chkMerger) + 7);
    }
    // Show and Hide share one place, as the two style buttons do below; the width of the first of
    // each pair decides it. At width 600 a 30 pixel button goes to 550.
    const int toggleX = width - 20 - ui.m_btnShowList->width();
    ui.m_btnShowList->move(toggleX, centred(ui.m_btnShowList));
    ui.m_btnHideList->move(toggleX, centred(ui.m_btnHideList));
    ui.m_btnOpen->move(ui.m_btnHideList->x() - ui.m_btnOpen->width(), centred(ui.m_btnOpen) - 5);
    const int styleX = ui.m_btnOpen->x() - 10 - ui.m_btnStyleLine->width();
    ui.m_btnStyleLine->move(styleX, centred(ui.m_btnStyleLine));
    ui.m_btnStyleList->move(styleX, centred(ui.m_btnStyleList));
    ui.m_btnDown->move(ui.m_btnStyleList->x() - 10 - ui.m_btnDown->width(), centred(ui.m_btnDown) + 5);
    ui.m_btnUp->move(ui.m_btnDown->x() - 10 - ui.m_btnUp->width(), centred(ui.m_btnUp) + 5);
    ui.m_btnSize->move((width - 10 - ui.m_btnSize->width()) / 2, centred(ui.m_btnSize));
    numberedStrip->move((width - 10 - numberedStrip->width()) / 2 + 7, centred(numberedStrip));
    // Spans the stretch between Add and the style buttons, over the places of the tools and
    // arrows. Both corners are inclusive, so y 3 to 41 makes it 39 pixels high.
    const QRect bar(QPoint(rightEdge(ui.m_btnAddItem) + 10, 3), QPoint(ui.m_btnStyleList->x() - 11, 41));
    // Layouts that leave the bar's geometry as it was do not touch its value; after a real change
    // the value is set again without its fraction.
    if (ui.m_progressBar->geometry() != bar) {
        ui.m_progressBar->setGeometry(bar);
        ui.m_progressBar->setValue(std::trunc(ui.m_progressBar->percentage()));
    }
}

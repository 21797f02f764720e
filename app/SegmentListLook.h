#pragma once

class QCheckButton;
class QPainter;
class QSize;
class QWidget;
class Ui_QVideoCutManageDlg;

// The segment list panel's look: its own drawing (a dark ground, the light header band with rounded top
// corners and, with the list shown, the light list area with rounded bottom corners, dark behind the
// time line in Simple Mode), the pictures and colours of its controls, and where the header band puts
// them.
class SegmentListLook
{
public:
    static const int kHeaderHeight = 45;

    static void paint(QPainter& painter, const QSize& size, bool listShown, bool simpleMode);
    static void dressControls(Ui_QVideoCutManageDlg& ui);
    // Lays out the header band of a panel `width` wide; `editTools` puts Edit and Delete after Add.
    // Sizes the check box to its text, with room for the drawn font running wider than the measured one.
    static void fitCheckText(QCheckButton& check);
    static void placeHeader(Ui_QVideoCutManageDlg& ui, QWidget* numberedStrip, int width, bool editTools);
};

/*
 * Checks geometry that works on plain sizes, settings and type numbers, so no window or
 * application object is needed. Panel layout, box placement and visibility are separate functions
 * that share no state; each is driven by a table of rows, and the box tests all use one picture
 * rectangle. Positions are fractions of the picture, so an expected box is the picture's corner
 * plus a fraction of its size, brought to whole pixels.
 */
#include "MediaFormGeometry.h"

#include "VECropSettings.h"
#include "VEWatermarkSettings.h"

#include <QSignalSpy>
#include <QTest>

// The preview panel's arithmetic without a window: window layout, which children a tab shows, and where
// the crop and watermark boxes lie on a picture rectangle.

using G = MediaFormGeometry;
// A test column stores its values in a QVariant, which needs the enum registered as a metatype.
// The macro has to stand at global scope and before the first use in addColumn or QFETCH.
Q_DECLARE_METATYPE(MediaFormGeometry::SourceWindowAtPlayer)

namespace {

// The top of 45 is not zero on purpose of the sums: a box that forgets to add the picture's offset
// comes out 45 pixels too high. 351 is also the window width that a 720 pixel panel gives.
const QRect kPicture(0, 45, 351, 197);

VECropSettings cropOf(double x, double y, double w, double h)
{
    // Only the crop rectangle is set here, so the pan-scan, padding and aspect fields keep their
    // defaults until a row changes them.
    VECropSettings crop;
    crop.cropX = x;
    crop.cropY = y;
    crop.cropWidth = w;
    crop.cropHeight = h;
    return crop;
}

} // namespace

class tst_MediaFormGeometry : public QObject
{
    Q_OBJECT

private slots:
    void layout_data();
    void layout();
    void audioViewIsCentred();
    void cropBox_data();
    void cropBox();
    void watermarkBoxes_data();
    void watermarkBoxes();
    void textWithoutAreaHidden_data();
    void textWithoutAreaHidden();
    void visibility_data();
    void visibility();
    void unknownTypes();
};

void tst_MediaFormGeometry::layout_data()
{
    QTest::addColumn<QSize>("panel");
    QTest::addColumn<int>("type");
    QTest::addColumn<QRect>("source");
    QTest::addColumn<QRect>("preview");
    // Three margins of 6 are taken from the width and two from the height: (720 - 18) / 2 = 351
    // and 300 - 12 = 288. The preview starts at 6 + 351 + 6 = 363.
    QTest::newRow("720x300 Adjust") << QSize(720, 300) << 1 << QRect(6, 6, 351, 288) << QRect(363, 6, 351, 288);
    // An odd width leaves the extra pixel on the right.
    QTest::newRow("721x300 Adjust") << QSize(721, 300) << 1 << QRect(6, 6, 351, 288) << QRect(363, 6, 351, 288);
    // With one window only the outer margins count, 720 - 12 = 708, and the source rectangle stays
    // a default QRect.
    QTest::newRow("720x300 Trim, preview alone") << QSize(720, 300) << 0 << QRect() << QRect(6, 6, 708, 288);
    QTest::newRow("Tag lays out like Adjust") << QSize(703, 272) << 6 << QRect(6, 6, 342, 260)
                                              << QRect(354, 6, 342, 260);
    // A type that isKnownType rejects still gets a usable layout, the same as type 1.
    QTest::newRow("unknown type 7 side by side") << QSize(720, 300) << 7 << QRect(6, 6, 351, 288)
                                                 << QRect(363, 6, 351, 288);
    // Smaller than the margins: no negative division, empty windows.
    QTest::newRow("tiny panel") << QSize(10, 10) << 1 << QRect(6, 6, -4, -2) << QRect(8, 6, -4, -2);
}

void tst_MediaFormGeometry::layout()
{
    QFETCH(QSize, panel);
    QFETCH(int, type);
    QFETCH(QRect, source);
    QFETCH(QRect, preview);
    const G::Windows w = G::layout(panel, type);
    QCOMPARE(w.source, source);
    QCOMPARE(w.preview, preview);
}

void tst_MediaFormGeometry::audioViewIsCentred()
{
    QCOMPARE(G::centred(QSize(720, 300), QSize(390, 230)), QPoint(165, 35));
    QCOMPARE(G::centred(QSize(721, 301), QSize(390, 230)), QPoint(165, 35));
    // A view larger than the panel is not clamped to the corner. It sticks out evenly on both
    // sides: (300 - 390) / 2 = -45.
    QCOMPARE(G::centred(QSize(300, 200), QSize(390, 230)), QPoint(-45, -15));
}

void tst_MediaFormGeometry::cropBox_data()
{
    QTest::addColumn<VECropSettings>("crop");
    QTest::addColumn<QRect>("box");
    // Values are rounded to the nearest pixel: x 87.75 gives 88, y 45 + 49.25 gives 94, width
    // 175.5 gives 176 and height 98.5 gives 99.
    QTest::newRow("centre quarter") << cropOf(0.25, 0.25, 0.5, 0.5) << QRect(88, 94, 176, 99);
    QTest::newRow("whole picture") << cropOf(0, 0, 1, 1) << kPicture;
    // The crop and pan rectangles differ, so the expected box tells which of them was used. The
    // later rows copy this one and change a single field each, which shows that every one of these
    // conditions alone switches back to the crop.
    VECropSettings pan = cropOf(0.25, 0.25, 0.5, 0.5);
    pan.panScan = 1;
    pan.panX = 0;
    pan.panY = 0;
    pan.panWidth = 1;
    pan.panHeight = 0.5;
    QTest::newRow("pan-scan in force") << pan << QRect(0, 45, 351, 99);
    VECropSettings fullScreen = pan;
    fullScreen.aspectMode = 2;
    QTest::newRow("full screen uses the crop") << fullScreen << QRect(88, 94, 176, 99);
    VECropSettings disabled = pan;
    disabled.padEnabled = 0;
    QTest::newRow("disabled uses the crop") << disabled << QRect(88, 94, 176, 99);
    VECropSettings flagTwo = pan;
    flagTwo.panScan = 2;
    QTest::newRow("pan-scan flag other than 1") << flagTwo << QRect(88, 94, 176, 99);
}

void tst_MediaFormGeometry::cropBox()
{
    QFETCH(VECropSettings, crop);
    QFETCH(QRect, box);
    QCOMPARE(G::cropBox(kPicture, crop), box);
}

void tst_MediaFormGeometry::watermarkBoxes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("image");
    QTest::addColumn<QRect>("textBox");
    QTest::addColumn<bool>("textShown");
    QTest::addColumn<QRect>("imageBox");
    QTest::addColumn<bool>("imageShown");
    // A shown box has its corner rounded, 45 + 157.6 = 202.6 to 203, while its size is cut to
    // whole pixels and grows by 2: 70.2 gives 72 and 19.7 gives 21.
    QTest::newRow("text only") << "Hello" << "" << QRect(35, 203, 72, 21) << true << QRect(175, 104, 0, 0) << false;
    // A hidden box still carries a position, but with the fraction cut off: 202.6 becomes 202
    // here, and the image's 175.5 becomes 175 where a shown image has 176.
    QTest::newRow("no text: hidden, no size, not rounded") << "" << "" << QRect(35, 202, 0, 0) << false
                                                           << QRect(175, 104, 0, 0) << false;
    QTest::newRow("image only") << "" << "/logo.png" << QRect(35, 202, 0, 0) << false << QRect(176, 104, 72, 61)
                                << true;
    QTest::newRow("both") << "Hi" << "/logo.png" << QRect(35, 203, 72, 21) << true << QRect(176, 104, 72, 61)
                          << true;
}

void tst_MediaFormGeometry::watermarkBoxes()
{
    QFETCH(QString, text);
    QFETCH(QString, image);
    QFETCH(QRect, textBox);
    QFETCH(bool, textShown);
    QFETCH(QRect, imageBox);
    QFETCH(bool, imageShown);
    // Both boxes get valid positions and sizes in every row, so only an empty text or file name
    // can hide one.
    VEWatermarkSettings mark;
    mark.text.text = text.toStdString();
    mark.text.posX = 0.1;
    mark.text.posY = 0.8;
    mark.text.boxWidth = 0.2;
    mark.text.boxHeight = 0.1;
    mark.image.file = image.toStdString();
    mark.image.posX = 0.5;
    mark.image.posY = 0.3;
    mark.image.boxWidth = 0.2;
    mark.image.boxHeight = 0.3;
    const G::Box t = G::textBox(kPicture, mark);
    const G::Box i = G::imageBox(kPicture, mark);
    QCOMPARE(t.rect, textBox);
    QCOMPARE(t.shown, textShown);
    QCOMPARE(i.rect, imageBox);
    QCOMPARE(i.shown, imageShown);
}

// A text of blanks draws nothing, so the player measures it no box: it shows no box at all (and the
// preview takes none for it).
void tst_MediaFormGeometry::textWithoutAreaHidden_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSizeF>("measured");
    QTest::addColumn<bool>("shown");
    QTest::newRow("blanks") << "   " << QSizeF(0, 0) << false;
    // Both measured sides are above zero here, yet 0.00005 of 351 pixels is about 0.02 pixel and
    // counts as no area. The next row's 0.001 is about 0.35 pixel and is shown, so the limit lies
    // between the two.
    QTest::newRow("a hair thin") << "I" << QSizeF(0.00005, 0.1) << false;
    QTest::newRow("drawn") << "I" << QSizeF(0.001, 0.1) << true;
}

void tst_MediaFormGeometry::textWithoutAreaHidden()
{
    QFETCH(QString, text);
    QFETCH(QSizeF, measured);
    QFETCH(bool, shown);
    VEWatermarkSettings mark;
    mark.text.text = text.toStdString();
    mark.text.posX = 0.1;
    mark.text.posY = 0.8;
    mark.text.boxWidth = measured.width();
    mark.text.boxHeight = measured.height();
    const G::Box box = G::textBox(kPicture, mark);
    QCOMPARE(box.shown, shown);
    // QRect::isEmpty is true when a side is 0 or less, so a shown box must have an area and a
    // hidden one must not.
    QCOMPARE(box.rect.isEmpty(), !shown);
}

void tst_MediaFormGeometry::visibility_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("hasVideo");
    // audio view, source window, preview window, crop frame, watermark frame
    QTest::addColumn<QString>("shown");
    QTest::addColumn<G::SourceWindowAtPlayer>("source");
    QTest::newRow("video, Trim") << 0 << true << "..P.." << G::SourceTakenAway;
    // The crop frame appears only for type 1 with video, and the watermark frame only for type 3
    // with video. The sound rows of both types keep the two windows but lose the frame.
    QTest::newRow("video, Adjust") << 1 << true << ".SPC." << G::SourceHandedOver;
    QTest::newRow("video, Effect") << 2 << true << ".SP.." << G::SourceHandedOver;
    QTest::newRow("video, Watermark") << 3 << true << ".SP.W" << G::SourceHandedOver;
    QTest::newRow("video, Subtitle") << 4 << true << ".SP.." << G::SourceHandedOver;
    QTest::newRow("video, Audio") << 5 << true << ".SP.." << G::SourceHandedOver;
    QTest::newRow("video, Tag") << 6 << true << "....." << G::SourceUnchanged;
    // Without video this type swaps the preview for the audio view, and the source window goes to
    // the player where the video row takes it away.
    QTest::newRow("sound, Trim") << 0 << false << "A...." << G::SourceHandedOver;
    // Showing the source window and handing it to the player are separate decisions: here the
    // window is visible while the player has lost it.
    QTest::newRow("sound, Adjust") << 1 << false << ".SP.." << G::SourceTakenAway;
    QTest::newRow("sound, Effect") << 2 << false << "....." << G::SourceTakenAway;
    QTest::newRow("sound, Watermark") << 3 << false << ".SP.." << G::SourceTakenAway;
    QTest::newRow("sound, Subtitle") << 4 << false << "....." << G::SourceTakenAway;
    QTest::newRow("sound, Audio") << 5 << false << "A...." << G::SourceHandedOver;
    QTest::newRow("sound, Tag") << 6 << false << "....." << G::SourceUnchanged;
}

void tst_MediaFormGeometry::visibility()
{
    QFETCH(int, type);
    QFETCH(bool, hasVideo);
    QFETCH(QString, shown);
    QFETCH(G::SourceWindowAtPlayer, source);
    const G::Visibility v = G::visibility(type, hasVideo);
    // The flags are joined into one string in the order of the table, so a failure prints the
    // whole set and shows which one differs.
    QString actual;
    actual += v.audioView ? 'A' : '.';
    actual += v.sourceWindow ? 'S' : '.';
    actual += v.previewWindow ? 'P' : '.';
    actual += v.cropFrame ? 'C' : '.';
    actual += v.watermarkFrame ? 'W' : '.';
    QCOMPARE(actual, shown);
    QCOMPARE(v.sourceAtPlayer, source);
}

void tst_MediaFormGeometry::unknownTypes()
{
    for (int type : { -1, 7, 100 })
        QVERIFY(!G::isKnownType(type));
    for (int type = 0; type <= 6; ++type)
        QVERIFY(G::isKnownType(type));
}

QTEST_APPLESS_MAIN(tst_MediaFormGeometry)
#include "tst_MediaFormGeometry.moc"

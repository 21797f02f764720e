/*
 * Tests run a real preview controller on a grid video and check two things: the crop record it
 * keeps, and the picture it draws. Each test pushes a record through setCropSettings, reads it
 * back with getCropSettings and compares limits, pan window or minimum sizes. The picture tests
 * build their expectation from that kept record, not from the one they pushed, then poll the
 * preview surface until it matches. Rigs are cached per output size and shared, so crop settings
 * carry over from one test to the next and each test must push its own record first.
 */
#include "PreviewBoxRig.h"
#include "PreviewGridCheck.h"
#include "QMediaElementWindow.h"
#include "TestEnv.h"
#include "TestWait.h"
#include "YWPlayerManager.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <map>
#include <memory>

// The crop side of the preview controller on the real library: limiting and storing, the pan-scan
// window, the minimum crop, and what the preview window shows for each pan-scan switch, aspect mode and
// rotation, read back from its surface.

namespace {

const char* const kGrid = "crop_grid_1080.mp4";
constexpr int kPad = int(0xffff00ff);
using Expected = PreviewGridCheck::Expected;

// An empty string means the image matches. The counters receive how many samples fell on the
// picture and on the padding.
QString compare(const QImage& image, const Expected& e, int* inside = nullptr, int* pad = nullptr)
{
    return PreviewGridCheck::compare(image, e, inside, pad);
}

Expected expectedPreview(const VECropSettings& r, QSize output)
{
    return PreviewGridCheck::expected(r, output);
}

// Fields not set here keep the defaults of VECropSettings, so a test only states what it varies.
VECropSettings cropRecord(double x, double y, double w, double h)
{
    VECropSettings r;
    r.padColor = kPad;
    r.cropX = x;
    r.cropY = y;
    r.cropWidth = w;
    r.cropHeight = h;
    return r;
}

} // namespace

// Qt Test runs the private slots in declaration order and pairs each one with its _data slot by
// name, so renaming one without the other loses the rows.
class tst_PreviewCropSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void withoutHandleNothingIsStored();
    void limitsAndStores_data();
    void limitsAndStores();
    void panScanWindow_data();
    void panScanWindow();
    void typedSideLastsOneComputation();
    void zeroOutputKeepsThePanWindow();
    void minimumCropSize();
    void previewPicture_data();
    void previewPicture();

private:
    PreviewBoxRig& rig(QSize output);
    // Keyed by output width and height. The map owns the rigs, and because each sits behind a
    // pointer, a reference returned by rig() stays valid when more sizes are added.
    std::map<std::pair<int, int>, std::unique_ptr<PreviewBoxRig>> m_rigs;
};

void tst_PreviewCropSettings::initTestCase()
{
    TestEnv::isolateHome();
    // A failure here makes Qt Test skip the test functions, so none of them runs on an
    // uninitialised library.
    QVERIFY(PreviewBoxRig::initLibrary());
}

void tst_PreviewCropSettings::cleanupTestCase()
{
    // Destroys the rigs while the test run is still in progress instead of leaving them to the
    // destructor of the test object.
    m_rigs.clear();
}

PreviewBoxRig& tst_PreviewCropSettings::rig(QSize output)
{
    // Indexing creates an empty entry for a new size, and the reference lets the block below fill
    // it in place.
    std::unique_ptr<PreviewBoxRig>& slot = m_rigs[{ output.width(), output.height() }];
    if (!slot) {
        slot = std::make_unique<PreviewBoxRig>();
        // A failed open only warns. The rig stays cached and is returned, so the failure shows up
        // in the checks of the calling test.
        if (!slot->open(kGrid, output.width(), output.height()))
            qWarning("the grid fixture did not open at %dx%d", output.width(), output.height());
    }
    return *slot;
}

void tst_PreviewCropSettings::withoutHandleNothingIsStored()
{
    YWPlayerManager manager;
    QSignalSpy spy(&manager, &YWPlayerManager::emitCropAreaChange);
    VECropSettings r = cropRecord(0.1, 0.1, 0.5, 0.5);
    manager.setCropSettings(r);
    manager.cropSettings(r);
    manager.CalcCropPanScan(r);
    VECropSettings stored;
    // A value that differs from the default proves that getCropSettings overwrites the caller's
    // record even when nothing is stored.
    stored.cropX = 0.7;
    manager.getCropSettings(stored);
    QCOMPARE(stored, VECropSettings());
    QCOMPARE(spy.count(), 0);
    // CalcCropPanScan takes the record by reference, so this checks that it was left untouched.
    QCOMPARE(r, cropRecord(0.1, 0.1, 0.5, 0.5));
    QCOMPARE(manager.getCropMinSize(), QSize(0, 0));
}

void tst_PreviewCropSettings::limitsAndStores_data()
{
    QTest::addColumn<QRectF>("in");
    QTest::addColumn<QRectF>("stored");
    // Position is limited first, then size to what remains: x 1.2 becomes 1, which leaves a width
    // of 0.
    QTest::newRow("x 1.2, w 0.5") << QRectF(1.2, 0, 0.5, 1) << QRectF(1, 0, 0, 1);
    QTest::newRow("x 0.25, w 0.9") << QRectF(0.25, 0, 0.9, 1) << QRectF(0.25, 0, 0.75, 1);
    // A negative start moves to 0 without shortening the side: x -0.5 with width 0.5 gives 0 and
    // 0.5. Height 1.5 is cut to 1.
    QTest::newRow("negative") << QRectF(-0.5, -0.1, 0.5, 1.5) << QRectF(0, 0, 0.5, 1);
    // A position that is not a number becomes 0 and such a size becomes the full 1, while the
    // valid y and height pass through.
    QTest::newRow("not a number") << QRectF(qQNaN(), 0.5, qQNaN(), 0.25) << QRectF(0, 0.5, 1, 0.25);
}

void tst_PreviewCropSettings::limitsAndStores()
{
    QFETCH(QRectF, in);
    QFETCH(QRectF, stored);
    PreviewBoxRig& r = rig(QSize(1280, 720));
    QSignalSpy spy(&r.manager(), &YWPlayerManager::emitCropAreaChange);
    VECropSettings record = cropRecord(in.x(), in.y(), in.width(), in.height());
    // The pan fields get the same x and width as the crop, so one row checks both sets of limits.
    // Pan y and height stay unset and are expected as 0 and 1.
    record.panX = in.x();
    record.panWidth = in.width();
    r.manager().setCropSettings(record);
    VECropSettings kept;
    r.manager().getCropSettings(kept);
    QCOMPARE(QRectF(kept.cropX, kept.cropY, kept.cropWidth, kept.cropHeight), stored);
    QCOMPARE(QRectF(kept.panX, kept.panY, kept.panWidth, kept.panHeight), QRectF(stored.x(), 0, stored.width(), 1));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<VECropSettings>(), kept);
    // The unlimited push neither stores nor reports.
    r.manager().cropSettings(cropRecord(0.5, 0.5, 0.2, 0.2));
    VECropSettings after;
    r.manager().getCropSettings(after);
    QCOMPARE(after, kept);
    QCOMPARE(spy.count(), 1);
}

void tst_PreviewCropSettings::panScanWindow_data()
{
    QTest::addColumn<int>("rotation");
    QTest::addColumn<QRectF>("pan");
    // The left half is 960x1080 pixels. At 16:9 its full width allows 540 rows, half the height,
    // centred at y 0.25.
    QTest::newRow("upright") << 0 << QRectF(0, 0.25, 0.5, 0.5);
    // A quarter turn swaps the output's sides, so the window must be 9:16. Full height 1080 allows
    // 607.5 columns, and 607.5 / 1920 is 0.3164, centred within the crop's 0.5.
    const double w = 0.5 * (1080.0 * 720) / (960.0 * 1280);
    QTest::newRow("rotated 90") << 90 << QRectF((0.5 - w) / 2, 0, w, 1);
    QTest::newRow("rotated 180") << 180 << QRectF(0, 0.25, 0.5, 0.5);
    QTest::newRow("rotated 270") << 270 << QRectF((0.5 - w) / 2, 0, w, 1);
}

// The left half of the 1920x1080 source with pan-scan on, for a 1280x720 output.
void tst_PreviewCropSettings::panScanWindow()
{
    QFETCH(int, rotation);
    QFETCH(QRectF, pan);
    PreviewBoxRig& r = rig(QSize(1280, 720));
    VECropSettings record = cropRecord(0, 0, 0.5, 1);
    record.panScan = 1;
    record.rotation = rotation;
    r.manager().setCropSettings(record);
    VECropSettings kept;
    r.manager().getCropSettings(kept);
    QVERIFY(qAbs(kept.panX - pan.x()) < 1e-9);
    QVERIFY(qAbs(kept.panY - pan.y()) < 1e-9);
    QVERIFY2(qAbs(kept.panWidth - pan.width()) < 1e-9, qPrintable(QString::number(kept.panWidth)));
    QVERIFY(qAbs(kept.panHeight - pan.height()) < 1e-9);
    QCOMPARE(QRectF(kept.cropX, kept.cropY, kept.cropWidth, kept.cropHeight), QRectF(0, 0, 0.5, 1));
    const Expected e = expectedPreview(kept, QSize(1280, 720));
    // The window already has the output's aspect, so the picture covers the whole frame and no
    // bars are expected.
    QCOMPARE(e.picture, QRectF(0, 0, 1, 1));
    QString difference = "not compared";
    // The surface is updated asynchronously, so the comparison repeats until it matches or time
    // runs out. The assignment inside the condition keeps the latest difference for the failure
    // message.
    QTRY_VERIFY2_WITH_TIMEOUT((difference = compare(r.previewPicture(), e)).isEmpty(), qPrintable(difference), TestWait::kMs);
}

void tst_PreviewCropSettings::typedSideLastsOneComputation()
{
    PreviewBoxRig& r = rig(QSize(1280, 720));
    VECropSettings record = cropRecord(0, 0, 0.5, 1);
    record.panScan = 1;
    record.panX = 0.1;
    record.panY = 0.1;
    VECropSettings kept;
    // The mode has to be set before the push, because the next pan computation consumes it.
    r.manager().setPanScanMode(PanScanWidthTyped);
    r.manager().setCropSettings(record);
    r.manager().getCropSettings(kept);
    // The typed position 0.1, 0.1 is kept instead of being centred. Source and output are both
    // 16:9, so equal fractions keep the aspect: width 0.5 goes with height 0.5.
    QCOMPARE(QRectF(kept.panX, kept.panY, kept.panWidth, kept.panHeight), QRectF(0.1, 0.1, 0.5, 0.5));
    r.manager().setCropSettings(record);
    r.manager().getCropSettings(kept);
    // The same record without a typed side falls back to the centred window.
    QCOMPARE(QRectF(kept.panX, kept.panY, kept.panWidth, kept.panHeight), QRectF(0, 0.25, 0.5, 0.5));
    // The computation on a record of the caller's also uses up the typed side.
    r.manager().setPanScanMode(PanScanHeightTyped);
    VECropSettings own = record;
    r.manager().CalcCropPanScan(own);
    // Starting at 0.1 leaves 0.9 of the height, and the width follows with the same fraction,
    // going beyond the crop's 0.5.
    QCOMPARE(QRectF(own.panX, own.panY, own.panWidth, own.panHeight), QRectF(0.1, 0.1, 0.9, 0.9));
    own = record;
    r.manager().CalcCropPanScan(own);
    QCOMPARE(QRectF(own.panX, own.panY, own.panWidth, own.panHeight), QRectF(0, 0.25, 0.5, 0.5));
}

void tst_PreviewCropSettings::zeroOutputKeepsThePanWindow()
{
    // A local rig that loads the file directly, without open() and its output size, so the cached
    // rigs are not involved.
    PreviewBoxRig r;
    r.show();
    QVERIFY(QTest::qWaitForWindowExposed(&r, TestWait::kMs));
    QVERIFY(r.manager().setPlayFile(TestEnv::fixture(kGrid), 0u, 0u, 3u));
    VECropSettings record = cropRecord(0, 0, 0.5, 1);
    record.panScan = 1;
    record.panX = 0.2;
    record.panY = 0.3;
    record.panWidth = 0.4;
    record.panHeight = 0.5;
    r.manager().setPanScanMode(PanScanWidthTyped);
    r.manager().setCropSettings(record);
    VECropSettings kept;
    r.manager().getCropSettings(kept);
    QCOMPARE(QRectF(kept.panX, kept.panY, kept.panWidth, kept.panHeight), QRectF(0.2, 0.3, 0.4, 0.5));
    // Dividing by an empty output could give infinity or not-a-number, hence the explicit check on
    // each term.
    for (double term : { kept.panX, kept.panY, kept.panWidth, kept.panHeight })
        QVERIFY(std::isfinite(term));
}

void tst_PreviewCropSettings::minimumCropSize()
{
    PreviewBoxRig& r = rig(QSize(1280, 720));
    // The source window shows the 1920x1080 video at a quarter of its size, which the second
    // figure of each pair below relies on: 80 / 4 is 20.
    QCOMPARE(r.source()->getVideoElementRect().size(), QSize(480, 270));
    r.manager().setCropSettings(cropRecord(0, 0, 1, 1));
    QCOMPARE(r.manager().getCropMinSize(), QSize(80, 80));
    QCOMPARE(r.manager().getCropVCMinSize(), QSize(20, 20));
    VECropSettings pan = cropRecord(0, 0, 1, 1);
    pan.panScan = 1;
    r.manager().setCropSettings(pan);
    // With pan-scan the minimum follows the output's 16:9: 80 * 16 / 9 is 142.2, cut to 142. A
    // quarter of that is 35.5, cut to 35.
    QCOMPARE(r.manager().getCropMinSize(), QSize(142, 80));
    QCOMPARE(r.manager().getCropVCMinSize(), QSize(35, 20));
    pan.rotation = 90;
    r.manager().setCropSettings(pan);
    QCOMPARE(r.manager().getCropMinSize(), QSize(80, 45));
    QCOMPARE(r.manager().getCropVCMinSize(), QSize(20, 11));
    // Without the source window there is nothing to measure against.
    r.manager().setMediaOriginalWindow(nullptr);
    QCOMPARE(r.manager().getCropMinSize(), QSize(0, 0));
    r.manager().setMediaOriginalWindow(r.source());
    // The rig is shared, so the source window and a full crop are put back for later tests.
    r.manager().setCropSettings(cropRecord(0, 0, 1, 1));
}

void tst_PreviewCropSettings::previewPicture_data()
{
    QTest::addColumn<VECropSettings>("record");
    QTest::addColumn<QSize>("output");
    // Pan-scan: the left half's window of the output's aspect fills the 1280x720 frame.
    for (int rotation : { 0, 90, 180, 270 }) {
        VECropSettings pan = cropRecord(0, 0, 0.5, 1);
        pan.panScan = 1;
        pan.rotation = rotation;
        QTest::addRow("pan-scan, %d", rotation) << pan << QSize(1280, 720);
    }
    // Ratio terms shape the pan window (a 4:3 part of the crop), but the frame still gets the output's
    // aspect: the window is stretched over all of it.
    VECropSettings ratioPan = cropRecord(0, 0, 0.5, 1);
    ratioPan.panScan = 1;
    ratioPan.ratioWidth = 4;
    ratioPan.ratioHeight = 3;
    QTest::newRow("pan-scan, ratio 4:3") << ratioPan << QSize(1280, 720);
    // A tall crop over columns 1 and 2, in a square 720x720 frame, where every aspect mode looks different:
    // 0 and 1 the crop's own shape, 2 stretched to the frame, 3 and 4 padded to 16:9 and 4:3.
    const QSize ratios[] = { { 0, 0 }, { 480, 1080 }, { 720, 720 }, { 16, 9 }, { 4, 3 } };
    for (int mode = 0; mode <= 4; ++mode) {
        for (int rotation : { 0, 90, 180, 270 }) {
            VECropSettings r = cropRecord(0.375, 0, 0.25, 1);
            r.aspectMode = mode;
            r.ratioWidth = ratios[mode].width();
            r.ratioHeight = ratios[mode].height();
            r.rotation = rotation;
            QTest::addRow("mode %d, %d", mode, rotation) << r << QSize(720, 720);
        }
    }
    // Pad switched off still pads outside the full-screen mode.
    VECropSettings unpadded = cropRecord(0.375, 0, 0.25, 1);
    unpadded.aspectMode = 4;
    unpadded.ratioWidth = 4;
    unpadded.ratioHeight = 3;
    unpadded.padEnabled = 0;
    QTest::newRow("4:3, pad off") << unpadded << QSize(720, 720);
}

void tst_PreviewCropSettings::previewPicture()
{
    QFETCH(VECropSettings, record);
    QFETCH(QSize, output);
    PreviewBoxRig& r = rig(output);
    r.manager().setCropSettings(record);
    VECropSettings kept;
    r.manager().getCropSettings(kept);
    const Expected e = expectedPreview(kept, output);
    int inside = 0, pad = 0;
    // Only the counters matter here. The blank image just sets the sampling size, and the returned
    // difference is ignored.
    compare(QImage(270, 270, QImage::Format_RGB32), e, &inside, &pad);
    // Every row samples the picture; the padded ones their bars too.
    QVERIFY(inside > 20);
    // Bars must be sampled exactly when the picture leaves part of the frame free. An upright 16:9
    // picture in the square frame, for example, is 0.5625 of its height.
    QCOMPARE(pad > 0, e.picture.width() < 0.99 || e.picture.height() < 0.99);
    QString difference = "not compared";
    QTRY_VERIFY2_WITH_TIMEOUT((difference = compare(r.previewPicture(), e)).isEmpty(), qPrintable(difference), TestWait::kMs);
}

// Creates the application object the windows need. The moc file is included after it because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_PreviewCropSettings)
#include "tst_PreviewCropSettings.moc"

#include "EditPreviewSink.h"
#include "NorvaCodec.h"
#include "QAdjustOperationForm.h"
#include "QMediaElementWindow.h"
#include "QMediaForm.h"
#include "QVideoEditingSettings.h"
#include "QYWBaseButton.h"
#include "QYWComboBox.h"
#include "QYWLineEdit.h"
#include "TabChain.h"
#include "TestEnv.h"
#include "TestWait.h"
#include "YWPlayerManager.h"

#include <QTimer>
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

// The Adjust tab on the real model, preview player and preview panel, as the edit window wires them.
// crop_grid_1080.mp4 is 1920x1080.

namespace {

struct Rig
{
    explicit Rig(bool withPlayer = true)
        : form(&manager)
    {
        if (withPlayer) {
            new EditPreviewSink(&model, &manager, &model);
            form.setOperationType(1);
            form.resize(720, 300);
            form.show();
        }
        tab.setEditSettings(&model);
        tab.resize(843, 143);
    }
    bool open(const char* fixture = "crop_grid_1080.mp4")
    {
        VEEditConfig config;
        config.outputWidth = 1280;
        config.outputHeight = 720;
        if (!manager.setPlayFile(TestEnv::fixture(fixture), config, 3))
            return false;
        model.setEditConfig(config);
        // As the edit window's tab change does: the source window goes to the player, laid out anew.
        form.setOperationType(1);
        form.resize(721, 300);
        form.resize(720, 300);
        manager.resizeVideoWindow();
        model.setEditConfig(config); // a new picture, now in both windows
        tab.show();
        return QTest::qWaitForWindowExposed(&tab, TestWait::kMs);
    }
    VECropSettings crop() const
    {
        VECropSettings c;
        model.getCropSettings(c);
        return c;
    }
    template <class T> T* child(const char* name) { return tab.findChild<T*>(QString::fromLatin1(name)); }
    QYWLineEdit* widthField() { return child<QYWLineEdit>("m_leCropArea_W"); }
    QYWLineEdit* heightField() { return child<QYWLineEdit>("m_leCropArea_H"); }
    QYWComboBox* combo() { return child<QYWComboBox>("m_cbbAspectRatio"); }
    void click(const char* button) { QTest::mouseClick(child<QYWBaseButton>(button), Qt::LeftButton); }
    void type(QLineEdit* field, const QString& text)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }
    QTimer* debounce() { return tab.findChild<QTimer*>(); }

    YWPlayerManager manager;
    QMediaForm form;
    QVideoEditingSettings model;
    QAdjustOperationForm tab;
};

} // namespace

class tst_QAdjustOperationForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void formMatchesTheLayout();
    void loadingShowsTheSectionInPixels();
    void aTypedSizeBelowTheMinimumBecomesTheMinimum();
    void widthThenHeightWithinTheDelayAppliesBoth();
    void digitsOnly();
    void turnsAndFlipsFromTheButtons();
    void tabTakesTheTurnsAsTheyRead();
    void aspectEntries();
    void resetBringsBackTheDefaultsAndDropsAPendingSize();
    void okAppliesOnlyAPendingSize();
    void withoutAPictureSizeNothingEndlessIsStored();
    void withoutAModelNothingHappens();
};

void tst_QAdjustOperationForm::initTestCase()
{
    TestEnv::isolateHome();
    static const int formats[] = { NC_FRAME_FORMAT_YUV420P, NC_FRAME_FORMAT_BGRA };
    QVERIFY(NcSetGlobalFlags_Global(1, 1));
    QVERIFY(NcSetVideoFrameFormats_Global(formats, 2));
}

void tst_QAdjustOperationForm::formMatchesTheLayout()
{
    Rig rig(false);
    rig.tab.resize(843, 143);
    rig.tab.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rig.tab, TestWait::kMs));
    // The strip takes the 134-pixel column at the right; the clockwise button stands left of the other.
    QCOMPARE(rig.child<QWidget>("m_buttonFrom")->geometry(), QRect(843 - 134, 0, 134, 143));
    QVERIFY(rig.child<QWidget>("m_btnRotate_R_90")->x() < rig.child<QWidget>("m_btnRotate_L_90")->x());
    QCOMPARE(rig.child<QWidget>("m_btnFlipH")->x(), rig.child<QWidget>("m_btnRotate_R_90")->x());
    QCOMPARE(rig.child<QWidget>("m_lblCropAreaSize")->pos(), QPoint(200, 12));
    QCOMPARE(rig.child<QWidget>("m_lblAspectRatio")->x(), (843 - 318) / 2 + 202);
    QCOMPARE(rig.widthField()->size(), QSize(50, 22));
    QCOMPARE(rig.child<QLabel>("m_lblRotion")->text(), QStringLiteral("Rotation:"));
    // The three column captions stand on one line: their centred texts share one middle.
    for (const char* caption : { "m_lblRotion", "m_lblAspectRatio" })
        QCOMPARE(rig.child<QWidget>(caption)->geometry().center().y(),
            rig.child<QWidget>("m_lblCropAreaSize")->geometry().center().y());
    QCOMPARE(rig.combo()->count(), 6);
    QCOMPARE(rig.combo()->itemText(5), QStringLiteral("Pan Scan"));
    // The buttons took one frame of their four-state strips.
    QVERIFY(!rig.child<QYWBaseButton>("m_btnFlipV")->buttonImage().isNull());

    // Painted columns: 0..177, 180..179+d, the gaps dark, the strip's column.
    const QImage shot = rig.tab.grab().toImage();
    const int d = (843 - 318) / 2;
    const QColor column(74, 74, 74), gap(51, 51, 51);
    QCOMPARE(shot.pixelColor(177, 140), column);
    QCOMPARE(shot.pixelColor(178, 140), gap);
    QCOMPARE(shot.pixelColor(180, 140), column);
    QCOMPARE(shot.pixelColor(180 + d, 140), gap);
    QCOMPARE(shot.pixelColor(182 + d, 140), column);
    QCOMPARE(shot.pixelColor(843 - 135, 140), gap);
}

void tst_QAdjustOperationForm::loadingShowsTheSectionInPixels()
{
    Rig rig;
    VECropSettings crop;
    crop.cropWidth = 0.5;
    crop.cropHeight = 0.25;
    crop.aspectMode = 3;
    rig.model.setCropSettings(crop); // before the media: stored only
    QVERIFY(rig.open());
    QCOMPARE(rig.child<QLabel>("m_lblOriginalSizeValue")->text(), QStringLiteral("1920 x 1080"));
    QCOMPARE(rig.combo()->currentIndex(), 0); // the load pushed the default section
    // A box changed in the player (a drag) reaches the fields through the player's report.
    crop = rig.crop();
    crop.cropWidth = 0.5;
    crop.cropHeight = 0.25;
    rig.model.setCropSettings(crop);
    QTRY_COMPARE_WITH_TIMEOUT(rig.widthField()->text(), QStringLiteral("960"), TestWait::kMs);
    QCOMPARE(rig.heightField()->text(), QStringLiteral("270"));
}

void tst_QAdjustOperationForm::aTypedSizeBelowTheMinimumBecomesTheMinimum()
{
    Rig rig;
    QVERIFY(rig.open());
    QTRY_VERIFY_WITH_TIMEOUT(rig.model.getCropMinSize().width() > 5, TestWait::kMs);
    const QSize minimum = rig.model.getCropMinSize();
    rig.type(rig.widthField(), "5");
    // Below the smallest crop the typing is no size yet (more digits may come): nothing waits, nothing is
    // stored, the digit stays in view.
    QVERIFY(!rig.debounce()->isActive());
    QCOMPARE(rig.crop().cropWidth, 1.0);
    QCOMPARE(rig.widthField()->text(), QStringLiteral("5"));
    // The end of the typing raises it to the smallest crop at once.
    QTest::keyClick(rig.widthField(), Qt::Key_Return);
    QVERIFY(!rig.debounce()->isActive());
    QCOMPARE(rig.crop().cropWidth, double(minimum.width()) / 1920);
    QTRY_COMPARE_WITH_TIMEOUT(rig.widthField()->text(), QString::number(minimum.width()), TestWait::kMs);
}

void tst_QAdjustOperationForm::widthThenHeightWithinTheDelayAppliesBoth()
{
    Rig rig;
    QVERIFY(rig.open());
    rig.type(rig.widthField(), "960");
    rig.type(rig.heightField(), "540");
    QTRY_VERIFY_WITH_TIMEOUT(!rig.debounce()->isActive(), TestWait::kMs);
    QCOMPARE(rig.crop().cropWidth, 0.5);
    QCOMPARE(rig.crop().cropHeight, 0.5);
    QCOMPARE(rig.widthField()->text(), QStringLiteral("960"));

    // Beyond the video: the field shows the video's width at once, and so does the model after the delay.
    rig.type(rig.widthField(), "5000");
    QTRY_VERIFY_WITH_TIMEOUT(!rig.debounce()->isActive(), TestWait::kMs);
    QTRY_COMPARE_WITH_TIMEOUT(rig.widthField()->text(), QStringLiteral("1920"), TestWait::kMs);
    QCOMPARE(rig.crop().cropWidth, 1.0);
}

void tst_QAdjustOperationForm::digitsOnly()
{
    Rig rig;
    QVERIFY(rig.open());
    rig.type(rig.widthField(), "12a-3");
    QCOMPARE(rig.widthField()->text(), QStringLiteral("123"));
}

void tst_QAdjustOperationForm::turnsAndFlipsFromTheButtons()
{
    Rig rig;
    QVERIFY(rig.open());
    QList<int> turns;
    for (int i = 0; i < 4; ++i) {
        rig.click("m_btnRotate_R_90");
        turns << rig.crop().rotation;
    }
    QCOMPARE(turns, (QList<int> { 90, 180, 270, 0 }));
    rig.click("m_btnRotate_L_90");
    QCOMPARE(rig.crop().rotation, 270);
    rig.click("m_btnRotate_R_90");

    rig.click("m_btnFlipH");
    QCOMPARE(rig.crop().mirror, 1);
    rig.click("m_btnRotate_R_90");
    QCOMPARE(rig.crop().rotation, 270); // mirrored: a clockwise click adds 270
    rig.click("m_btnRotate_L_90");
    rig.click("m_btnFlipH");

    rig.click("m_btnFlipV");
    QCOMPARE(rig.crop().rotation, 180);
    QCOMPARE(rig.crop().mirror, 1);
    rig.click("m_btnFlipV");
    QCOMPARE(rig.crop().rotation, 0);
    QCOMPARE(rig.crop().mirror, 0);
}

// Tab reaches the turn and flip buttons in the order they stand on the screen: row by row, left to right,
// each marked as it takes the focus.
void tst_QAdjustOperationForm::tabTakesTheTurnsAsTheyRead()
{
    // The tab in a window, after a field where the walk starts; the window outlives the tab.
    QWidget window;
    Rig rig(false);
    auto* layout = new QVBoxLayout(&window);
    auto* before = new QLineEdit(&window);
    layout->addWidget(before);
    rig.tab.setParent(&window);
    rig.tab.setFixedSize(843, 143);
    layout->addWidget(&rig.tab);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window, TestWait::kMs));
    before->setFocus();
    const QList<TabChain::Stop> stops = TabChain::walk(&window);
    QList<QWidget*> onScreen;
    for (const char* name : { "m_btnRotate_R_90", "m_btnRotate_L_90", "m_btnFlipH", "m_btnFlipV" })
        onScreen << rig.child<QWidget>(name);
    QList<QWidget*> walked;
    for (const TabChain::Stop& stop : stops) {
        if (onScreen.contains(stop.widget.data())) {
            QVERIFY2(stop.marked, qPrintable(stop.name + " shows no mark"));
            walked << stop.widget;
        }
    }
    std::sort(onScreen.begin(), onScreen.end(), [&window](const QWidget* a, const QWidget* b) {
        const QPoint pa = a->mapTo(&window, QPoint());
        const QPoint pb = b->mapTo(&window, QPoint());
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    const auto names = [](const QList<QWidget*>& widgets) {
        QStringList out;
        for (const QWidget* w : widgets)
            out << w->objectName();
        return out.join(", ");
    };
    QCOMPARE(names(walked), names(onScreen));
}

void tst_QAdjustOperationForm::aspectEntries()
{
    Rig rig;
    QVERIFY(rig.open());
    VECropSettings crop = rig.crop();
    crop.cropWidth = 0.5;
    rig.model.setCropSettings(crop);
    rig.combo()->setCurrentIndex(1);
    QCOMPARE(rig.crop().aspectMode, 1);
    QCOMPARE(rig.crop().ratioWidth, 960);
    QCOMPARE(rig.crop().ratioHeight, 1080);

    rig.combo()->setCurrentIndex(5);
    QCOMPARE(rig.crop().aspectMode, 0);
    QCOMPARE(rig.crop().panScan, 1);
    // A turn in pan and scan drops the ratio and keeps the flag.
    rig.click("m_btnRotate_R_90");
    QCOMPARE(rig.crop().panScan, 1);

    rig.combo()->setCurrentIndex(2);
    QCOMPARE(rig.crop().panScan, 0);
    QCOMPARE(QSize(rig.crop().ratioWidth, rig.crop().ratioHeight), QSize(1280, 720));
    // The entry already current: the combo reports nothing, nothing is written.
    crop = rig.crop();
    crop.ratioWidth = 7;
    rig.model.setCropSettings(crop);
    rig.combo()->setCurrentIndex(2);
    QCOMPARE(rig.crop().ratioWidth, 7);
}

void tst_QAdjustOperationForm::resetBringsBackTheDefaultsAndDropsAPendingSize()
{
    Rig rig;
    QVERIFY(rig.open());
    rig.click("m_btnRotate_R_90");
    rig.combo()->setCurrentIndex(3);
    rig.type(rig.widthField(), "700");
    QVERIFY(rig.debounce()->isActive());
    QTest::mouseClick(
        rig.child<QWidget>("m_buttonFrom")->findChild<QAbstractButton*>("m_btnReset"), Qt::LeftButton);
    // The typed size would otherwise land over the defaults when the delay ends.
    QVERIFY(!rig.debounce()->isActive());
    VECropSettings expected;
    QCOMPARE(rig.crop(), expected);
    QCOMPARE(rig.combo()->currentIndex(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(rig.widthField()->text(), QStringLiteral("1920"), TestWait::kMs);
}

void tst_QAdjustOperationForm::okAppliesOnlyAPendingSize()
{
    Rig rig;
    QVERIFY(rig.open());
    VECropSettings crop = rig.crop();
    crop.cropWidth = 0.3333;
    rig.model.setCropSettings(crop);
    // Nothing typed: OK leaves the stored fraction as it is.
    rig.tab.saveEditingSettings();
    QCOMPARE(rig.crop().cropWidth, 0.3333);
    // Typed and not yet applied: OK applies it at once.
    rig.type(rig.widthField(), "480");
    rig.tab.saveEditingSettings();
    QVERIFY(!rig.debounce()->isActive());
    QCOMPARE(rig.crop().cropWidth, 0.25);
}

void tst_QAdjustOperationForm::withoutAPictureSizeNothingEndlessIsStored()
{
    // No player (an audio-only source reports 0 x 0 too): typed sizes keep the stored fractions.
    Rig rig(false);
    rig.tab.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rig.tab, TestWait::kMs));
    QCOMPARE(rig.model.getVideoSize(), QSize(0, 0));
    VECropSettings before = rig.crop();
    before.cropWidth = 0.6;
    rig.model.setCropSettings(before);
    for (const char* typed : { "400", "0", "" }) {
        rig.type(rig.widthField(), typed);
        rig.tab.saveEditingSettings();
        rig.type(rig.heightField(), typed);
        rig.tab.saveEditingSettings();
    }
    const VECropSettings after = rig.crop();
    QCOMPARE(after.cropWidth, 0.6);
    QCOMPARE(after.cropHeight, 1.0);
    QVERIFY(std::isfinite(after.cropWidth) && std::isfinite(after.cropHeight));
    // Original Resolution still gets a usable ratio.
    rig.combo()->setCurrentIndex(1);
    QVERIFY(rig.crop().ratioWidth >= 2 && rig.crop().ratioHeight >= 2);
}

void tst_QAdjustOperationForm::withoutAModelNothingHappens()
{
    QAdjustOperationForm tab;
    tab.resize(843, 143);
    tab.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tab, TestWait::kMs));
    for (const char* name : { "m_btnRotate_R_90", "m_btnRotate_L_90", "m_btnFlipH", "m_btnFlipV" })
        QTest::mouseClick(tab.findChild<QYWBaseButton*>(name), Qt::LeftButton);
    QTest::keyClicks(tab.findChild<QYWLineEdit*>("m_leCropArea_W"), "300");
    QVERIFY(!tab.findChild<QTimer*>()->isActive());
    tab.setCropAreaSize(QSizeF(0.5, 0.5));
    tab.saveEditingSettings();
    tab.reset();
    QCOMPARE(tab.findChild<QYWLineEdit*>("m_leCropArea_H")->text(), QStringLiteral("0"));
}

QTEST_MAIN(tst_QAdjustOperationForm)
#include "tst_QAdjustOperationForm.moc"

#include "EditPreviewSink.h"
#include "NorvaCodec.h"
#include "QAudioDataWidget.h"
#include "QMediaBorderFrame.h"
#include "QMediaDashedFrame.h"
#include "QMediaElementWindow.h"
#include "QMediaForm.h"
#include "QVideoEditingSettings.h"
#include "QYWVideoShowWidget.h"
#include "TestEnv.h"
#include "TestWait.h"
#include "VideoShowState.h"
#include "YWPlayerManager.h"

#include <QSignalSpy>
#include <QTest>

// The preview panel wired to the real preview player, as the edit window builds it: geometry on resize,
// which children each tab shows, the source window handed to the player or taken from it, and the boxes
// following the player's crop and watermark records. player_counter.mp4 is 160x120 (4:3), 3 s at 25 fps.

Q_DECLARE_METATYPE(unsigned char*)

namespace {

constexpr quint64 kSecond = 1000000;

// Pictures handed to a window's surface since it was made.
int handedOver(QMediaElementWindow* window)
{
    const VideoShowState& state = window->videoElement()->state();
    return state.uploadedFrames + state.unchangedFrames + window->videoElement()->droppedFrames()
        + window->videoElement()->pendingFrames();
}

struct Rig
{
    Rig()
        : form(&manager)
    {
        new EditPreviewSink(&model, &manager, &model);
        form.resize(720, 300);
        form.show();
    }
    bool open(const char* fixture, int outputWidth = 320, int outputHeight = 180)
    {
        VEEditConfig config;
        config.outputWidth = outputWidth;
        config.outputHeight = outputHeight;
        return manager.setPlayFile(TestEnv::fixture(fixture), config, 3);
    }
    // What the edit window does on a tab change.
    void tab(int type)
    {
        form.setOperationType(type);
        form.resize(form.width() + 1, form.height());
        form.resize(form.width() - 1, form.height());
    }
    QString shown() const
    {
        QString s;
        s += form.audioView()->isVisibleTo(&form) ? 'A' : '.';
        s += form.originalWindow()->isVisibleTo(&form) ? 'S' : '.';
        s += form.previewWindow()->isVisibleTo(&form) ? 'P' : '.';
        s += form.cropFrame()->isVisibleTo(&form) ? 'C' : '.';
        s += form.watermarkFrame()->isVisibleTo(&form) ? 'W' : '.';
        return s;
    }
    YWPlayerManager manager;
    QMediaForm form;
    QVideoEditingSettings model;
};

} // namespace

class tst_QMediaForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void layoutOnResize_data();
    void layoutOnResize();
    void unknownTypeKeepsVisibilityButLaysOutSideBySide();
    void tabsShowTheirChildren_data();
    void tabsShowTheirChildren();
    void sourceWindowFollowsTheTab();
    void cropBoxFollowsTheCropRecord();
    void watermarkBoxesFollowTheMeasuredRecord();
    void draggingTheCropBoxReachesTheModel();
    void draggingTheTextBoxReachesTheModel();
    void soundOnlyShowsTheLevelsOnBlack();
    void withoutAPlayerNothingIsAsked();
};

void tst_QMediaForm::initTestCase()
{
    TestEnv::isolateHome();
    qRegisterMetaType<unsigned char*>("unsigned char*");
    static const int formats[] = { NC_FRAME_FORMAT_YUV420P, NC_FRAME_FORMAT_BGRA };
    QVERIFY(NcSetGlobalFlags_Global(1, 1));
    QVERIFY(NcSetVideoFrameFormats_Global(formats, 2));
}

void tst_QMediaForm::layoutOnResize_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("width");
    QTest::addColumn<QRect>("source");
    QTest::addColumn<QRect>("preview");
    QTest::newRow("Adjust 720") << 1 << 720 << QRect(6, 6, 351, 288) << QRect(363, 6, 351, 288);
    QTest::newRow("Adjust 721") << 1 << 721 << QRect(6, 6, 351, 288) << QRect(363, 6, 351, 288);
    QTest::newRow("Watermark 720") << 3 << 720 << QRect(6, 6, 351, 288) << QRect(363, 6, 351, 288);
    // The Trim tab places the preview alone; the source keeps what it had.
    QTest::newRow("Trim 720") << 0 << 720 << QRect() << QRect(6, 6, 708, 288);
}

void tst_QMediaForm::layoutOnResize()
{
    QFETCH(int, type);
    QFETCH(int, width);
    QFETCH(QRect, source);
    QFETCH(QRect, preview);
    Rig rig;
    QVERIFY(rig.open("player_counter.mp4"));
    const QRect sourceBefore = rig.form.originalWindow()->geometry();
    rig.form.setOperationType(type);
    // A tab change alone moves nothing.
    QCOMPARE(rig.form.originalWindow()->geometry(), sourceBefore);
    rig.form.resize(width, 301);
    rig.form.resize(width, 300);
    QCOMPARE(rig.form.previewWindow()->geometry(), preview);
    if (source.isNull()) {
        QCOMPARE(rig.form.originalWindow()->geometry(), sourceBefore);
    } else {
        QCOMPARE(rig.form.originalWindow()->geometry(), source);
        // Each box frame lies exactly over its window.
        QCOMPARE(rig.form.cropFrame()->geometry(), source);
        QCOMPARE(rig.form.watermarkFrame()->geometry(), preview);
    }
    QCOMPARE(rig.form.audioView()->geometry(), QRect((width - 390) / 2, 35, 390, 230));
    // The player fitted the preview picture (16:9 output) into the window.
    const QRect picture = rig.form.previewWindow()->getVideoElementRect();
    QVERIFY(QRect(QPoint(), preview.size()).contains(picture));
    QVERIFY(qAbs(picture.width() * 9 - picture.height() * 16) <= 16);
}

void tst_QMediaForm::unknownTypeKeepsVisibilityButLaysOutSideBySide()
{
    Rig rig;
    QVERIFY(rig.open("player_counter.mp4"));
    rig.tab(0);
    QCOMPARE(rig.shown(), QString("..P.."));
    rig.form.setOperationType(7);
    QCOMPARE(rig.form.operationType(), 7);
    QCOMPARE(rig.shown(), QString("..P.."));
    rig.form.resize(720, 301);
    QCOMPARE(rig.form.originalWindow()->geometry(), QRect(6, 6, 351, 289));
    QCOMPARE(rig.form.previewWindow()->geometry(), QRect(363, 6, 351, 289));
}

void tst_QMediaForm::tabsShowTheirChildren_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("shown");
    QTest::newRow("Trim") << 0 << "..P..";
    QTest::newRow("Adjust") << 1 << ".SPC.";
    QTest::newRow("Effect") << 2 << ".SP..";
    QTest::newRow("Watermark") << 3 << ".SP.W";
    QTest::newRow("Subtitle") << 4 << ".SP..";
    QTest::newRow("Audio") << 5 << ".SP..";
    QTest::newRow("Tag") << 6 << ".....";
}

void tst_QMediaForm::tabsShowTheirChildren()
{
    QFETCH(int, type);
    QFETCH(QString, shown);
    Rig rig;
    // Built on the Trim tab, the preview alone.
    QCOMPARE(rig.form.operationType(), 0);
    QCOMPARE(rig.shown(), QString("..P.."));
    QVERIFY(rig.open("player_counter.mp4"));
    rig.tab(type);
    QCOMPARE(rig.shown(), shown);
}

void tst_QMediaForm::sourceWindowFollowsTheTab()
{
    Rig rig;
    QVERIFY(rig.open("player_counter.mp4"));
    QMediaElementWindow* source = rig.form.originalWindow();
    QMediaElementWindow* preview = rig.form.previewWindow();

    // Trim: the source window is not at the player, so a new picture reaches only the preview.
    rig.tab(0);
    QTRY_VERIFY_WITH_TIMEOUT(handedOver(preview) > 0, TestWait::kMs);
    const int sourceBefore = handedOver(source);
    int previewBefore = handedOver(preview);
    rig.manager.setTrimTime(kSecond, 0);
    QTRY_VERIFY_WITH_TIMEOUT(handedOver(preview) > previewBefore, TestWait::kMs);
    QCOMPARE(handedOver(source), sourceBefore);

    // Adjust: the player feeds both.
    rig.tab(1);
    previewBefore = handedOver(preview);
    rig.manager.setTrimTime(2 * kSecond, 0);
    QTRY_VERIFY_WITH_TIMEOUT(handedOver(preview) > previewBefore, TestWait::kMs);
    QTRY_VERIFY_WITH_TIMEOUT(handedOver(source) > sourceBefore, TestWait::kMs);
    QTRY_COMPARE_WITH_TIMEOUT(source->videoElement()->state().frameWidth, 160, TestWait::kMs);

    // Tag leaves it where it was (handed over).
    rig.tab(6);
    const int sourceOnTag = handedOver(source);
    rig.manager.setTrimTime(kSecond / 2, 0);
    QTRY_VERIFY_WITH_TIMEOUT(handedOver(source) > sourceOnTag, TestWait::kMs);
}

void tst_QMediaForm::cropBoxFollowsTheCropRecord()
{
    Rig rig;
    QVERIFY(rig.open("player_counter.mp4"));
    rig.tab(1);
    QMediaElementWindow* source = rig.form.originalWindow();
    // 4:3 in 351x288: the picture is as wide as the window.
    const QRect picture = source->getVideoElementRect();
    QCOMPARE(picture.x(), 0);
    QCOMPARE(picture.width(), 351);
    QVERIFY(qAbs(picture.height() - 263) <= 1);

    VECropSettings crop;
    crop.cropX = 0.25;
    crop.cropY = 0.25;
    crop.cropWidth = 0.5;
    crop.cropHeight = 0.5;
    rig.model.setCropSettings(crop);
    QMediaDashedFrame* box = rig.form.cropFrame()->cropBox();
    QVERIFY(box);
    QVERIFY(box->isVisibleTo(&rig.form));
    const int top = int(0.25 * picture.height() + picture.y() + 0.5);
    QCOMPARE(box->geometry(), QRect(88, top, 176, int(0.5 * picture.height() + 0.5)));

    // A picture rectangle given directly (16:9 in the same window).
    rig.form.setBoiderFrameRect(QRect(0, 45, 351, 197), crop);
    QCOMPARE(box->geometry(), QRect(88, 94, 176, 99));

    // A resize refits the picture and the box follows the player's record.
    rig.form.resize(1000, 400);
    const QRect bigger = source->getVideoElementRect();
    QCOMPARE(bigger.width(), (1000 - 18) / 2);
    QCOMPARE(box->geometry().x(), int(0.25 * bigger.width() + bigger.x() + 0.5));
    QCOMPARE(box->geometry().width(), int(0.5 * bigger.width() + 0.5));
}

void tst_QMediaForm::watermarkBoxesFollowTheMeasuredRecord()
{
    Rig rig;
    QVERIFY(rig.open("player_counter.mp4"));
    rig.tab(3);
    const QList<QMediaDashedFrame*>& boxes = rig.form.watermarkFrame()->boxes();
    QCOMPARE(boxes.size(), 2);

    VEWatermarkSettings mark;
    mark.text.text = "Hello";
    mark.text.size = 20;
    mark.text.posX = 0.1;
    mark.text.posY = 0.6;
    rig.model.setWatermarkSettings(mark, true, true);
    // The player measured the text; box 0 shows it where the record puts it, box 1 has no image.
    const QRect picture = rig.form.previewWindow()->getVideoElementRect();
    QVERIFY(boxes[0]->isVisibleTo(&rig.form));
    QVERIFY(!boxes[1]->isVisibleTo(&rig.form));
    QVERIFY(boxes[0]->width() > 2 && boxes[0]->height() > 2);
    QCOMPARE(boxes[0]->x(), int(0.1 * picture.width() + picture.x() + 0.5));
    QCOMPARE(boxes[0]->y(), int(0.6 * picture.height() + picture.y() + 0.5));
    QCOMPARE(boxes[1]->size(), QSize(0, 0));

    // A picture rectangle given directly (16:9 in the same window): text only, then image only.
    mark.text.posY = 0.8;
    mark.text.boxWidth = 0.2;
    mark.text.boxHeight = 0.1;
    rig.form.setBoiderFrameRect(QRect(0, 45, 351, 197), mark);
    QCOMPARE(boxes[0]->geometry(), QRect(35, 203, 72, 21));
    mark.text.text.clear();
    mark.image.file = "/logo.png";
    rig.form.setBoiderFrameRect(QRect(0, 45, 351, 197), mark);
    QCOMPARE(boxes[0]->geometry(), QRect(35, 202, 0, 0));
    QVERIFY(!boxes[0]->isVisibleTo(&rig.form));
    QVERIFY(boxes[1]->isVisibleTo(&rig.form));

    // A new source: the refit places the boxes from the player's record (text shown, no image), then
    // both lose their size until the next measurement; visibility stays as the record set it.
    rig.form.playerChange();
    QCOMPARE(boxes[0]->size(), QSize(0, 0));
    QCOMPARE(boxes[1]->size(), QSize(0, 0));
    QVERIFY(boxes[0]->isVisibleTo(&rig.form));
    QVERIFY(!boxes[1]->isVisibleTo(&rig.form));
}

// A mouse drag on a box frame, through the panel's window as a user makes it.
void drag(QMediaForm& form, QWidget* frame, const QPoint& from, const QPoint& by)
{
    QWindow* window = form.windowHandle();
    QTest::mousePress(window, Qt::LeftButton, {}, frame->mapTo(&form, from));
    for (int step = 1; step <= 5; ++step)
        QTest::mouseMove(window, frame->mapTo(&form, from + by * step / 5));
    QTest::mouseRelease(window, Qt::LeftButton, {}, frame->mapTo(&form, from + by));
}

void tst_QMediaForm::draggingTheCropBoxReachesTheModel()
{
    Rig rig;
    QVERIFY(rig.open("player_counter.mp4", 160, 120));
    rig.tab(1);
    QVERIFY(QTest::qWaitForWindowExposed(&rig.form, TestWait::kMs));
    VECropSettings crop;
    crop.cropX = 0.25;
    crop.cropY = 0.25;
    crop.cropWidth = 0.5;
    crop.cropHeight = 0.5;
    rig.model.setCropSettings(crop);
    QMediaDashedFrame* box = rig.form.cropFrame()->cropBox();
    const QRect before = box->geometry();

    drag(rig.form, rig.form.cropFrame(), before.center(), QPoint(35, 0));
    // The player moved the crop; the model holds its record and the box stands where it says.
    VECropSettings playerCrop, modelCrop;
    rig.manager.getCropSettings(playerCrop);
    rig.model.getCropSettings(modelCrop);
    QCOMPARE(modelCrop, playerCrop);
    QVERIFY2(qAbs(modelCrop.cropX - (0.25 + 35.0 / 351)) < 0.01, qPrintable(QString::number(modelCrop.cropX)));
    QCOMPARE(modelCrop.cropWidth, 0.5);
    QVERIFY(qAbs(box->geometry().x() - (before.x() + 35)) <= 1);
    QCOMPARE(box->geometry().size(), before.size());
}

void tst_QMediaForm::draggingTheTextBoxReachesTheModel()
{
    Rig rig;
    QVERIFY(rig.open("player_counter.mp4", 160, 120));
    rig.tab(3);
    QVERIFY(QTest::qWaitForWindowExposed(&rig.form, TestWait::kMs));
    VEWatermarkSettings mark;
    mark.text.text = "HELLO";
    mark.text.size = 30;
    mark.text.posX = 0.2;
    mark.text.posY = 0.4;
    rig.model.setWatermarkSettings(mark, true, true);
    QMediaDashedFrame* text = rig.form.watermarkFrame()->boxes().at(0);
    const QRect before = text->geometry();
    QVERIFY(before.width() > 10);
    QSignalSpy changed(&rig.model, &QVideoEditingSettings::emitWatermarkSettingsChange);

    drag(rig.form, rig.form.watermarkFrame(), before.center(), QPoint(30, 20));
    QVERIFY(changed.count() >= 1);
    VEWatermarkSettings stored;
    rig.model.getWatermarkSettings(stored);
    QCOMPARE(stored.text.text, std::string("HELLO"));
    const QRect picture = rig.form.previewWindow()->getVideoElementRect();
    QVERIFY2(qAbs(stored.text.posX - (0.2 + 30.0 / picture.width())) < 0.01, qPrintable(QString::number(stored.text.posX)));
    QVERIFY2(qAbs(stored.text.posY - (0.4 + 20.0 / picture.height())) < 0.01, qPrintable(QString::number(stored.text.posY)));
    QVERIFY(qAbs(text->geometry().x() - (before.x() + 30)) <= 1);
    QVERIFY(qAbs(text->geometry().y() - (before.y() + 20)) <= 1);
}

void tst_QMediaForm::soundOnlyShowsTheLevelsOnBlack()
{
    Rig rig;
    QSignalSpy video(&rig.manager, &YWPlayerManager::emitIsHaveVideo);
    QVERIFY(rig.open("audio.m4a", 0, 0));
    QCOMPARE(video.last().at(0).toBool(), false);
    rig.tab(0);
    QCOMPARE(rig.shown(), QString("A...."));
    QCOMPARE(rig.form.audioView()->pos(), QPoint(165, 35));
    const QImage shot = rig.form.grab().toImage();
    QCOMPARE(shot.pixelColor(8, 8), QColor(Qt::black));
    QCOMPARE(shot.pixelColor(711, 291), QColor(Qt::black));
    QVERIFY(shot.pixelColor(2, 2) != QColor(Qt::black));
    rig.tab(5);
    QCOMPARE(rig.shown(), QString("A...."));
    rig.tab(6);
    QCOMPARE(rig.shown(), QString("....."));

    // Playing, the wave blocks reach the level view.
    rig.tab(0);
    rig.manager.onPlay();
    QTRY_VERIFY_WITH_TIMEOUT(std::any_of(rig.form.audioView()->levels().begin(),
                                 rig.form.audioView()->levels().end(), [](unsigned level) { return level > 0; }),
        TestWait::kMs);
    rig.manager.onStop();
}

void tst_QMediaForm::withoutAPlayerNothingIsAsked()
{
    QMediaForm form(static_cast<YWPlayerManager*>(nullptr));
    form.resize(720, 300);
    form.show();
    form.setOperationType(3);
    form.resize(720, 301);
    QCOMPARE(form.originalWindow()->geometry(), QRect(6, 6, 351, 289));
    // Without a player the rectangle is still stored in the watermark frame.
    form.previewVideoElementSizeChange(QRect(1, 2, 30, 40));
    QCOMPARE(form.watermarkFrame()->getVideoDashedFrame(), QRect(1, 2, 30, 40));
    form.originalVideoElementSizeChange(QRect(1, 2, 30, 40));
    QVERIFY(!form.cropFrame()->cropBox());
    form.playerChange();
    form.isHaveVideo(false);
    form.setOperationType(0);
    QVERIFY(form.audioView()->isVisibleTo(&form));
}

QTEST_MAIN(tst_QMediaForm)
#include "tst_QMediaForm.moc"

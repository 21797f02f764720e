// The pictures the player draws into build/screenshots, at device-pixel ratio 1 (<name>.png) and 2
// (<name>@2x.png): the edit window's preview frames and engine, the player panel, and the edit window's
// controls around its preview (tab bar, snapshot settings, range slider, button strips, preview panel,
// Trim tab, player bar). To add a case: a private slot that builds the widgets on a stage and calls shoot().

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QTranslator>
#include <QtTest/QTest>

#include <memory>

#include "QAudioDataWidget.h"
#include "QSkinImage.h"
#include "ScreenshotSheet.h"
#include "ScreenshotStage.h"
#include "TestWait.h"
#ifdef NORVA_SCREENSHOTS_PLAYER
#include "NorvaCodec.h"
#include "QPlayObject.h"
#include "QVideoPlayDlg.h"
#include "QYWVideoShowWidget.h"
#include "TestEnv.h"
#include "VideoShowState.h"
#endif
#ifdef NORVA_SCREENSHOTS_ENGINE
#include <QLinearGradient>
#include <QPainterPath>

#include <thread>

#include "NorvaCodec.h"
#include "QMediaBorderFrame.h"
#include "QMediaDashedFrame.h"
#include "TestEnv.h"
#include "VEEditConfig.h"
#include "YWPlayerManager.h"

Q_DECLARE_METATYPE(VEEditConfig)
#include "QMediaElementWindow.h"
#include "QYWVideoShowWidget.h"
#include "VideoShowState.h"
#endif
#ifdef NORVA_SCREENSHOTS_EDIT
#include "EditPreviewSink.h"
#include "NorvaCodec.h"
#include "QAudioDataWidget.h"
#include "QCaptureSettingDlg.h"
#include "QCheckboxCombobox.h"
#include "QMediaBorderFrame.h"
#include "QMediaDashedFrame.h"
#include "QMediaElementWindow.h"
#include "QMediaForm.h"
#include "QPlayerOperationForm.h"
#include "QTrimOperationForm.h"
#include "QVEDualSlider.h"
#include "QVEInitCtrlStyle.h"
#include "QVESliderCtrlBtn.h"
#include "QVedioEditSettingXml.h"
#include "QVideoEditTag.h"
#include "QVideoEditingSettings.h"
#include "QYWBaseButton.h"
#include "QYWVideoShowWidget.h"
#include "TestEnv.h"
#include "TrimRangeMath.h"
#include "VideoShowState.h"
#include "YWPlayRange.h"
#include "YWPlayerManager.h"
#endif
#ifdef NORVA_SCREENSHOTS_DIALOGS
#include "QInitProject.h"
#endif

using namespace ScreenshotStage;

#if defined(NORVA_SCREENSHOTS_ENGINE) || defined(NORVA_SCREENSHOTS_PLAYER) || defined(NORVA_SCREENSHOTS_EDIT)
namespace {

// Whether the surface has drawn every picture handed to it, one of them uploaded since it had uploaded
// `before`: then the picture handed over last is the one on screen.
bool drawnSince(const QYWVideoShowWidget* surface, int before)
{
    return surface->pendingFrames() == 0 && surface->state().uploadedFrames > before;
}

} // namespace
#endif

class tst_ScreenshotsPreview : public QObject
{
    Q_OBJECT

private slots:
    // The application installs its font substitutions at start-up (the main window does), before any of
    // these windows opens: without them the designers' families fall back to another face.
    void initTestCase()
    {
        ScreenshotStage::composited();
#ifdef NORVA_SCREENSHOTS_DIALOGS
        QInitProject::substituteFonts();
#endif
    }

#ifdef NORVA_SCREENSHOTS_ENGINE
    // The edit window's preview picture: a frame pushed from another thread, as the player's callback
    // does, with the box frame over it showing a crop box and two watermark boxes.
    void previewFrames()
    {
        QWidget stage;
        stage.resize(480, 300);
        auto* window = new QMediaElementWindow(&stage);
        window->setGeometry(stage.rect());
        auto* frame = new QMediaBorderFrame(&stage);
        frame->setGeometry(stage.rect());
        stage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stage, TestWait::kMs));

        // A 640 x 360 landscape in packed BGRA.
        QImage picture(640, 360, QImage::Format_ARGB32);
        {
            QPainter p(&picture);
            p.setRenderHint(QPainter::Antialiasing, true);
            QLinearGradient sky(0, 0, 0, 360);
            sky.setColorAt(0, QColor(70, 120, 200));
            sky.setColorAt(1, QColor(240, 190, 130));
            p.fillRect(picture.rect(), sky);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 220, 130));
            p.drawEllipse(QPointF(470, 120), 34, 34);
            p.setBrush(QColor(50, 90, 60));
            QPainterPath hills;
            hills.moveTo(0, 360);
            hills.lineTo(0, 250);
            hills.cubicTo(160, 190, 320, 300, 480, 230);
            hills.cubicTo(560, 200, 600, 215, 640, 210);
            hills.lineTo(640, 360);
            p.drawPath(hills);
        }
        window->setVideoElementSize(640, 360);
        QYWVideoShowWidget* surface = window->videoElement();
        const int before = surface->state().uploadedFrames;
        std::thread([&] {
            window->showImage(picture.bits(), 640, 360, picture.bytesPerLine());
        }).join();
        QTRY_VERIFY_WITH_TIMEOUT(surface->state().uploadedFrames > before, TestWait::kMs);

        const QRect pictureRect = window->getVideoElementRect();
        frame->setDashedFrame(QRect(pictureRect.x() + 60, pictureRect.y() + 30, 300, 190), false);
        frame->addDashFrameItem(QRect(pictureRect.x() + 376, pictureRect.y() + 16, 90, 44));
        frame->addDashFrameItem(QRect(pictureRect.x() + 24, pictureRect.y() + 228, 150, 34));
        frame->setDashFrameItemShow(0, true);
        frame->setDashFrameItemShow(1, true);
        // Boxes draw only after their first delay.
        QList<QMediaDashedFrame*> boxes = frame->boxes();
        boxes << frame->cropBox();
        for (QMediaDashedFrame* box : boxes)
            QTRY_VERIFY_WITH_TIMEOUT(box->paintCount() >= 1, TestWait::kMs);
        ScreenshotSheet sheet(&stage);
        shoot(sheet, "preview_frames");
    }
#endif

#ifdef NORVA_SCREENSHOTS_ENGINE
    // The preview controller driving both picture windows of the edit window, source left and edited
    // right, with the crop box over the source and the overlay boxes the player measured over the preview.
    void previewEngine_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("name");
        QTest::addColumn<VEEditConfig>("edit");
        VEEditConfig unedited;
        unedited.outputWidth = 320;
        unedited.outputHeight = 180;
        QTest::newRow("unedited") << "h264_aac.mp4" << "preview_engine_unedited" << unedited;
        VEEditConfig panScan = unedited;
        panScan.crop.cropX = 0.1;
        panScan.crop.cropY = 0.1;
        panScan.crop.cropWidth = 0.5;
        panScan.crop.cropHeight = 0.8;
        panScan.crop.panScan = 1;
        panScan.crop.panX = 0.1;
        panScan.crop.panY = 0.1;
        panScan.crop.panWidth = 0.5;
        panScan.crop.panHeight = 0.8;
        QTest::newRow("crop with pan-scan") << "h264_aac.mp4" << "preview_engine_crop_panscan" << panScan;
        VEEditConfig overlays = unedited;
        overlays.watermark.text.text = "Snipwell";
        overlays.watermark.text.size = 40;
        overlays.watermark.text.posX = 0.05;
        overlays.watermark.text.posY = 0.05;
        overlays.watermark.image.file = TestEnv::fixture("edit_red.png").toStdString();
        overlays.watermark.image.posX = 0.75;
        overlays.watermark.image.posY = 0.6;
        overlays.watermark.image.scaleX = 300;
        overlays.watermark.image.scaleY = 300;
        overlays.programValue.subtlType = -3;
        overlays.programValue.subtitleFile = TestEnv::fixture("edit_cue.srt").toStdString();
        overlays.subtitleStyle.size = 28;
        QTest::newRow("overlays with a subtitle") << "edit_quad.mp4" << "preview_engine_overlays" << overlays;
        VEEditConfig rotated;
        rotated.outputWidth = 240;
        rotated.outputHeight = 320;
        QTest::newRow("rotated source") << "rotated.mp4" << "preview_engine_rotated" << rotated;
    }

    void previewEngine()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, name);
        QFETCH(VEEditConfig, edit);
        const int formats[] = { 0, 30 };
        QVERIFY(NcSetVideoFrameFormats_Global(formats, 2));
        QWidget stage;
        stage.resize(652, 244);
        QMediaElementWindow* windows[2];
        QMediaBorderFrame* frames[2];
        for (int i = 0; i < 2; ++i) {
            windows[i] = new QMediaElementWindow(&stage);
            windows[i]->setGeometry(i * 332, 0, 320, 244);
            frames[i] = new QMediaBorderFrame(&stage);
            frames[i]->setGeometry(windows[i]->geometry());
        }
        stage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stage, TestWait::kMs));
        YWPlayerManager manager;
        VEWatermarkSettings measured;
        connect(&manager, &YWPlayerManager::emitWatermarkRectChange, &stage,
            [&measured](VEWatermarkSettings settings, int) { measured = settings; });
        VECropSettings crop = edit.crop;
        connect(&manager, &YWPlayerManager::emitCropAreaChange, &stage,
            [&crop](VECropSettings settings) { crop = settings; });
        manager.setMediaOriginalWindow(windows[0]);
        manager.setMediaPreviewWindow(windows[1]);
        QVERIFY(manager.setPlayFile(TestEnv::fixture(fixture), edit, 3));
        manager.resizeVideoWindow();
        manager.setEditConfig(edit);
        const int before = windows[1]->videoElement()->state().uploadedFrames;
        // The seek hands its picture over before it returns.
        manager.progressValueChange(0.75);
        QTRY_VERIFY_WITH_TIMEOUT(drawnSince(windows[1]->videoElement(), before), TestWait::kMs);
        QTRY_VERIFY_WITH_TIMEOUT(drawnSince(windows[0]->videoElement(), 0), TestWait::kMs);

        // The boxes as the preview panel lays them (its geometry lives with the edit folders, which this
        // case builds without): fractions of each window's picture rectangle, rounded; an overlay's box
        // gets 1.5 pixels more for its dotted edge, which would otherwise fall on the text's last pixels.
        auto placeBox = [](const QRect& picture, double x, double y, double w, double h, double room) {
            return QRect(int(x * picture.width() + picture.x() + 0.5),
                int(y * picture.height() + picture.y() + 0.5), int(w * picture.width() + 0.5 + room),
                int(h * picture.height() + 0.5 + room));
        };
        auto place = [&](const QRect& picture, double x, double y, double w, double h) {
            return placeBox(picture, x, y, w, h, 0);
        };
        auto placeOverlay = [&](const QRect& picture, double x, double y, double w, double h) {
            return placeBox(picture, x, y, w, h, 1.5);
        };
        const QRect source = windows[0]->getVideoElementRect();
        const bool panScan = crop.panScan == 1 && crop.padEnabled != 0 && crop.aspectMode != 2;
        frames[0]->setDashedFrame(panScan ? place(source, crop.panX, crop.panY, crop.panWidth, crop.panHeight)
                                          : place(source, crop.cropX, crop.cropY, crop.cropWidth, crop.cropHeight),
            false);
        const QRect preview = windows[1]->getVideoElementRect();
        int shown = 0;
        if (measured.text.boxWidth > 0.0001) {
            frames[1]->addDashFrameItem(placeOverlay(preview, measured.text.posX, measured.text.posY,
                measured.text.boxWidth, measured.text.boxHeight));
            frames[1]->setDashFrameItemShow(shown++, true);
        }
        if (measured.image.boxWidth > 0.0001) {
            frames[1]->addDashFrameItem(placeOverlay(preview, measured.image.posX, measured.image.posY,
                measured.image.boxWidth, measured.image.boxHeight));
            frames[1]->setDashFrameItemShow(shown++, true);
        }
        QList<QMediaDashedFrame*> boxes = frames[1]->boxes();
        boxes << frames[0]->cropBox();
        for (QMediaDashedFrame* box : boxes)
            QTRY_VERIFY_WITH_TIMEOUT(box->paintCount() >= 1, TestWait::kMs);
        ScreenshotSheet sheet(&stage);
        shoot(sheet, name);
    }
#endif

#ifdef NORVA_SCREENSHOTS_PLAYER
    // The player panel on its own: empty, paused at a picture of a fixture, and an audio-only source
    // with its level view.
    void playerPanel_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << QString() << "player_panel_empty";
        QTest::newRow("paused") << "h264_aac.mp4"
                                << "player_panel_paused";
        QTest::newRow("audio only") << "audio.m4a"
                                    << "player_panel_audio_only";
    }

    void playerPanel()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, name);
        const int formats[] = { 0, 30 };
        QVERIFY(NcSetVideoFrameFormats_Global(formats, 2));
        QPlayObject owner;
        QVideoPlayDlg panel;
        panel.setGeometry(40, 40, 720, 400);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel, TestWait::kMs));
        ScreenshotSheet sheet(&panel);
        if (!fixture.isEmpty()) {
            const QString path = TestEnv::fixture(fixture);
            QVERIFY(owner.SetVideoFile(path, 0, 0));
            QVERIFY(panel.SetVideoPlay(path, owner.m_player));
            panel.SoundValueChange(0.5);
        }
        if (fixture.endsWith(".mp4")) {
            auto* surface = panel.findChild<QYWVideoShowWidget*>();
            QVERIFY(surface);
            panel.OnBtnPause();
            const int before = surface->state().uploadedFrames;
            // The panel seeks on a worker of its own; once it has finished, the seek's picture is handed over.
            panel.PlayProValueChange(0.42);
            QTRY_VERIFY_WITH_TIMEOUT(!panel.isSeeking() && drawnSince(surface, before), TestWait::kMs);
        } else if (!fixture.isEmpty()) {
            auto* view = panel.findChild<QAudioDataWidget*>();
            QVERIFY(view);
            QTRY_VERIFY_WITH_TIMEOUT(NcGetPlayTime_Player(owner.m_player) > 800000, TestWait::kMs);
            // The view draws a block once: hand it the playing sound again before each render.
            sheet.setBeforeRender([&panel] {
                QTest::qWait(60);
                panel.OnAudioDataTime();
            });
        }
        shoot(sheet, name);
        panel.OnBtnStop();
    }
#endif

#ifdef NORVA_SCREENSHOTS_EDIT
    // The edit window's tab bar as the window sets it up (the Tag tab hidden), on the window's grey.
    void editTabBar_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("withoutVideo");
        QTest::addColumn<QString>("name");
        QTest::newRow("Trim") << 0 << false << "edit_tabbar";
        QTest::newRow("Watermark") << 3 << false << "edit_tabbar_watermark";
        QTest::newRow("audio only") << 0 << true << "edit_tabbar_audio_only";
    }

    void editTabBar()
    {
        QFETCH(int, selected);
        QFETCH(bool, withoutVideo);
        QFETCH(QString, name);
        QWidget stage;
        stage.setAutoFillBackground(true);
        QPalette palette = stage.palette();
        palette.setColor(QPalette::Window, QColor(74, 74, 74));
        stage.setPalette(palette);
        stage.resize(760, 40);
        auto* bar = new QVideoEditTag(&stage);
        bar->setGeometry(0, 8, 760, 30);
        bar->createTag({ "Trim", "Adjust", "Effect", "Watermark", "Subtitle", "Audio", "Tag" });
        bar->setHiddenTag(6);
        if (withoutVideo) {
            for (int i = 1; i <= 4; ++i)
                bar->setHiddenTag(i);
        }
        bar->setSelectedTag(selected);
        stage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stage, TestWait::kMs));
        shoot(ScreenshotSheet(&stage), name);
    }

    // The snapshot settings in the languages whose captions differ most in length.
    void editSnapshotSettings_data()
    {
        QTest::addColumn<QString>("translation");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("name");
        QTest::newRow("English") << QString() << "JPG" << "edit_snapshot_settings";
        QTest::newRow("German") << "de" << "PNG" << "edit_snapshot_settings_de";
        QTest::newRow("French") << "fr" << "JPG" << "edit_snapshot_settings_fr";
        QTest::newRow("Japanese") << "ja" << "PNG" << "edit_snapshot_settings_ja";
    }

    void editSnapshotSettings()
    {
        QFETCH(QString, translation);
        QFETCH(QString, format);
        QFETCH(QString, name);
        TestEnv::isolateHome();
        QTranslator translator;
        QVERIFY(installLanguage(translator, translation));
        QVedioEditSettingXml::setCaptureImgSuffix(format);
        QVedioEditSettingXml::setCaptrueImaPath(
            QStringLiteral("/home/user/Documents/Marloven Free Snipwell/Converted/Screenshots/"));
        QCaptureSettingDlg dialog;
        dialog.move(40, 40);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog, TestWait::kMs));
        shoot(ScreenshotSheet(&dialog), name);
    }

    // The Trim tab's range slider on the tab's grey: the whole range, a marked range with the play head
    // inside it, and the start handle under the mouse.
    void editRangeSlider()
    {
        QWidget stage;
        stage.setAutoFillBackground(true);
        QPalette palette = stage.palette();
        palette.setColor(QPalette::Window, QColor(74, 74, 74));
        stage.setPalette(palette);
        stage.resize(460, 150);
        const auto slider = [&](int y, float start, float end, float play) {
            auto* s = new QVEDualSlider(&stage);
            s->setBottomImage(QSkinImage::resource("/VEditSource/slider_bottom.png"));
            s->setTopImage(QSkinImage::resource("/VEditSource/slider_top.png"));
            s->setStartBtnImage(QSkinImage::resource("/VEditSource/btn_silder_start.png"), 2);
            s->setEndBtnImage(QSkinImage::resource("/VEditSource/btn_silder_end.png"));
            s->setProgressBtnImage(QSkinImage::resource("/VEditSource/btn_silder_proess.png"), 7);
            s->setCircle(true);
            s->setCircleLenght(1);
            s->move(20, y);
            s->resize(420, s->height());
            s->setEndValue(end);
            s->setStartValue(start);
            s->setPlayValue(play, false);
            return s;
        };
        slider(5, 0, 100, 0);
        slider(55, 20, 80, 45);
        QVEDualSlider* hovered = slider(105, 35, 60, 50);
        stage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stage, TestWait::kMs));
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(hovered->startButton(), &enter);
        shoot(ScreenshotSheet(&stage), "edit_range_slider");
    }

    // Every button strip of the edit window in its four states (normal, hover, pressed, disabled), on the
    // Trim tab's grey.
    void editButtonStrips()
    {
        const QStringList images = { "btn_trimstartset", "btn_trimendset", "btn_Pause", "btn_pause", "btn_trimplay",
            "btn_stop", "btn_play", "btn_snapshot", "btn_snapshot_menu", "btn_trim", "btn_reset", "btn_family",
            "btn_close", "btn_min", "btn_max", "btn_common", "tab_btn_bg_image" };
        std::unique_ptr<QWidget> strip(stage(QSize(510, 16 + 34 * images.size())));
        QPalette palette = strip->palette();
        palette.setColor(QPalette::Window, QColor(74, 74, 74));
        strip->setPalette(palette);
        for (int row = 0; row < images.size(); ++row) {
            const int y = 10 + 34 * row;
            caption(strip.get(), images.at(row), 12, y + 6, 150);
            for (int state = 0; state < 4; ++state) {
                auto* button = new QYWBaseButton(strip.get());
                QVERIFY(button->setButtonImage(QSkinImage::resource("/VEditSource/" + images.at(row) + ".png"), true));
                if (images.at(row) == "btn_common") {
                    QVEInitCtrlStyle::SetYWButton(button, 64, 28);
                    button->setText("OK");
                } else if (images.at(row) == "tab_btn_bg_image") {
                    button->setFixedSize(76, 25);
                    button->setTextRect(QRect(0, 0, 0, 15));
                    button->setTextColor(QColor(246, 246, 246), QColor(246, 246, 246), QColor(243, 228, 142),
                        QColor(246, 246, 246));
                    QVEInitCtrlStyle::SetFont(button, 12);
                    button->setText("Adjust");
                }
                button->setStaticState(true);
                button->setBtnState(state);
                button->move(170 + 82 * state, y);
            }
        }
        strip->show();
        QVERIFY(QTest::qWaitForWindowExposed(strip.get(), TestWait::kMs));
        shoot(ScreenshotSheet(strip.get()), "edit_button_strips");
    }

    // The edit window's preview panel on the real player and a fixture, as the window builds it: the tab
    // decides which windows and boxes show (the engine's own pictures are the preview_engine_* cases).
    void editPreviewPanel_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("name");
        QTest::newRow("Trim") << "h264_aac.mp4" << 0 << "" << "edit_preview_panel_trim";
        QTest::newRow("Adjust") << "h264_aac.mp4" << 1 << "crop" << "edit_preview_panel_adjust";
        QTest::newRow("Watermark") << "h264_aac.mp4" << 3 << "overlays" << "edit_preview_panel_watermark";
        QTest::newRow("audio only") << "audio.m4a" << 0 << "" << "edit_preview_panel_audio_only";
    }

    void editPreviewPanel()
    {
        QFETCH(QString, fixture);
        QFETCH(int, type);
        QFETCH(QString, edit);
        QFETCH(QString, name);
        const int formats[] = { 0, 30 };
        QVERIFY(NcSetVideoFrameFormats_Global(formats, 2));

        VEEditConfig config;
        config.outputWidth = 320;
        config.outputHeight = 240;
        if (fixture == "rotated.mp4") {
            config.outputWidth = 240;
            config.outputHeight = 320;
        }
        if (edit.contains("crop")) {
            config.crop.cropX = 0.1;
            config.crop.cropY = 0.15;
            config.crop.cropWidth = 0.6;
            config.crop.cropHeight = 0.7;
        }
        if (edit.contains("overlays")) {
            config.watermark.text.text = "Snipwell";
            config.watermark.text.size = 36;
            config.watermark.text.posX = 0.08;
            config.watermark.text.posY = 0.72;
            config.watermark.image.file = TestEnv::fixture("cover.png").toStdString();
            config.watermark.image.posX = 0.7;
            config.watermark.image.posY = 0.08;
            config.watermark.image.alpha = 220;
        }

        QWidget stage;
        stage.setAutoFillBackground(true);
        QPalette palette = stage.palette();
        palette.setColor(QPalette::Window, QColor(51, 51, 51));
        stage.setPalette(palette);
        stage.resize(720, 300);
        // Declared after the stage, so it goes first: it draws into the panel's windows.
        YWPlayerManager manager;
        QVideoEditingSettings model;
        new EditPreviewSink(&model, &manager, &model);
        auto* form = new QMediaForm(&manager, &stage);
        form->setGeometry(0, 0, 720, 300);
        stage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stage, TestWait::kMs));
        QVERIFY(manager.setPlayFile(TestEnv::fixture(fixture), config, 3));
        model.setEditConfig(config);
        form->setOperationType(type);
        form->resize(721, 300);
        form->resize(720, 300);
        ScreenshotSheet sheet(&stage);

        if (fixture == "audio.m4a") {
            manager.onPlay();
            QTRY_VERIFY_WITH_TIMEOUT(std::any_of(form->audioView()->levels().begin(),
                                         form->audioView()->levels().end(), [](unsigned l) { return l > 0; }),
                TestWait::kMs);
            // The view draws its bars once per block; let it draw the last one again for each render.
            QAudioDataWidget* view = form->audioView();
            view->setRefreshInterval(0);
            sheet.setBeforeRender([view] {
                QTest::qWait(20);
                view->refreshTimer();
            });
            shoot(sheet, name);
            manager.onStop();
            return;
        }
        QYWVideoShowWidget* preview = form->previewWindow()->videoElement();
        QYWVideoShowWidget* source = form->originalWindow()->videoElement();
        const int previewBefore = preview->state().uploadedFrames;
        const int sourceBefore = source->state().uploadedFrames;
        // Into the picture, away from the fixture's first frame; the seek hands its picture over before it
        // returns.
        manager.progressValueChange(0.35);
        QTRY_VERIFY_WITH_TIMEOUT(drawnSince(preview, previewBefore), TestWait::kMs);
        if (type != 0)
            QTRY_VERIFY_WITH_TIMEOUT(drawnSince(source, sourceBefore), TestWait::kMs);
        // Boxes draw only after their first delay.
        if (type == 1) {
            QVERIFY(form->cropFrame()->cropBox());
            QTRY_VERIFY_WITH_TIMEOUT(form->cropFrame()->cropBox()->paintCount() >= 1, TestWait::kMs);
        }
        if (type == 3) {
            for (QMediaDashedFrame* box : form->watermarkFrame()->boxes()) {
                if (box->isVisibleTo(form))
                    QTRY_VERIFY_WITH_TIMEOUT(box->paintCount() >= 1, TestWait::kMs);
            }
        }
        shoot(sheet, name);
    }
    // The Trim tab at the edit window's width on a model without a player: a range marked one hour in,
    // with and without the chapter list, in the languages whose texts differ most.
    void editTrimTab_data()
    {
        QTest::addColumn<QString>("translation");
        QTest::addColumn<int>("chapters");
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("name");
        QTest::newRow("English") << QString() << 0 << false << "edit_trim_tab";
        QTest::newRow("English, chapters") << QString() << 2 << false << "edit_trim_tab_chapters";
        QTest::newRow("German") << "de" << 0 << false << "edit_trim_tab_de";
        QTest::newRow("German, chapters") << "de" << 2 << false << "edit_trim_tab_chapters_de";
        QTest::newRow("Japanese") << "ja" << 0 << false << "edit_trim_tab_ja";
        QTest::newRow("Japanese, chapters") << "ja" << 2 << false << "edit_trim_tab_chapters_ja";
        QTest::newRow("a hundred chapters, list open") << QString() << 100 << true << "edit_trim_tab_chapters_open";
    }

    void editTrimTab()
    {
        QFETCH(QString, translation);
        QFETCH(int, chapters);
        QFETCH(bool, open);
        QFETCH(QString, name);
        QTranslator translator;
        QVERIFY(installLanguage(translator, translation));
        VEEditConfig config;
        config.trimStart = 3600000123;
        config.trimEnd = 3700000000;
        for (int i = 0; chapters > 0 && i <= chapters; ++i) {
            VEChapterInfo entry;
            entry.number = i;
            entry.start = i == 0 ? config.trimStart : quint64(i - 1) * 3600000000;
            entry.end = i == 0 ? config.trimEnd : quint64(i) * 3600000000;
            const QString title = i == 0 ? QObject::tr("Current") : QString("Chapter %1").arg(i);
            entry.title = title.toStdString();
            entry.text = TrimRangeMath::chapterText(title, entry.start, entry.end).toStdString();
            config.chapters << entry;
        }
        QVideoEditingSettings model;
        model.setConfigSettings(config);
        // Room under the tab for the open list.
        QWidget stage;
        stage.resize(903, open ? 560 : 120);
        auto* form = new QTrimOperationForm(&stage);
        form->setEditSettings(&model);
        form->setGeometry(0, 0, 903, 120);
        form->loadingSetting();
        // The text the engine sends a fifth of the way into the range: position and length of the range,
        // measured from its start.
        const uint64_t length = config.trimEnd - config.trimStart;
        form->setTime(YWPlayRange::timeText(YWPlayRange::target(0, length, 0.2), length, true, config.trimStart));
        form->setPlayProcess(0.2);
        stage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stage, TestWait::kMs));
        ScreenshotSheet sheet(&stage);
        auto* list = form->findChild<QCheckboxCombobox*>(QStringLiteral("m_cbbChater"));
        if (open) {
            list->showPopup();
            QTRY_VERIFY(list->view()->window()->isVisible());
            sheet.addWindow(list->view()->window());
        }
        shoot(sheet, name);
        list->hidePopup();
    }

    // The player bar of the other tabs, playing a third of the way in.
    void editPlayerBar()
    {
        QWidget stage;
        stage.setAutoFillBackground(true);
        QPalette palette = stage.palette();
        palette.setColor(QPalette::Window, QColor(51, 51, 51));
        stage.setPalette(palette);
        stage.resize(923, 60);
        auto* bar = new QPlayerOperationForm(&stage);
        bar->setGeometry(0, 4, 923, 52);
        bar->showPlayOrPause(true);
        bar->setPlayProcess(1.0 / 3);
        bar->setTime("00:00:03 / 00:00:10");
        stage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stage, TestWait::kMs));
        shoot(ScreenshotSheet(&stage), "edit_player_bar");
    }
#endif
};

QTEST_MAIN(tst_ScreenshotsPreview)
#include "tst_ScreenshotsPreview.moc"

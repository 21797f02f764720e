// The edit window and its panels into build/screenshots, at device-pixel ratio 1 (<name>.png) and 2
// (<name>@2x.png): the packs' thumbnail strips and overlays, the panels' buttons, the Subtitle,
// Watermark, Audio, Tag, Adjust and Effect tabs, and the edit window with its notes and menu.
// To add a case: a private slot that builds the widgets on a stage and calls shoot().

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>
#include <QTranslator>
#include <QtTest/QTest>

#include "QSkinImage.h"
#include "ScreenshotSheet.h"
#include "ScreenshotStage.h"
#include "TestEnv.h"
#include "TestWait.h"
#ifdef NORVA_SCREENSHOTS_EDIT_PANELS
#include "QAudioEffectManager.h"
#include "QCheckboxCombobox.h"
#include "QCommonButtonForm.h"
#include "QFrameChunk.h"
#include "QFrameChunkManager.h"
#include "QHorizontalListFrom.h"
#include "QHorizontalListItem.h"
#include "QVEPanelButtonStyle.h"
#include "QVideoEffectManager.h"
#include "QYWButtonExtend.h"
#include "QAdjustOperationForm.h"
#include "QAudioOperationForm.h"
#include "QAudioTagForm.h"
#include "QSubtitleOperationForm.h"
#include "QSubtitleSettingDlg.h"
#include "QWatermartTextSettingDlg.h"
#include "QWatermarkOperationForm.h"
#include "QYWLineEdit.h"
#include "QYWTextEdit.h"
#include <QListWidget>
#include <QTextEdit>
#include "QEffectOperationForm.h"
#include "QVideoEditingSettings.h"
#endif
#ifdef NORVA_SCREENSHOTS_EDIT_WINDOW
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QWindow>

#include "NorvaCodec.h"
#include "EndlessSource.h"
#include "QEditTipDlg.h"
#include "QMediaBorderFrame.h"
#include "QMediaDashedFrame.h"
#include "QMediaElementWindow.h"
#include "QMediaForm.h"
#include "QVideoEditTag.h"
#include "QWaitForDlg.h"
#include "QYWBaseButton.h"
#include "QYWVideoShowWidget.h"
#include "VideoShowState.h"
#include "YWPlayerManager.h"
#include "QMessageOpacityForm.h"
#include "QEffectOperationForm.h"
#include "QPlayerOperationForm.h"
#include "QTrimOperationForm.h"
#include "QVideoEditingDlg.h"
#include "QYWMenu.h"
#endif
#ifdef NORVA_SCREENSHOTS_DIALOGS
#include "QInitProject.h"
#endif

using namespace ScreenshotStage;

class tst_ScreenshotsEditPanels : public QObject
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

#ifdef NORVA_SCREENSHOTS_EDIT_PANELS
    // The panels' thumbnail strips on the shipped packs, as the Effect and Audio tabs show them: effect
    // packs with "Snow" current and "Light Leak" under the mouse, frame packs with "None" current, audio
    // packs with "Voice" current; the Reset / Apply to all strip in its column at the right.
    void editPanels_thumbnailStrips()
    {
        QScopedPointer<QWidget> w(stage(QSize(700, 300)));
        QPalette palette = w->palette();
        palette.setColor(QPalette::Window, QColor(51, 51, 51));
        w->setPalette(palette);
        auto* column = new QWidget(w.data());
        column->setAutoFillBackground(true);
        palette.setColor(QPalette::Window, QColor(74, 74, 74));
        column->setPalette(palette);
        column->setGeometry(0, 0, 563, 300);
        auto* buttonColumn = new QWidget(w.data());
        buttonColumn->setAutoFillBackground(true);
        buttonColumn->setPalette(palette);
        buttonColumn->setGeometry(566, 0, 134, 300);
        auto* buttons = new QCommonButtonForm(buttonColumn);
        buttons->setGeometry(0, 0, 134, 300);

        QVideoEffectManager effects;
        QFrameChunkManager frames;
        QAudioEffectManager audio;
        const QList<QList<QFrameChunk*>> lists { effects.getVideoEffectlist(), frames.getFrameChunklist(),
            audio.getFrameChunklist() };
        const int current[] = { 1, 0, 3 };
        QList<QHorizontalListFrom*> strips;
        for (int i = 0; i < 3; ++i) {
            auto* strip = new QHorizontalListFrom(column);
            strip->setGeometry(16, 10 + i * 96, i == 2 ? 530 : 298, 86);
            for (const QFrameChunk* chunk : lists[i])
                strip->addListItem(chunk->getThumbnailImage(), chunk->m_name);
            strip->setCurrentIndex(current[i]);
            strips << strip;
        }
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.data(), TestWait::kMs));
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(strips[0]->item(3), &enter);
        ScreenshotSheet sheet(w.data());
        shoot(sheet, "edit_thumbnail_strips");
    }

    // Each effect and frame pack's overlay laid over a test picture the way the edit graph lays it
    // (effects screen-blended, frames alpha-blended), for the wide and the tall shape.
    void editPanels_packOverlays()
    {
        QVideoEffectManager effects;
        QFrameChunkManager frames;
        const QList<QFrameChunk*> packs = effects.getVideoEffectlist().mid(1) + frames.getFrameChunklist().mid(1);
        const QSize wide(256, 144);
        const QSize tall(81, 144);
        QScopedPointer<QWidget> w(stage(QSize(4 * (wide.width() + tall.width() + 24) + 8, 2 * (144 + 30) + 8)));
        QImage sheetImage(w->size(), QImage::Format_RGB32);
        sheetImage.fill(QColor(51, 51, 51));
        QPainter p(&sheetImage);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        auto video = [](QSize size) {
            QImage picture(size, QImage::Format_RGB32);
            QPainter vp(&picture);
            QLinearGradient sky(0, 0, 0, size.height());
            sky.setColorAt(0, QColor(60, 110, 170));
            sky.setColorAt(0.6, QColor(150, 180, 200));
            sky.setColorAt(0.61, QColor(70, 120, 60));
            sky.setColorAt(1, QColor(40, 80, 40));
            vp.fillRect(picture.rect(), sky);
            return picture;
        };
        for (int i = 0; i < packs.size(); ++i) {
            const QFrameChunk* chunk = packs.at(i);
            const bool effect = i < 4;
            const int x = 8 + (i % 4) * (wide.width() + tall.width() + 24);
            const int y = 8 + (i / 4) * (144 + 30);
            p.setPen(QColor(230, 230, 230));
            p.drawText(QRect(x, y, 300, 16), Qt::AlignLeft | Qt::AlignVCenter, chunk->m_name);
            const QList<FrameInfoItem> items = chunk->m_frameInfoItems;
            QVERIFY(items.size() == 4);
            const QList<QPair<FrameInfoItem, QSize>> shown { { items.first(), wide }, { items.last(), tall } };
            int left = x;
            for (const auto& item : shown) {
                QImage picture = video(item.second);
                QPainter op(&picture);
                op.setRenderHint(QPainter::SmoothPixmapTransform, true);
                op.setCompositionMode(effect ? QPainter::CompositionMode_Screen : QPainter::CompositionMode_SourceOver);
                op.drawImage(picture.rect(), QImage(chunk->m_folderPath + '/' + item.first.fileName));
                op.end();
                p.drawImage(left, y + 20, picture);
                left += item.second.width() + 8;
            }
        }
        p.end();
        auto* view = new QLabel(w.data());
        view->setPixmap(QPixmap::fromImage(sheetImage));
        view->setGeometry(0, 0, w->width(), w->height());
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.data(), TestWait::kMs));
        ScreenshotSheet sheet(w.data());
        shoot(sheet, "edit_pack_overlays");
    }

    // The picture and swatch buttons and the Adjust tab's turn and flip buttons in their four states.
    void editPanels_buttons()
    {
        QScopedPointer<QWidget> w(stage(QSize(420, 230)));
        auto* cover = new QYWButtonExtend(w.data());
        cover->setGeometry(16, 16, 96, 96);
        QImage picture(200, 120, QImage::Format_RGB32);
        picture.fill(QColor(70, 120, 190));
        {
            QPainter pp(&picture);
            pp.setBrush(QColor(250, 210, 90));
            pp.setPen(Qt::NoPen);
            pp.drawEllipse(QPointF(140, 45), 22, 22);
        }
        cover->setBackgroundColor(QColor(38, 38, 38));
        cover->setTagImg(QRect(QPoint(0, 0), QPoint(95, 95)), picture);
        const QColor swatches[] = { QColor(255, 255, 255), QColor(230, 60, 60), QColor(0, 0, 0) };
        const char* names[] = { "Text", "Shadow", "Outline" };
        for (int i = 0; i < 3; ++i) {
            auto* colour = new QYWButtonExtend(w.data());
            QVEPanelButtonStyle::SetYWButtonEx(colour, 70, 22);
            colour->setText(QString::fromLatin1(names[i]));
            colour->setIconColor(swatches[i]);
            colour->move(130, 16 + i * 32);
        }
        const char* strips[] = { "/VEditSource/adjust/rotate_R_90.png", "/VEditSource/adjust/rotate_L_90.png",
            "/VEditSource/adjust/flip_H.png", "/VEditSource/adjust/flip_V.png" };
        for (int i = 0; i < 4; ++i) {
            for (int state = 0; state < 4; ++state) {
                auto* b = new QYWBaseButton(w.data());
                b->setButtonImage(res(strips[i]), true);
                b->setBtnState(state);
                b->setStaticState(true);
                b->move(16 + state * 68, 124 + i * 30);
            }
        }
        w->resize(420, 124 + 4 * 30 + 8);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.data(), TestWait::kMs));
        ScreenshotSheet sheet(w.data());
        shoot(sheet, "edit_panel_buttons");
    }

    // The Subtitle tab in encoding mode (two source tracks and a file chosen) and in lossless mode (two
    // of three tracks ticked: the box names them), and with its track list open.
    void editPanels_subtitleTab()
    {
        const auto tracks = [](VEEditConfig& c, int source, bool checked) {
            for (int i = 0; i < source; ++i) {
                EVSubtitleTrack t;
                t.bChecked = checked && i != 1;
                t.trackInfo.displayName = QStringLiteral("Track %1 (SRT, eng)").arg(i + 1).toStdString();
                c.subtitleTracks << t;
            }
            c.programValue.subtitleCount = source;
        };
        {
            VEEditConfig c;
            tracks(c, 2, false);
            EVSubtitleTrack file;
            file.trackInfo.kind = SubtitleTrackInfo::SideCarFile;
            file.trackInfo.displayName = "Movie.Part1 (SRT)";
            file.trackInfo.filePath = "/home/user/Videos/Movie.Part1.srt";
            c.subtitleTracks << file;
            c.programValue.subtlType = -3;
            c.programValue.subtitleListIndex = 2;
            c.programValue.subtitleFile = file.trackInfo.filePath;
            c.subtitleStyle.align = 16;
            c.subtitleStyle.alpha = 200;
            QVideoEditingSettings model;
            model.setEditConfig(c);
            QSubtitleOperationForm tab;
            tab.setEditSettings(&model);
            tab.resize(968, 205);
            tab.show();
            QVERIFY(QTest::qWaitForWindowExposed(&tab, TestWait::kMs));
            shoot(ScreenshotSheet(&tab), "edit_subtitle_tab_encoding");
        }
        {
            VEEditConfig c;
            c.m_bLossless = true;
            tracks(c, 3, true);
            c.programValue.subtlType = 0;
            QVideoEditingSettings model;
            model.setEditConfig(c);
            QWidget stage;
            stage.resize(968, 205);
            auto* tab = new QSubtitleOperationForm(&stage);
            tab->setEditSettings(&model);
            tab->resize(968, 205);
            stage.show();
            QVERIFY(QTest::qWaitForWindowExposed(&stage, TestWait::kMs));
            shoot(ScreenshotSheet(&stage), "edit_subtitle_tab_lossless");
        }
        {
            // The track list open in encoding mode: two source tracks, the file and the current row.
            VEEditConfig c;
            tracks(c, 2, false);
            EVSubtitleTrack file;
            file.trackInfo.kind = SubtitleTrackInfo::SideCarFile;
            file.trackInfo.displayName = "Movie.Part1 (SRT)";
            file.trackInfo.filePath = "/home/user/Videos/Movie.Part1.srt";
            c.subtitleTracks << file;
            c.programValue.subtlType = 0;
            c.programValue.subtitleListIndex = 1;
            QVideoEditingSettings model;
            model.setEditConfig(c);
            QScopedPointer<QWidget> w(stage(QSize(968, 300)));
            auto* tab = new QSubtitleOperationForm(w.data());
            tab->setEditSettings(&model);
            tab->setGeometry(0, 0, 968, 205);
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w.data(), TestWait::kMs));
            auto* combo = tab->findChild<QCheckboxCombobox*>("m_cbbSubtitleList");
            QVERIFY(combo);
            combo->showPopup();
            QWidget* popup = combo->hasCustomPopup() ? combo->popupList()->window() : combo->view()->window();
            QTRY_VERIFY(popup->isVisible());
            ScreenshotSheet sheet(w.data());
            sheet.addWindow(popup);
            shoot(sheet, "edit_subtitle_tab_popup");
            combo->hidePopup();
        }
    }

    // The two text style dialogs in each language.
    void editPanels_textStyleDialogs_data()
    {
        QTest::addColumn<QString>("translation");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("English") << QString() << "";
        QTest::newRow("German") << "de" << "_de";
        QTest::newRow("French") << "fr" << "_fr";
        QTest::newRow("Japanese") << "ja" << "_ja";
        QTest::newRow("Chinese") << "zh_CN" << "_zh_CN";
    }

    void editPanels_textStyleDialogs()
    {
        QFETCH(QString, translation);
        QFETCH(QString, suffix);
        QTranslator translator;
        QVERIFY(installLanguage(translator, translation));
        QVideoEditingSettings model;
        VESubtitleSettings s;
        s.font = "DejaVu Serif";
        s.color = int(0xffff3030);
        s.outlineSize = 2;
        model.setSubtitleSettings(s);
        {
            QSubtitleSettingDlg dialog;
            dialog.setEditSettings(&model);
            dialog.move(40, 40);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog, TestWait::kMs));
            shoot(ScreenshotSheet(&dialog), "edit_subtitle_style_dialog" + suffix);
        }
        {
            QWatermartTextSettingDlg dialog;
            dialog.setEditSettings(&model);
            dialog.move(40, 40);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog, TestWait::kMs));
            shoot(ScreenshotSheet(&dialog), "edit_watermark_text_style_dialog" + suffix);
        }
    }

    // The Watermark tab on its own model at the size the edit window gives it: empty, and with a picture,
    // a text and the text at 50 %.
    void editPanels_watermarkTab()
    {
        for (int filled = 0; filled < 2; ++filled) {
            QVideoEditingSettings model;
            QScopedPointer<QWidget> w(stage(QSize(814, 128)));
            auto* tab = new QWatermarkOperationForm(w.data());
            tab->setEditSettings(&model);
            tab->setGeometry(0, 0, 814, 128);
            if (filled) {
                VEWatermarkSettings record;
                record.image.file = TestEnv::fixture("cover.png").toStdString();
                record.text.text = "Snipwell 2026";
                record.text.alpha = 128;
                model.setWatermarkSettings(record, false, true);
            }
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w.data(), TestWait::kMs));
            shoot(ScreenshotSheet(w.data()), filled ? "edit_watermark_tab_filled" : "edit_watermark_tab");
        }
    }

    // The Audio tab in encoding and in lossless mode, and with the track list open (lossless).
    void editPanels_audioTab()
    {
        for (int shot = 0; shot < 3; ++shot) {
            QVideoEditingSettings model;
            VEEditConfig config;
            config.m_bLossless = shot > 0;
            // A long name too: the open list grows to hold it, the closed box cuts it short.
            for (const char* name : { "English (AAC stereo)", "Deutsch (AAC stereo)",
                     "Commentary: the director and the editor (AAC stereo)" }) {
                EVAudioTrack t;
                t.bChecked = config.m_bLossless;
                t.trackInfo.displayName = name;
                config.audioTracks.append(t);
            }
            config.audio.effectIndex = 2;
            config.backgroundAudio.file = "/home/user/Music/Summer Theme.mp3";
            config.backgroundAudio.weight = 70;
            model.setConfigSettings(config);
            QScopedPointer<QWidget> w(stage(QSize(1040, shot == 2 ? 300 : 202)));
            auto* tab = new QAudioOperationForm(w.data());
            tab->setEditSettings(&model);
            tab->setGeometry(0, 0, 1040, 202);
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w.data(), TestWait::kMs));
            const char* names[] = { "edit_audio_tab", "edit_audio_tab_lossless", "edit_audio_tab_popup" };
            ScreenshotSheet sheet(w.data());
            if (shot == 2) {
                auto* combo = tab->findChild<QCheckboxCombobox*>("m_cbbAudioList");
                QVERIFY(combo);
                combo->showPopup();
                QWidget* popup = combo->hasCustomPopup() ? combo->popupList()->window() : combo->view()->window();
                QTRY_VERIFY(popup->isVisible());
                sheet.addWindow(popup);
            }
            shoot(sheet, names[shot]);
            if (shot == 2)
                tab->findChild<QCheckboxCombobox*>("m_cbbAudioList")->hidePopup();
        }
    }

    // The Tag tab empty, and filled with every field and a cover.
    void editPanels_tagTab()
    {
        for (int filled = 0; filled < 2; ++filled) {
            QVideoEditingSettings model;
            if (filled) {
                VEAudioTagInfo t;
                t.title = "Summer Theme";
                t.album = "Holidays";
                t.artist = "The Cutters";
                t.composer = "A. Composer";
                t.grouping = "Soundtrack";
                t.copyright = "(c) 2026";
                t.comment = "Cut with care";
                t.disc = "1/2";
                t.track = "3/12";
                t.year = "2026";
                t.genre = "Rock";
                QFile cover(TestEnv::fixture("cover.png"));
                QVERIFY(cover.open(QIODevice::ReadOnly));
                const QByteArray bytes = cover.readAll();
                t.setCover(reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size());
                model.setAudioTagInfo(t);
            }
            QScopedPointer<QWidget> w(stage(QSize(945, 340)));
            auto* tab = new QAudioTagForm(w.data());
            tab->setEditSettings(&model);
            tab->setGeometry(0, 0, 945, 340);
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w.data(), TestWait::kMs));
            shoot(ScreenshotSheet(w.data()), filled ? "edit_tag_tab_filled" : "edit_tag_tab");
        }
    }

    // The Audio tab (its pack strip with the longest captions), the lossless Subtitle tab and the Tag tab
    // in the other languages.
    void editPanels_tabsInLanguages_data()
    {
        QTest::addColumn<QString>("language");
        for (const char* language : { "de", "fr", "ja", "zh_CN" })
            QTest::newRow(language) << QString::fromLatin1(language);
    }
    void editPanels_tabsInLanguages()
    {
        QFETCH(QString, language);
        QTranslator translator;
        QVERIFY(installLanguage(translator, language));
        const QString suffix = "_" + language;
        {
            QVideoEditingSettings model;
            VEEditConfig config;
            EVAudioTrack t;
            t.trackInfo.displayName = "English (AAC stereo)";
            config.audioTracks.append(t);
            config.audio.effectIndex = 2;
            config.backgroundAudio.file = "/home/user/Music/Holiday Collection/Summer Theme.mp3";
            config.backgroundAudio.weight = 70;
            model.setConfigSettings(config);
            QScopedPointer<QWidget> w(stage(QSize(1040, 202)));
            auto* tab = new QAudioOperationForm(w.data());
            tab->setEditSettings(&model);
            tab->setGeometry(0, 0, 1040, 202);
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w.data(), TestWait::kMs));
            shoot(ScreenshotSheet(w.data()), "edit_audio_tab" + suffix);
        }
        {
            VEEditConfig c;
            c.m_bLossless = true;
            for (int i = 0; i < 3; ++i) {
                EVSubtitleTrack t;
                t.bChecked = i != 1;
                t.trackInfo.displayName = QStringLiteral("Track %1 (SRT, eng)").arg(i + 1).toStdString();
                c.subtitleTracks << t;
            }
            c.programValue.subtitleCount = 3;
            c.programValue.subtlType = 0;
            QVideoEditingSettings model;
            model.setEditConfig(c);
            QScopedPointer<QWidget> w(stage(QSize(968, 205)));
            auto* tab = new QSubtitleOperationForm(w.data());
            tab->setEditSettings(&model);
            tab->setGeometry(0, 0, 968, 205);
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w.data(), TestWait::kMs));
            shoot(ScreenshotSheet(w.data()), "edit_subtitle_tab_lossless" + suffix);
        }
        {
            QVideoEditingSettings model;
            QScopedPointer<QWidget> w(stage(QSize(945, 340)));
            auto* tab = new QAudioTagForm(w.data());
            tab->setEditSettings(&model);
            tab->setGeometry(0, 0, 945, 340);
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w.data(), TestWait::kMs));
            shoot(ScreenshotSheet(w.data()), "edit_tag_tab" + suffix);
        }
    }

    // The Adjust tab at its form size on a model without a picture (fields "0", "Original Display").
    void editPanels_adjustTab()
    {
        QVideoEditingSettings model;
        QAdjustOperationForm tab;
        tab.setEditSettings(&model);
        tab.resize(843, 143);
        tab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tab, TestWait::kMs));
        ScreenshotSheet sheet(&tab);
        shoot(sheet, "edit_adjust_tab");
    }

    // The Effect tab on each of its lists: effects with "Snow" current, then frames with "Film" current;
    // the colour block moved off neutral so the sliders show their fill.
    void editPanels_effectTab()
    {
        QVideoEditingSettings model;
        VEVideoEffectSettings colour;
        colour.brightness = 50;
        colour.contrast = 160;
        colour.hue = -40;
        model.setEffectSettings(colour);
        VEWatermarkSettings slot;
        slot.selectionB = 1;
        model.setVideoEffectWkSettings(slot);
        slot.selectionB = 2;
        model.setFrameWkSettings(slot);
        QEffectOperationForm tab;
        tab.setEditSettings(&model);
        tab.resize(965, 281);
        tab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tab, TestWait::kMs));
        {
            ScreenshotSheet sheet(&tab);
            shoot(sheet, "edit_effect_tab_effects");
        }
        auto* bar = tab.findChild<QVideoEditTag*>(QStringLiteral("m_effectTag"));
        QTest::mouseClick(bar->findChildren<QAbstractButton*>().at(1), Qt::LeftButton);
        ScreenshotSheet sheet(&tab);
        shoot(sheet, "edit_effect_tab_frames");
    }
#endif

#ifdef NORVA_SCREENSHOTS_EDIT_WINDOW
    // The edit window loaded on a tab, in the languages whose captions differ most in length; and with the
    // keyboard's focus on a stop of each kind, the mark where the keys act.
    void editWindow_data()
    {
        QTest::addColumn<QString>("translation");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("output"); // 0 x 0: the source's size
        // The control holding the focus: "" none, "tabs" the tab bar, "tile" the effect pictures after two
        // Right keys, "subtabs" the Effect tab's own pair, "stop" the player bar's Stop, "range" the Trim
        // tab's range slider.
        QTest::addColumn<QString>("focus");
        const QSize source(0, 0);
        const QString none;
        QTest::newRow("Trim") << QString() << "h264_aac.mp4" << 0 << "edit_window_trim" << source << none;
        QTest::newRow("Adjust") << QString() << "h264_aac.mp4" << 1 << "edit_window_adjust" << source << none;
        QTest::newRow("Effect") << QString() << "h264_aac.mp4" << 2 << "edit_window_effect" << source << none;
        QTest::newRow("Subtitle") << QString() << "h264_aac.mp4" << 4 << "edit_window_subtitle" << source
                                  << none;
        QTest::newRow("Watermark") << QString() << "h264_aac.mp4" << 3 << "edit_window_watermark" << source
                                   << none;
        // With a picture and a text set: the picture fills its well.
        QTest::newRow("Watermark, filled")
            << QString() << "h264_aac.mp4" << 3 << "edit_window_watermark_filled" << source << none;
        QTest::newRow("Audio") << QString() << "h264_aac.mp4" << 5 << "edit_window_audio" << source << none;
        QTest::newRow("audio only") << QString() << "audio.m4a" << 0 << "edit_window_audio_only" << source
                                    << none;
        // The 4:3 source edited for a 16:9 output: the preview shows the output's frame, bars beside the
        // picture.
        QTest::newRow("Trim, 4:3 in 16:9") << QString() << "h264_aac.mp4" << 0 << "edit_window_trim_4x3_in_16x9"
                                           << QSize(1920, 1080) << none;
        QTest::newRow("Adjust, 4:3 in 16:9") << QString() << "h264_aac.mp4" << 1
                                             << "edit_window_adjust_4x3_in_16x9" << QSize(1920, 1080) << none;
        // Every tab the window shows (the Tag tab stays hidden) in every other language.
        static const char* const tabs[] = { "trim", "adjust", "effect", "watermark", "subtitle", "audio" };
        for (const char* language : { "de", "fr", "zh_CN", "ja" }) {
            for (int tab = 0; tab < 6; ++tab) {
                const QString name = QStringLiteral("edit_window_%1_%2").arg(tabs[tab], language);
                QTest::newRow(qPrintable(name)) << language << "h264_aac.mp4" << tab << name << source << none;
            }
        }
        for (const char* language : { "", "de", "fr", "zh_CN", "ja" }) {
            const QString suffix = *language ? QStringLiteral("_") + language : QString();
            for (const char* focus : { "tabs", "tile" }) {
                const QString name = QStringLiteral("edit_window_focus_%1%2").arg(focus, suffix);
                QTest::newRow(qPrintable(name)) << language << "h264_aac.mp4" << 2 << name << source << focus;
            }
        }
        // The Adjust tab's first stop, one Tab on from the player bar's position bar: the turn that stands
        // first, the clockwise one.
        for (const char* language : { "", "de", "fr", "zh_CN", "ja" }) {
            const QString suffix = *language ? QStringLiteral("_") + language : QString();
            const QString name = QStringLiteral("edit_window_focus_turns%1").arg(suffix);
            QTest::newRow(qPrintable(name)) << language << "h264_aac.mp4" << 1 << name << source << "turns";
        }
        QTest::newRow("focus on the Effect tab's pair")
            << QString() << "h264_aac.mp4" << 2 << "edit_window_focus_subtabs" << source << "subtabs";
        QTest::newRow("focus on Stop") << QString() << "h264_aac.mp4" << 1 << "edit_window_focus_stop" << source
                                       << "stop";
        QTest::newRow("focus on the range slider")
            << QString() << "h264_aac.mp4" << 0 << "edit_window_focus_range" << source << "range";
    }

    void editWindow()
    {
        QFETCH(QString, translation);
        QFETCH(QString, file);
        QFETCH(int, tab);
        QFETCH(QString, name);
        QFETCH(QSize, output);
        QFETCH(QString, focus);
        TestEnv::isolateHome();
        QTranslator translator;
        QVERIFY(installLanguage(translator, translation));
        static const int formats[] = { NC_FRAME_FORMAT_YUV420P, NC_FRAME_FORMAT_BGRA };
        NcSetGlobalFlags_Global(1, 1);
        NcSetVideoFrameFormats_Global(formats, 2);
        QVideoEditingDlg dlg;
        dlg.setVideoFile(TestEnv::fixture(file), uint(output.width()), uint(output.height()));
        VEEditConfig config;
        if (name.endsWith("_filled")) {
            config.watermark.image.file = TestEnv::fixture("cover.png").toStdString();
            config.watermark.text.text = "Snipwell 2026";
        }
        dlg.setEditConfig(config);
        dlg.move(20, 20);
        dlg.show();
        // The loader runs the wait dialog's loop inside this wait and returns once the file is open.
        QTRY_VERIFY_WITH_TIMEOUT(dlg.isLoaded(), TestWait::kMs);
        if (tab != 0)
            QTest::mouseClick(dlg.tabBar()->buttons().at(tab), Qt::LeftButton);
        // Let the preview play until its windows show pictures, then hold it still on the last ones.
        QMediaForm* form = dlg.mediaForm();
        QList<QMediaElementWindow*> windows;
        for (QMediaElementWindow* window : { form->previewWindow(), form->originalWindow() }) {
            if (window->isVisible())
                windows << window;
        }
        for (QMediaElementWindow* window : windows)
            QTRY_VERIFY_WITH_TIMEOUT(window->videoElement()->state().uploadedFrames > 0, TestWait::kMs);
        dlg.player()->onPause();
        for (QMediaElementWindow* window : windows)
            QTRY_COMPARE_WITH_TIMEOUT(window->videoElement()->pendingFrames(), 0, TestWait::kMs);
        // Boxes draw only after their first delay.
        QList<QMediaDashedFrame*> boxes = form->watermarkFrame()->boxes();
        if (QMediaDashedFrame* crop = form->cropFrame()->cropBox())
            boxes << crop;
        for (QMediaDashedFrame* box : boxes) {
            if (box->isVisible())
                QTRY_VERIFY_WITH_TIMEOUT(box->paintCount() >= 1, TestWait::kMs);
        }
        if (!focus.isEmpty()) {
            dlg.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&dlg, TestWait::kMs));
            QWidget* effect = dlg.effectForm();
            QWidget* stop = focus == "tabs" ? static_cast<QWidget*>(dlg.tabBar())
                : focus == "tile"           ? effect->findChild<QWidget*>("m_effectsList")
                : focus == "subtabs"        ? effect->findChild<QWidget*>("m_effectTag")
                : focus == "stop"           ? dlg.playerBar()->findChild<QWidget*>("m_btnStop")
                : focus == "turns"          ? dlg.playerBar()->findChild<QWidget*>("m_playProgress")
                                            : dlg.trimForm()->findChild<QWidget*>("m_TrimDSlider");
            QVERIFY(stop);
            stop->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(stop->hasFocus());
            if (focus == "tile") {
                QTest::keyClick(dlg.windowHandle(), Qt::Key_Right);
                QTest::keyClick(dlg.windowHandle(), Qt::Key_Right);
            }
            if (focus == "turns") {
                QTest::keyClick(dlg.windowHandle(), Qt::Key_Tab);
                QTRY_COMPARE(
                    QApplication::focusWidget(), dlg.adjustForm()->findChild<QWidget*>("m_btnRotate_R_90"));
            }
        }
        shoot(ScreenshotSheet(&dlg), name);
        dlg.hideMediaForm();
        dlg.reject();
    }

    // The window before its file is open: the spinner over the empty preview, everything but Cancel
    // drawn disabled, in each language.
    void editWindowLoading_data()
    {
        QTest::addColumn<QString>("translation");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("English") << QString() << "";
        QTest::newRow("German") << "de" << "_de";
        QTest::newRow("French") << "fr" << "_fr";
        QTest::newRow("Japanese") << "ja" << "_ja";
        QTest::newRow("Chinese") << "zh_CN" << "_zh_CN";
    }

    void editWindowLoading()
    {
        QFETCH(QString, translation);
        QFETCH(QString, suffix);
        TestEnv::isolateHome();
        QTranslator translator;
        QVERIFY(installLanguage(translator, translation));
        // A source whose probe reads until it is let go holds the window in its loading for certain; a
        // real file's probe may end before anything polls.
        QTemporaryDir folder;
        QFile vob(TestEnv::fixture("dvd_title.vob"));
        QVERIFY(vob.open(QIODevice::ReadOnly));
        EndlessSource slow(folder.path(), "slow.mpg", vob.read(4096));
        QVERIFY(slow.isValid());
        QVideoEditingDlg dlg;
        // However the case ends, the loader's read ends before the window joins the loader.
        const auto letGo = qScopeGuard([&slow] { slow.release(); });
        dlg.setVideoFile(slow.path(), 0, 0);
        dlg.move(20, 20);
        // Shot from inside the wait dialog's loop, which runs in whatever wait spins the events once the
        // window is shown: the poll is there before that.
        bool shot = false;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            if (shot || !dlg.windowHandle() || !dlg.windowHandle()->isExposed() || !dlg.findChild<QWaitForDlg*>()
                || !slow.reading())
                return;
            shot = true;
            shoot(ScreenshotSheet(&dlg), "edit_window_loading" + suffix);
            dlg.reject();
        });
        poll.start(1);
        dlg.show();
        QTRY_VERIFY_WITH_TIMEOUT(shot, TestWait::kMs);
        // The loader ends once its read does; the window takes nothing from it.
        QVERIFY(slow.release());
        QVERIFY(!dlg.isLoaded());
    }

    // The snapshot note and the lossless edit note in each language.
    void editNotes_data()
    {
        QTest::addColumn<QString>("translation");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("English") << QString() << "";
        QTest::newRow("German") << "de" << "_de";
        QTest::newRow("French") << "fr" << "_fr";
        QTest::newRow("Japanese") << "ja" << "_ja";
        QTest::newRow("Chinese") << "zh_CN" << "_zh_CN";
    }

    void editNotes()
    {
        QFETCH(QString, translation);
        QFETCH(QString, suffix);
        TestEnv::isolateHome();
        QTranslator translator;
        QVERIFY(installLanguage(translator, translation));
        QMessageOpacityForm toast;
        toast.setBackgroundImage(QSkinImage::resource("/VEditSource/bg_3.png"), false);
        toast.setMessageText(QCoreApplication::translate("QVideoEditingDlg", "Snapshot successfully!"));
        toast.setShowlink(0, 0, false);
        toast.setCheckShow(false);
        toast.move(40, 40);
        toast.show();
        QVERIFY(QTest::qWaitForWindowExposed(&toast, TestWait::kMs));
        shoot(ScreenshotSheet(&toast), "edit_snapshot_note" + suffix);
        toast.hide();

        QEditTipDlg note;
        note.move(40, 40);
        note.show();
        QVERIFY(QTest::qWaitForWindowExposed(&note, TestWait::kMs));
        shoot(ScreenshotSheet(&note), "edit_lossless_note" + suffix);
    }

    // The snapshot menu as the window pops it up.
    void editSnapshotMenu()
    {
        TestEnv::isolateHome();
        QVideoEditingDlg dlg;
        QYWMenu* menu = dlg.snapshotMenu();
        menu->popup(QPoint(60, 60));
        QVERIFY(QTest::qWaitForWindowExposed(menu, TestWait::kMs));
        shoot(ScreenshotSheet(menu), "edit_snapshot_menu");
        menu->hide();
    }
#endif
};

QTEST_MAIN(tst_ScreenshotsEditPanels)
#include "tst_ScreenshotsEditPanels.moc"

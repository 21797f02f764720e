// Edits made on a paused preview, through the real edit window as a user makes them: after each, the
// preview's picture and a snapshot taken at once are the picture the output has at the same time. The
// segment starts after the source's start (as segments cut from the main window do), so the overlays' show
// times start after 0. player_counter.mp4 is 160x120, every picture a flat grey of its own level; the window
// previews it at 640x480.

#include "../panels/ModalDriver.h"
#include "ConvertProbe.h"
#include "FileDialogPick.h"
#include "NorvaCodec.h"
#include "QAdjustOperationForm.h"
#include "QAudioOperationForm.h"
#include "QEffectOperationForm.h"
#include "QHorizontalListFrom.h"
#include "QHorizontalListItem.h"
#include "QMediaElementWindow.h"
#include "QMediaForm.h"
#include "QPlayerOperationForm.h"
#include "QSubtitleOperationForm.h"
#include "QVedioEditSettingXml.h"
#include "QVideoEditTag.h"
#include "QVideoEditingDlg.h"
#include "QVideoEditingSettings.h"
#include "QWatermarkOperationForm.h"
#include "QWatermartTextSettingDlg.h"
#include "QYWBaseButton.h"
#include "QYWBaseSlider.h"
#include "QYWDoubleSpinBox.h"
#include "QYWTextEdit.h"
#include "QYWVideoShowWidget.h"
#include "TestEnv.h"
#include "TestWait.h"
#include "YWConfigManager.h"
#include "YWPlayerClass.h"
#include "YWPlayerManager.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHash>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QtTest/QTest>

#include <cmath>
#include <functional>

namespace {

constexpr int kH264 = 28;
constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr quint64 kTrimStart = 520000; // picture 13
constexpr quint64 kTrimEnd = 2520000;

// The largest difference of one colour channel's mean between two pictures over a grid of 32 x 24 cells:
// a missing or misplaced layer changes some cell's mean by far more than scaling and colour conversion do.
// expected is scaled to shown's size first.
int cellDifference(const QImage& shown, const QImage& expected)
{
    const QImage a = shown.convertToFormat(QImage::Format_RGB32);
    const QImage b = (expected.size() == a.size()
            ? expected
            : expected.scaled(a.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation))
                         .convertToFormat(QImage::Format_RGB32);
    const int columns = 32;
    const int rows = 24;
    QVector<qint64> sums(columns * rows * 3, 0);
    QVector<int> counts(columns * rows, 0);
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* la = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const QRgb* lb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        const int row = y * rows / a.height();
        for (int x = 0; x < a.width(); ++x) {
            const int cell = row * columns + x * columns / a.width();
            sums[cell * 3] += qRed(la[x]) - qRed(lb[x]);
            sums[cell * 3 + 1] += qGreen(la[x]) - qGreen(lb[x]);
            sums[cell * 3 + 2] += qBlue(la[x]) - qBlue(lb[x]);
            ++counts[cell];
        }
    }
    int worst = 0;
    for (int cell = 0; cell < columns * rows; ++cell) {
        for (int c = 0; c < 3; ++c)
            worst = qMax(worst, int(std::llabs(sums[cell * 3 + c]) / qMax(1, counts[cell])));
    }
    return worst;
}

// Shown and expected agree cell by cell within this (the preview's scaling of text edges gives up to about
// 9); a layer left out differs by what it adds, which each row's edits make at least kEdited.
constexpr int kSame = 16;
constexpr int kEdited = 24;

QYWBaseButton* button(QWidget* parent, const char* name)
{
    return parent->findChild<QYWBaseButton*>(QString::fromLatin1(name));
}

// Runs exec() with body driven from the event loop; a window that does not end is closed by the watchdog.
int runModal(QVideoEditingDlg& dlg, std::function<void()> body)
{
    QTimer::singleShot(0, &dlg, body);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, &dlg, [&dlg] {
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != &dlg)
            modal->close();
        dlg.done(42);
    });
    watchdog.start(4 * TestWait::kMs);
    return dlg.exec();
}

// A click at a fraction of a slider's track, as the mouse makes it.
void clickSlider(QYWBaseSlider* slider, double fraction)
{
    const QRect track = slider->trackRect();
    QTest::mouseClick(
        slider, Qt::LeftButton, {}, QPoint(track.left() + int(fraction * track.width()), track.center().y()));
}

// The user's actions in the window, by name.
struct Rig
{
    QVideoEditingDlg& dlg;
    QString picture; // an overlay picture to pick
    QString subtitles; // a subtitle file to pick

    void tab(int index) { QTest::mouseClick(dlg.tabBar()->buttons().at(index), Qt::LeftButton); }
    void pick(QWidget* opener, const QString& path)
    {
        whenModal<QFileDialog>([path](QFileDialog* d) { pickFile(d, path); });
        QTest::mouseClick(opener, Qt::LeftButton);
    }
    void act(const QString& step)
    {
        if (step == "text") {
            tab(QVideoEditingDlg::TabWatermark);
            QTextEdit* field = dlg.watermarkForm()->findChild<QYWTextEdit*>("m_leAddWKText")->textEdit();
            field->setFocus();
            QTest::keyClicks(field, "HELLO WM");
        } else if (step == "image") {
            tab(QVideoEditingDlg::TabWatermark);
            pick(dlg.watermarkForm()->findChild<QWidget*>("m_btnAddWKImg"), picture);
        } else if (step == "style") {
            // Wider letter spacing in the text style dialog, typed into its field, then OK.
            tab(QVideoEditingDlg::TabWatermark);
            whenModal<QWatermartTextSettingDlg>([](QWatermartTextSettingDlg* d) {
                auto* spacing = d->findChild<QYWDoubleSpinBox*>("m_dspSpacingH");
                spacing->setFocus();
                spacing->selectAll();
                QTest::keyClicks(spacing, "8");
                QTest::mouseClick(button(d, "m_btnOK"), Qt::LeftButton);
            });
            QTest::mouseClick(button(dlg.watermarkForm(), "m_btnSetWKTFont"), Qt::LeftButton);
        } else if (step == "snow") {
            tab(QVideoEditingDlg::TabEffect);
            QTest::mouseClick(
                dlg.effectForm()->findChild<QHorizontalListFrom*>("m_effectsList")->item(1), Qt::LeftButton);
        } else if (step == "brightness") {
            tab(QVideoEditingDlg::TabEffect);
            clickSlider(dlg.effectForm()->findChild<QYWBaseSlider*>("m_sliderBrightness"), 0.7);
        } else if (step == "volume") {
            tab(QVideoEditingDlg::TabAudio);
            clickSlider(dlg.audioForm()->findChild<QYWBaseSlider*>("m_sliderVolume"), 0.25);
        } else if (step == "subtitle tab") {
            tab(QVideoEditingDlg::TabSubtitle);
        } else if (step == "subtitle file") {
            tab(QVideoEditingDlg::TabSubtitle);
            pick(button(dlg.subtitleForm(), "m_btnSetFamily"), subtitles);
        } else if (step == "rotate") {
            tab(QVideoEditingDlg::TabAdjust);
            QTest::mouseClick(dlg.adjustForm()->findChild<QWidget*>("m_btnRotate_R_90"), Qt::LeftButton);
        } else {
            QFAIL(qPrintable("unknown step " + step));
        }
    }
    // Whether the action reached the window's configuration (a tab switch changes nothing there).
    bool reached(const QString& step) const
    {
        VEEditConfig c;
        dlg.model()->getEditConfig(c);
        return step == "text"         ? c.watermark.text.text == "HELLO WM"
            : step == "image"         ? c.watermark.image.file == picture.toStdString()
            : step == "style"         ? c.watermark.text.spacingH == 8
            : step == "snow"          ? QString::fromStdString(c.effectOverlay.image.file).contains("Snow")
            : step == "brightness"    ? c.videoEffect.brightness > 0
            : step == "volume"        ? c.audio.volume < 100
            : step == "subtitle file" ? c.programValue.subtitleFile == subtitles.toStdString()
            : step == "rotate"        ? c.crop.rotation != 0
                                      : step == "subtitle tab";
    }
};

// The output's pictures by source time, converted once from the window's configuration.
class Output
{
public:
    bool convert(const VEEditConfig& edit, const QString& file)
    {
        m_file = file;
        return ConvertProbe::convert(TestEnv::fixture("player_counter.mp4"), file, "mp4", false,
            edit.trimStart, edit.trimEnd - edit.trimStart,
            [&](void* config) {
                NcSetVideoCodec_ConvertConfig(config, kH264);
                NcSetAudioCodec_ConvertConfig(config, -1);
                NcSetVideoSize_ConvertConfig(config, kWidth, kHeight);
                NcSetVideoQuality_ConvertConfig(config, 2);
                NcSetOptionString_ConvertConfig(config, "crf=0");
                YWConfigManager::setEditConfig(config, edit);
            })
            .completed;
    }
    QImage at(quint64 sourceTime)
    {
        if (!m_pictures.contains(sourceTime))
            m_pictures.insert(sourceTime, ConvertProbe::frameAt(m_file, (sourceTime - kTrimStart) / 1e6));
        return m_pictures.value(sourceTime);
    }
    // The same at another size, scaled once.
    QImage at(quint64 sourceTime, const QSize& size)
    {
        const QString key = QStringLiteral("%1 %2x%3").arg(sourceTime).arg(size.width()).arg(size.height());
        if (!m_scaled.contains(key))
            m_scaled.insert(
                key, at(sourceTime).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        return m_scaled.value(key);
    }

private:
    QString m_file;
    QHash<quint64, QImage> m_pictures;
    QHash<QString, QImage> m_scaled;
};

} // namespace

class tst_PausedPreviewEdits : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TestEnv::isolateHome();
        static const int formats[] = { NC_FRAME_FORMAT_YUV420P, NC_FRAME_FORMAT_BGRA };
        QVERIFY(NcSetGlobalFlags_Global(1, 1));
        QVERIFY(NcSetVideoFrameFormats_Global(formats, 2));
    }

    void previewAndSnapshotAreTheOutputsPicture_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("text typed") << QStringList { "text" };
        QTest::newRow("image picked") << QStringList { "image" };
        QTest::newRow("effect pack") << QStringList { "snow" };
        QTest::newRow("text style") << QStringList { "text", "style" };
        QTest::newRow("tab switch") << QStringList { "text", "image", "snow", "subtitle tab" };
        QTest::newRow("volume") << QStringList { "text", "snow", "volume" };
        QTest::newRow("brightness") << QStringList { "text", "snow", "brightness" };
        QTest::newRow("subtitle file") << QStringList { "subtitle file" };
        QTest::newRow("rotation") << QStringList { "text", "image", "rotate" };
        // Any order: a later edit keeps what an earlier one showed.
        QTest::newRow("brightness after an image") << QStringList { "image", "brightness" };
        QTest::newRow("image after brightness") << QStringList { "brightness", "image" };
    }

    void previewAndSnapshotAreTheOutputsPicture()
    {
        QFETCH(QStringList, steps);
        QTemporaryDir dir;
        const QString shots = dir.filePath("shots");
        QVERIFY(QDir().mkpath(shots));
        QVERIFY(QVedioEditSettingXml::setCaptrueImaPath(shots));
        QVERIFY(QVedioEditSettingXml::setCaptureImgSuffix("PNG"));
        // An opaque orange picture, and one cue over the whole source.
        QImage orange(48, 36, QImage::Format_RGB32);
        orange.fill(QColor(255, 128, 0));
        QVERIFY(orange.save(dir.filePath("orange.png")));
        QFile srt(dir.filePath("cue.srt"));
        QVERIFY(srt.open(QIODevice::WriteOnly));
        srt.write("1\n00:00:00,000 --> 00:00:10,000\nSUBTITLE\n\n");
        srt.close();

        QVideoEditingDlg dlg;
        dlg.setVideoFile(TestEnv::fixture("player_counter.mp4"), kWidth, kHeight);
        VEEditConfig config;
        config.trimStart = kTrimStart;
        config.trimEnd = kTrimEnd;
        dlg.setEditConfig(config);
        // As the main window opens it: overlays start with the segment.
        dlg.setIsWatermarkAudioStartTime(true);
        Rig rig { dlg, dir.filePath("orange.png"), srt.fileName() };
        bool checked = false;
        runModal(dlg, [&] {
            // However the body ends, the window ends with it.
            const auto close = qScopeGuard([&dlg] { dlg.reject(); });
            QTRY_VERIFY_WITH_TIMEOUT(dlg.isLoaded(), TestWait::kMs);
            rig.tab(QVideoEditingDlg::TabAdjust);
            QTRY_VERIFY_WITH_TIMEOUT(button(dlg.playerBar(), "m_btnPause")->isVisible(), TestWait::kMs);
            QTest::mouseClick(button(dlg.playerBar(), "m_btnPause"), Qt::LeftButton);
            YWPlayerClass* player = dlg.player()->getPlayerClass();
            QTRY_VERIFY_WITH_TIMEOUT(player->IsPause_Player(), TestWait::kMs);
            // Back near the range's start, where the pictures are dark: light letters in a dark outline
            // average out to little over a mid-grey picture, and where the pause lands depends on the load.
            clickSlider(dlg.playerBar()->findChild<QYWBaseSlider*>("m_playProgress"), 0.02);
            QTRY_VERIFY_WITH_TIMEOUT(player->GetVideoTime_Player() < kTrimStart + 300000, TestWait::kMs);
            QVERIFY(player->IsPause_Player());

            for (const QString& step : steps) {
                rig.act(step);
                QVERIFY2(rig.reached(step), qPrintable(step));
            }
            // The snapshot at once, as a user presses it right after the edit.
            QTest::mouseClick(button(dlg.playerBar(), "m_btnSnapshot"), Qt::LeftButton);
            const quint64 snapshotTime = player->GetVideoTime_Player();

            VEEditConfig edit;
            dlg.model()->getEditConfig(edit);
            QCOMPARE(edit.trimStart, kTrimStart);
            Output output;
            QVERIFY(output.convert(edit, dir.filePath("out.mp4")));

            // The preview shows the output's picture of the time it stands at.
            QYWVideoShowWidget* surface = dlg.mediaForm()->previewWindow()->videoElement();
            const auto previewDifference = [&] {
                const QImage shown = surface->grabFramebuffer();
                return cellDifference(shown, output.at(player->GetVideoTime_Player(), shown.size()));
            };
            QTRY_VERIFY_WITH_TIMEOUT(previewDifference() <= kSame, TestWait::kMs);
            const quint64 time = player->GetVideoTime_Player();
            QVERIFY2(time >= kTrimStart && time < kTrimEnd, qPrintable(QString::number(time)));
            // ... which the edits changed: a layer left out would show.
            const QImage untouched
                = ConvertProbe::frameAt(TestEnv::fixture("player_counter.mp4"), time / 1e6);
            const int edited = cellDifference(output.at(time), untouched);
            QVERIFY2(
                edited >= kEdited, qPrintable(QString("the edits change the picture by %1").arg(edited)));

            // The snapshot is that picture.
            const QStringList files = QDir(shots).entryList(QDir::Files);
            QCOMPARE(files.size(), 1);
            const QImage snapshot(QDir(shots).filePath(files.first()));
            QCOMPARE(snapshot.size(), QSize(kWidth, kHeight));
            const int snapshotDifference = cellDifference(snapshot, output.at(snapshotTime));
            qInfo("at %.2f s the edits change the picture by %d; the preview differs from the output by %d, "
                  "the "
                  "snapshot by %d",
                time / 1e6, edited, previewDifference(), snapshotDifference);
            QVERIFY2(snapshotDifference <= kSame,
                qPrintable(QString("snapshot differs by %1").arg(snapshotDifference)));
            // No older picture came after it.
            QVERIFY(previewDifference() <= kSame);
            checked = true;
        });
        QVERIFY(checked);
    }
};

QTEST_MAIN(tst_PausedPreviewEdits)
#include "tst_PausedPreviewEdits.moc"

// Editing a segment end to end, driven as a user drives it: the real main window, a dropped file, Edit on
// its row; in the edit window the Trim tab's handles, the crop box dragged on the Adjust tab and the
// Audio tab's volume slider; OK, then Convert. The output is checked with ffprobe and ffmpeg.

#include "EditWindowWait.h"
#include "AttributeSetting.h"
#include "EncodeChoice.h"
#include "FormatWidget.h"
#include "MainWindow.h"
#include "MainWindowTestSupport.h"
#include "QAudioOperationForm.h"
#include "QMediaBorderFrame.h"
#include "QMediaDashedFrame.h"
#include "QMediaForm.h"
#include "QTrimOperationForm.h"
#include "QVEDualSlider.h"
#include "QVESliderCtrlBtn.h"
#include "QVideoConvertItem.h"
#include "QVideoCutDlg.h"
#include "QVideoCutManageDlg.h"
#include "QVideoEditTag.h"
#include "QVideoEditingDlg.h"
#include "QVideoEditingSettings.h"
#include "QYWBaseButton.h"
#include "QYWBaseSlider.h"
#include "TestEnv.h"
#include "TestWait.h"
#include "YwVideoConvertItem.h"
#include "YwVideoConvertManager.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QDropEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtTest/QTest>

#include <functional>
#include <memory>

using namespace MainWindowTestSupport;

namespace {

constexpr uint64_t kSecond = 1000000;
// edit_quad.mp4: 128x96 at 25 fps, 2 s; red, green / blue, white quadrants.
constexpr double kFrame = 1.0 / 25;

QJsonObject probe(const QString& path)
{
    const QByteArray out
        = TestEnv::run("ffprobe", { "-v", "error", "-show_format", "-show_streams", "-of", "json", path });
    return QJsonDocument::fromJson(out).object();
}

QJsonObject stream(const QJsonObject& probed, const QString& type)
{
    for (const QJsonValue& s : probed.value("streams").toArray()) {
        if (s.toObject().value("codec_type").toString() == type)
            return s.toObject();
    }
    return {};
}

// ffmpeg's volumedetect mean volume of [start, start + length) of the file, in dB.
// With channels > 0 the sound is first brought to that many channels, as a converter does.
double meanVolume(const QString& path, double start, double length, int channels = 0)
{
    // volumedetect reports on stderr.
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start("ffmpeg",
        { "-hide_banner", "-nostats", "-ss", QString::number(start, 'f', 3), "-t", QString::number(length, 'f', 3),
            "-i", path, "-vn", "-ac", QString::number(channels > 0 ? channels : 1), "-af", "volumedetect", "-f",
            "null", "-" });
    p.waitForFinished(60000);
    const QString out = QString::fromUtf8(p.readAll());
    const QRegularExpressionMatch m = QRegularExpression("mean_volume: (-?[0-9.]+) dB").match(out);
    return m.hasMatch() ? m.captured(1).toDouble() : 1e9;
}

QSet<QString> filesUnder(const QString& root)
{
    QSet<QString> files;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.insert(it.next());
    return files;
}

// A press on a widget, moves by `by` in `steps` and the release there, as the pointer makes them. A widget
// that moves with the pointer (a slider handle) takes one step: its local coordinates shift under it.
void dragBy(QWidget* w, const QPoint& from, const QPoint& by, int steps = 5)
{
    QTest::mousePress(w, Qt::LeftButton, {}, from);
    for (int step = 1; step <= steps; ++step) {
        const QPoint local = from + by * step / steps;
        QMouseEvent move(QEvent::MouseMove, local, w->mapToGlobal(local), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &move);
    }
    QTest::mouseRelease(w, Qt::LeftButton, {}, from + by);
}

// The same through the preview's window, where the box frames take their presses.
void dragInWindow(QWidget* frame, const QPoint& from, const QPoint& by)
{
    QWidget* top = frame->window();
    QWindow* window = top->windowHandle();
    QTest::mousePress(window, Qt::LeftButton, {}, frame->mapTo(top, from));
    for (int step = 1; step <= 5; ++step)
        QTest::mouseMove(window, frame->mapTo(top, from + by * step / 5));
    QTest::mouseRelease(window, Qt::LeftButton, {}, frame->mapTo(top, from + by));
}

} // namespace

class tst_EditEndToEnd : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_root;
    QString m_source;
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<MessageBoxAnswerer> m_boxes;

    QVideoCutDlg* bar() const { return m_window->m_videoCutToolbar; }
    QVideoCutManageDlg* list() const { return m_window->m_videoItemDlg; }

    // The Encoding list's first format at High Quality and the original size: H.264 and AAC in MP4.
    void encodingRecord()
    {
        AttributeSetting* r = AttributeSetting::createShared();
        EncodeChoice c;
        c.category = "General Video";
        c.formatId = "4000";
        c.preset = HighQuality;
        for (QString* auto_ : { &c.vEncoder, &c.vFrameRate, &c.vBitRate, &c.aEncoder, &c.aChannel,
                 &c.aSampleRate, &c.aBitRate })
            *auto_ = "Auto";
        c.vResolution = QString("Original");
        QVERIFY(
            computeAttributeSetting(c, *FormatWidget::encodingReader(), *FormatWidget::losslessReader(), *r));
        r->bLossless = false;
        QCOMPARE(r->fileExtend, QString("mp4"));
    }

private slots:
    void initTestCase()
    {
        QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        QApplication::setQuitOnLastWindowClosed(false);
        freshHome();
        m_root = m_dir.path() + "/Converted";
        QVERIFY(QDir().mkpath(m_root));
        seed("OutPut_path", "path_value", m_root + '/');
        m_window = std::make_unique<MainWindow>();
        m_window->resize(1280, 900);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get(), TestWait::kMs));
        m_boxes = std::make_unique<MessageBoxAnswerer>();
    }

    void cleanupTestCase() { m_window.reset(); }

    void editThenConvert()
    {
        m_source = m_dir.path() + "/quad.mp4";
        QVERIFY(QFile::copy(TestEnv::fixture("edit_quad.mp4"), m_source));
        QMimeData mime;
        mime.setUrls({ QUrl::fromLocalFile(m_source) });
        QDragEnterEvent enter(QPoint(200, 200), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_window.get(), &enter);
        QDropEvent drop(QPointF(200, 200), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_window.get(), &drop);
        QTRY_VERIFY_WITH_TIMEOUT(list()->rows().size() == 1 && !m_window->isImporting(), TestWait::kMs);
        encodingRecord();
        if (QTest::currentTestFailed())
            return;

        bool driven = false;
        VECropSettings crop;
        int volume = -1;
        whenTrue(this, [] { return loadedWindow() != nullptr; }, [&] {
            QVideoEditingDlg* dlg = loadedWindow();
            // Trim tab: the handles to 20 % and 80 % of the 2 s, then Trim.
            QVEDualSlider* slider = dlg->trimForm()->findChild<QVEDualSlider*>("m_TrimDSlider");
            const int length = slider->width() - 2 * slider->startButton()->width();
            const int startWidth = slider->startButton()->width();
            QVESliderCtrlBtn* start = slider->startButton();
            dragBy(start, start->rect().center(), QPoint(length / 5 - start->x(), 0), 1);
            QVESliderCtrlBtn* end = slider->endButton();
            dragBy(end, end->rect().center(), QPoint(startWidth + length * 4 / 5 - end->x(), 0), 1);
            qInfo("handles %.3f %.3f, length %d", slider->getStartValue(), slider->getEndValue(), length);
            QTest::mouseClick(dlg->trimForm()->findChild<QYWBaseButton*>("m_btnTrim"), Qt::LeftButton);

            // Adjust tab: the crop box's bottom-right corner dragged to the picture's centre.
            QTest::mouseClick(dlg->tabBar()->buttons().at(QVideoEditingDlg::TabAdjust), Qt::LeftButton);
            QMediaBorderFrame* frame = dlg->mediaForm()->cropFrame();
            // The box is placed over the source picture once the tab's windows have their sizes.
            QMediaDashedFrame* box = nullptr;
            const bool placed = QTest::qWaitFor(
                [&] {
                    box = frame->cropBox();
                    return frame->isVisible() && box && box->isVisible() && !box->geometry().isEmpty();
                },
                TestWait::kMs);
            if (!placed) {
                // Leaves the window, so that the wait below fails rather than the window hanging.
                qWarning("crop box not placed");
                dlg->reject();
                return;
            }
            const QRect r = box->geometry();
            const QPoint corner = r.bottomRight() - QPoint(1, 1);
            dragInWindow(frame, corner, QPoint(-r.width() / 2, -r.height() / 2));
            dlg->model()->getCropSettings(crop);

            // Audio tab: the volume handle dragged to a quarter of the slider (50 of 200).
            QTest::mouseClick(dlg->tabBar()->buttons().at(QVideoEditingDlg::TabAudio), Qt::LeftButton);
            QYWBaseSlider* vol = dlg->audioForm()->findChild<QYWBaseSlider*>("m_sliderVolume");
            const int y = vol->height() / 2;
            // The handle's own width makes the scale a little shorter than the slider: two drags measure it.
            const QPoint middle(vol->width() / 2, y);
            auto volumeAfter = [&](int dx) {
                dragBy(vol, middle, QPoint(dx, 0));
                return dlg->model()->getEditConfig()->audio.volume;
            };
            const int atMiddle = volumeAfter(0);
            const int quarterLeft = volumeAfter(-vol->width() / 4);
            const double perPixel = double(atMiddle - quarterLeft) / (vol->width() / 4);
            volume = perPixel > 0 ? volumeAfter(-qRound((atMiddle - 50) / perPixel)) : quarterLeft;
            driven = true;
            QTest::mouseClick(dlg->findChild<QYWBaseButton*>("m_btnOK"), Qt::LeftButton);
        });
        QTest::mouseClick(list()->rows().at(0)->findChild<QWidget*>("m_btnEdit"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(driven && !QApplication::activeModalWidget(), TestWait::kMs);
        qInfo("crop %.3f %.3f %.3f %.3f, volume %d", crop.cropX, crop.cropY, crop.cropWidth, crop.cropHeight, volume);
        QVERIFY2(crop.cropX < 0.02 && crop.cropY < 0.02, "crop box not at the top left");
        QVERIFY2(qAbs(crop.cropWidth - 0.5) < 0.03 && qAbs(crop.cropHeight - 0.5) < 0.03, "crop box not a quadrant");
        QVERIFY2(qAbs(volume - 50) <= 3, qPrintable(QString::number(volume)));

        YwVideoConvertItem* item = list()->rows().at(0)->getItemInfo();
        const double trimStart = item->trimStart() / double(kSecond);
        const double trimEnd = item->trimEnd() / double(kSecond);
        qInfo("trim %.3f .. %.3f s", trimStart, trimEnd);
        QVERIFY(qAbs(trimStart - 0.4) <= 2 * kFrame);
        QVERIFY(qAbs(trimEnd - 1.6) <= 2 * kFrame);

        const QSet<QString> before = filesUnder(m_root);
        QTest::mouseClick(bar()->findChild<QWidget*>("m_btnConvert"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!list()->isConverting(), TestWait::kMs);
        const QStringList files = (filesUnder(m_root) - before).values();
        QCOMPARE(files.size(), 1);
        const QString out = files.first();

        const QJsonObject probed = probe(out);
        const double seconds = probed.value("format").toObject().value("duration").toString().toDouble();
        qInfo("output %.3f s", seconds);
        QVERIFY2(qAbs(seconds - (trimEnd - trimStart)) <= kFrame + 0.001, qPrintable(QString::number(seconds)));
        const QJsonObject video = stream(probed, "video");
        // "Original" keeps the source's size: the cropped quadrant is scaled back up to it.
        QCOMPARE(video.value("width").toInt(), 128);
        QCOMPARE(video.value("height").toInt(), 96);

        // The centre 80 % of a picture is the red quadrant.
        const QByteArray rgb = TestEnv::run("ffmpeg",
            { "-v", "error", "-ss", "0.5", "-i", out, "-frames:v", "1", "-vf",
                "crop=iw*0.8:ih*0.8,format=rgb24", "-f", "rawvideo", "-" });
        QVERIFY(rgb.size() >= 3 * 40 * 30);
        int notRed = 0;
        for (int i = 0; i + 2 < rgb.size(); i += 3) {
            if (uchar(rgb[i]) < 200 || uchar(rgb[i + 1]) > 60 || uchar(rgb[i + 2]) > 60)
                ++notRed;
        }
        QCOMPARE(notRed, 0);

        // The source is mono; an output with more channels spreads it at -3 dB each, so the source is
        // measured in the output's layout, and the difference left is the volume's.
        const int channels = stream(probed, "audio").value("channels").toInt();
        qInfo("output channels %d", channels);
        const double source = meanVolume(m_source, trimStart, trimEnd - trimStart, channels);
        const double output = meanVolume(out, 0, trimEnd - trimStart, channels);
        qInfo("mean volume: source %.2f dB, output %.2f dB", source, output);
        QVERIFY2(qAbs((source - output) - 6.0) <= 0.5, qPrintable(QString::number(source - output)));
        QCOMPARE(m_boxes->texts(), QStringList());
    }
};

QTEST_MAIN(tst_EditEndToEnd)
#include "tst_EditEndToEnd.moc"

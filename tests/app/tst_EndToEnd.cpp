// The program's road end to end, driven as a user drives it: open a file through the file dialog, drop
// another in its place, mark three segments with Add Segment, the cut bar's time editors and Move Down,
// convert them to separate files, to one merged file and by stream copy, stop a run at its first
// progress report, end a run by Stop, SIGTERM and SIGINT mid-encode, start with the source gone, and ask
// for updates with no server to reach. Every
// output is checked with ffprobe and ffmpeg, not with our own reader.

#include "AttributeSetting.h"
#include "EncodeChoice.h"
#include "FeedServer.h"
#include "FileDialogPick.h"
#include "FormatWidget.h"
#include "MainWindow.h"
#include "MainWindowTestSupport.h"
#include "QCheckButton.h"
#include "QConverterObject.h"
#include "QConverterOperate.h"
#include "QCustomTimeEdit.h"
#include "QImageButtonEx.h"
#include "QPlistRead.h"
#include "QTimeEditEx.h"
#include "QVideoConvertItem.h"
#include "QVideoCutDlg.h"
#include "QVideoCutManageDlg.h"
#include "QYWMenu.h"
#include "QYWUpdater.h"
#include "QuitSignals.h"
#include "TestEnv.h"
#include "TestWait.h"
#include "YwVideoConvertItem.h"
#include "YwVideoConvertManager.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtTest/QTest>

#include <csignal>
#include <cstdlib>
#include <memory>
#include <unistd.h>

using namespace MainWindowTestSupport;

namespace {

constexpr uint64_t kSecond = 1000000;
// The fixture runs at 25 frames per second.
constexpr double kFrame = 1.0 / 25;
// One AAC packet of the fixture's 44.1 kHz audio.
constexpr double kAudioPacket = 1024.0 / 44100;

YwVideoConvertManager* items()
{
    return YwVideoConvertManager::getConvertManagerObject(nullptr);
}

QJsonObject probe(const QString& path)
{
    const QByteArray out = TestEnv::run(
        "ffprobe", { "-v", "error", "-show_format", "-show_streams", "-count_packets", "-of", "json", path });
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

double formatSeconds(const QJsonObject& probed)
{
    const double seconds = probed.value("format").toObject().value("duration").toString().toDouble();
    qInfo("  %.3f s (video %s s, audio %s s)", seconds,
        qPrintable(stream(probed, "video").value("duration").toString()),
        qPrintable(stream(probed, "audio").value("duration").toString()));
    return seconds;
}

// A small grey picture of the frame shown at the given time, decoded by ffmpeg.
QByteArray picture(const QString& path, double seconds)
{
    return TestEnv::run("ffmpeg",
        { "-v", "error", "-ss", QString::number(seconds, 'f', 3), "-i", path, "-frames:v", "1", "-vf",
            "scale=80:60,format=gray", "-f", "rawvideo", "-" });
}

double meanDifference(const QByteArray& a, const QByteArray& b)
{
    if (a.isEmpty() || a.size() != b.size())
        return 1e9;
    double sum = 0;
    for (int i = 0; i < a.size(); ++i)
        sum += std::abs(int(uchar(a[i])) - int(uchar(b[i])));
    return sum / a.size();
}

// Which of the source times the picture at `at` in `output` shows: the index of the closest candidate.
int closestSourceTime(
    const QString& source, const QList<double>& candidates, const QString& output, double at)
{
    const QByteArray shown = picture(output, at);
    int best = -1;
    double bestDiff = 1e18;
    // The source's pictures are asked for again by later runs.
    static QHash<QString, QByteArray> sourcePictures;
    for (int i = 0; i < candidates.size(); ++i) {
        const QString key = source + '@' + QString::number(candidates.at(i));
        if (!sourcePictures.contains(key))
            sourcePictures.insert(key, picture(source, candidates.at(i)));
        const double d = meanDifference(shown, sourcePictures.value(key));
        if (d < bestDiff) {
            bestDiff = d;
            best = i;
        }
    }
    return best;
}

// Every file below root, hidden ones too, as paths relative to root.
QSet<QString> filesUnder(const QString& root)
{
    QSet<QString> files;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.insert(QDir(root).relativeFilePath(it.next()));
    return files;
}

// The new files in name order: the run numbers them _1, _2, ... after what is already there.
QStringList newFiles(const QString& root, const QSet<QString>& before)
{
    QStringList added = (filesUnder(root) - before).values();
    std::sort(added.begin(), added.end(), [](const QString& a, const QString& b) {
        auto number = [](const QString& s) {
            const QString base = QFileInfo(s).completeBaseName();
            return base.mid(base.lastIndexOf('_') + 1).toInt();
        };
        return number(a) < number(b);
    });
    for (QString& f : added)
        f = root + '/' + f;
    return added;
}

void click(QWidget* w)
{
    QVERIFY2(w->isVisible() && w->isEnabled(), qPrintable(w->objectName()));
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(w->width() / 2, w->height() / 2));
}

void typeTime(QCustomTimeEdit* editor, uint64_t us)
{
    MainWindowTestSupport::typeTime(editor, us, false);
}

} // namespace

class tst_EndToEnd : public QObject
{
    Q_OBJECT

private:
    QElapsedTimer m_wall;
    QElapsedTimer m_step;
    QTemporaryDir m_dir;
    QString m_root;
    QString m_source;
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<MessageBoxAnswerer> m_boxes;

    QVideoCutDlg* bar() const { return m_window->m_videoCutToolbar; }
    QVideoCutManageDlg* list() const { return m_window->m_videoItemDlg; }
    template <class T> T* barPart(const char* name) const { return bar()->findChild<T*>(name); }
    template <class T> T* listPart(const char* name) const { return list()->findChild<T*>(name); }

    // Segment i's range, as its row's item holds it.
    QPair<uint64_t, uint64_t> range(int i) const
    {
        YwVideoConvertItem* item = list()->rows().at(i)->getItemInfo();
        return { item->trimStart(), item->trimEnd() };
    }

    void selectRow(int i)
    {
        QTest::mouseClick(list()->rows().at(i), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
        QCOMPARE(list()->getSelectItem(), list()->rows().at(i));
        QCOMPARE(bar()->getItemInfo(), list()->rows().at(i)->getItemInfo());
    }

    // The selected segment's range through the cut bar's editors; the order keeps each editor's range open.
    void mark(uint64_t start, uint64_t end)
    {
        auto* startEdit = barPart<QCustomTimeEdit>("m_startTimeEdit");
        auto* endEdit = barPart<QCustomTimeEdit>("m_endTimeEdit");
        if (start >= bar()->getEndTime()) {
            typeTime(endEdit, end);
            typeTime(startEdit, start);
        } else {
            typeTime(startEdit, start);
            typeTime(endEdit, end);
        }
        QCOMPARE(bar()->getStartTime(), start);
        QCOMPARE(bar()->getEndTime(), end);
    }

    // Clicks Start and waits for the run to end; the new files in the output folder, in name order.
    QStringList runToEnd()
    {
        const QSet<QString> before = filesUnder(m_root);
        QElapsedTimer run;
        run.start();
        click(barPart<QWidget>("m_btnConvert"));
        if (!list()->isConverting() || !MainWindow::isConverting())
            qWarning("the run did not start");
        if (!QTest::qWaitFor([this] { return !list()->isConverting(); }, TestWait::kMs))
            qWarning("the run did not end");
        qInfo("run: %.1f s", run.elapsed() / 1000.0);
        return newFiles(m_root, before);
    }

    void verifyUnlocked()
    {
        QVERIFY(!list()->isConverting());
        QVERIFY(!MainWindow::isConverting());
        QVERIFY(barPart<QWidget>("m_btnConvert")->isVisible());
        QVERIFY(!barPart<QWidget>("m_btnCancel")->isVisible());
        QVERIFY(barPart<QWidget>("m_btnFormat")->isEnabled());
        QVERIFY(barPart<QWidget>("m_startTimeEdit")->isEnabled());
        QVERIFY(listPart<QWidget>("m_btnAddItem")->isEnabled());
        QVERIFY(listPart<QWidget>("m_chkMerger")->isVisible());
    }

    // A copy of the fixture under this name dropped on the window, in place of the list: the source of
    // what follows.
    void dropSource(const QString& name)
    {
        const QString path = m_dir.path() + "/in/" + name;
        QVERIFY(QDir().mkpath(m_dir.path() + "/in"));
        QVERIFY(QFile::copy(TestEnv::fixture("h264_aac.mp4"), path));
        STEP(dropFile(path));
        QCOMPARE(bar()->getItemInfo(), items()->GetItem(0));
        m_source = path;
    }

    // The file dropped on the window, as the desktop drops it; returns once it is the one item, imported.
    void dropFile(const QString& path)
    {
        QMimeData mime;
        mime.setUrls({ QUrl::fromLocalFile(path) });
        QDragEnterEvent enter(QPoint(200, 200), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_window.get(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(200, 200), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_window.get(), &drop);
        QVERIFY(drop.isAccepted());
        QTRY_VERIFY_WITH_TIMEOUT(
            items()->GetItemCount() == 1 && items()->GetItem(0)->m_filePath == path, TestWait::kMs);
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->isImporting(), TestWait::kMs);
    }

    // The record the chooser leaves for the Encoding list's first format at High Quality.
    void encodingRecord(int width = 0, int height = 0)
    {
        AttributeSetting* r = AttributeSetting::createShared();
        EncodeChoice c;
        c.category = "General Video";
        c.formatId = "4000";
        c.preset = HighQuality;
        for (QString* auto_ : { &c.vEncoder, &c.vFrameRate, &c.vBitRate, &c.aEncoder, &c.aChannel,
                 &c.aSampleRate, &c.aBitRate })
            *auto_ = "Auto";
        c.vResolution = width ? QString("%1*%2").arg(width).arg(height) : QString("Original");
        QVERIFY(
            computeAttributeSetting(c, *FormatWidget::encodingReader(), *FormatWidget::losslessReader(), *r));
        r->bLossless = false;
        QCOMPARE(r->fileExtend, QString("mp4"));
        QCOMPARE(r->VEncoder, QString("H264"));
        QCOMPARE(r->AEncoder, QString("AAC"));
        QCOMPARE(r->VWidth, width);
        QCOMPARE(r->VHeight, height);
    }

private slots:
    void initTestCase()
    {
        m_wall.start();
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
        QCOMPARE(QConverterOperate::getConverterPath(), m_root + '/');
    }

    void cleanupTestCase()
    {
        m_window.reset();
        qInfo("end-to-end wall time: %.1f s", m_wall.elapsed() / 1000.0);
    }

    void init() { m_step.start(); }

    void cleanup()
    {
        qInfo("%s: %.1f s", QTest::currentTestFunction(), m_step.elapsed() / 1000.0);
        // No step shows a message.
        QCOMPARE(m_boxes->texts(), QStringList());
    }

    // Open through the file dialog, then a drop of another file replaces the list.
    void openThenDrop()
    {
        const QString opened = m_dir.path() + "/in/opened.mp4";
        m_source = m_dir.path() + "/in/dropped clip.mp4";
        QVERIFY(QDir().mkpath(m_dir.path() + "/in"));
        QVERIFY(QFile::copy(TestEnv::fixture("h264_aac.mp4"), opened));
        QVERIFY(QFile::copy(TestEnv::fixture("h264_aac.mp4"), m_source));

        bool answered = false;
        ModalDriver driver([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            if (!dialog) {
                modal->close();
                return;
            }
            answered = true;
            pickFile(dialog, opened);
        });
        click(barPart<QWidget>("m_btnAddFile"));
        QVERIFY(answered);
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->isImporting(), TestWait::kMs);
        QCOMPARE(items()->GetItemCount(), 1);
        QCOMPARE(items()->GetItem(0)->m_filePath, opened);

        STEP(dropFile(m_source));
        QCOMPARE(list()->rows().size(), 1);
        YwVideoConvertItem* item = items()->GetItem(0);
        QVERIFY(qAbs(qint64(item->m_duration) - qint64(10 * kSecond)) < 50000);
        QCOMPARE(bar()->getItemInfo(), item);
    }

    // 1-3 s on the imported row, Add Segment twice for 4-6 s and 7-9 s, then the first row moved down.
    void markThreeSegments()
    {
        QCOMPARE(list()->rows().size(), 1);
        STEP(mark(1 * kSecond, 3 * kSecond));
        click(listPart<QWidget>("m_btnAddItem"));
        QCOMPARE(list()->rows().size(), 2);
        STEP(mark(4 * kSecond, 6 * kSecond));
        click(listPart<QWidget>("m_btnAddItem"));
        QCOMPARE(list()->rows().size(), 3);
        STEP(mark(7 * kSecond, 9 * kSecond));

        STEP(selectRow(0));
        click(listPart<QWidget>("m_btnDown"));
        const QList<QPair<uint64_t, uint64_t>> expected { { 4 * kSecond, 6 * kSecond },
            { 1 * kSecond, 3 * kSecond }, { 7 * kSecond, 9 * kSecond } };
        QCOMPARE(items()->GetItemCount(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(range(i), expected.at(i));
            QCOMPARE(list()->rows().at(i)->getItemInfo(), items()->GetItem(i));
        }
        // The moved segment stays the selected one.
        QCOMPARE(list()->getSelectItem(), list()->rows().at(1));
    }

    // An end typed onto the start is refused where it is typed: a message, and the segment keeps its range.
    void emptySegmentIsRefused()
    {
        STEP(selectRow(2));
        const QPair<uint64_t, uint64_t> before = range(2);
        QVERIFY(m_boxes->texts().isEmpty());
        MainWindowTestSupport::typeTime(barPart<QCustomTimeEdit>("m_endTimeEdit"), before.first, true);
        QTRY_VERIFY_WITH_TIMEOUT(!m_boxes->texts().isEmpty(), TestWait::kMs);
        const QStringList told = m_boxes->texts();
        m_boxes = std::make_unique<MessageBoxAnswerer>();
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.first().contains("cannot be empty"), qPrintable(told.first()));
        QCOMPARE(range(2), before);
        QCOMPARE(bar()->getStartTime(), before.first);
        QCOMPARE(bar()->getEndTime(), before.second);
        QCOMPARE(items()->GetItemCount(), 3);
    }

    // Separate files: _1.._3 in the rows' order, each 2 s, H.264 and AAC.
    void convertToSeparateFiles()
    {
        STEP(encodingRecord());
        QVERIFY(!listPart<QCheckButton>("m_chkMerger")->isChecked());
        const QStringList files = runToEnd();
        STEP(verifyUnlocked());
        QCOMPARE(files.size(), 3);
        const QList<double> shown { 4.5, 1.5, 7.5 };
        for (int i = 0; i < 3; ++i) {
            const QString& file = files.at(i);
            QVERIFY2(
                QFileInfo(file).fileName() == QString("dropped clip_%1.mp4").arg(i + 1), qPrintable(file));
            const QJsonObject probed = probe(file);
            const double seconds = formatSeconds(probed);
            qInfo("%s: %.3f s", qPrintable(QFileInfo(file).fileName()), seconds);
            QVERIFY2(qAbs(seconds - 2.0) <= kFrame, qPrintable(QString::number(seconds)));
            QCOMPARE(stream(probed, "video").value("codec_name").toString(), QString("h264"));
            QCOMPARE(stream(probed, "audio").value("codec_name").toString(), QString("aac"));
            const int frames = stream(probed, "video").value("nb_read_packets").toString().toInt();
            QVERIFY2(qAbs(frames - 50) <= 1, qPrintable(QString::number(frames)));
            QCOMPARE(closestSourceTime(m_source, shown, file, 0.5), i);
        }
        QCOMPARE(listPart<QImageButtonEx>("m_btnOpen")->count(), 3);
    }

    // Merged: one file of the three segments in the rows' order.
    void convertMerged()
    {
        auto* merge = listPart<QCheckButton>("m_chkMerger");
        QTest::mouseClick(merge, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QVERIFY(merge->isChecked());
        const QStringList files = runToEnd();
        STEP(verifyUnlocked());
        QCOMPARE(files.size(), 1);
        const QJsonObject probed = probe(files.first());
        const double seconds = formatSeconds(probed);
        qInfo("merged: %.3f s", seconds);
        QVERIFY2(qAbs(seconds - 6.0) <= 3 * kFrame, qPrintable(QString::number(seconds)));
        QCOMPARE(stream(probed, "video").value("codec_name").toString(), QString("h264"));
        QCOMPARE(stream(probed, "audio").value("codec_name").toString(), QString("aac"));
        const QList<double> shown { 4.5, 1.5, 7.5 };
        for (int i = 0; i < 3; ++i)
            QCOMPARE(closestSourceTime(m_source, shown, files.first(), 2.0 * i + 0.5), i);
        QCOMPARE(listPart<QImageButtonEx>("m_btnOpen")->count(), 4);
    }

    // Stream copy ("Original" of the High-Speed list) with cuts on the fixture's key frames (every 2 s).
    void convertLosslessOnKeyFrames()
    {
        QTest::mouseClick(
            listPart<QCheckButton>("m_chkMerger"), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QVERIFY(!listPart<QCheckButton>("m_chkMerger")->isChecked());
        STEP(selectRow(1));
        STEP(mark(2 * kSecond, 4 * kSecond));
        STEP(selectRow(2));
        STEP(mark(6 * kSecond, 8 * kSecond));

        AttributeSetting* r = AttributeSetting::createShared();
        EncodeChoice c;
        c.category = c.losslessCategory = "General Video";
        c.formatId = c.losslessFormatId = "3000";
        c.lossless = true;
        QVERIFY(
            computeAttributeSetting(c, *FormatWidget::encodingReader(), *FormatWidget::losslessReader(), *r));
        r->bLossless = true;
        QCOMPARE(r->fileFormat, QString("Original"));
        // The chooser tells the rows of the change of mode.
        emit m_window->emitLosslessChange();

        const QStringList files = runToEnd();
        STEP(verifyUnlocked());
        QCOMPARE(files.size(), 3);
        const QList<double> shown { 4.5, 2.5, 6.5 };
        for (int i = 0; i < 3; ++i) {
            const QString& file = files.at(i);
            QVERIFY2(
                QFileInfo(file).fileName() == QString("dropped clip_%1.mp4").arg(i + 5), qPrintable(file));
            const QJsonObject probed = probe(file);
            const double seconds = formatSeconds(probed);
            qInfo("%s (copy): %.3f s", qPrintable(QFileInfo(file).fileName()), seconds);
            // Copied video cut on key frames keeps its length to the frame; copied audio starts and ends on
            // whole packets, so the file may be longer by up to one of them.
            const QJsonObject video = stream(probed, "video");
            const double videoSeconds = video.value("duration").toString().toDouble();
            const double audioSeconds = stream(probed, "audio").value("duration").toString().toDouble();
            QVERIFY2(qAbs(videoSeconds - 2.0) <= kFrame, qPrintable(QString::number(videoSeconds)));
            QVERIFY2(qAbs(audioSeconds - 2.0) <= kAudioPacket, qPrintable(QString::number(audioSeconds)));
            QVERIFY2(qAbs(seconds - 2.0) <= kFrame + kAudioPacket, qPrintable(QString::number(seconds)));
            QCOMPARE(video.value("codec_name").toString(), QString("h264"));
            QCOMPARE(stream(probed, "audio").value("codec_name").toString(), QString("aac"));
            // Copied, not re-encoded: the source's size and frame count.
            QCOMPARE(video.value("width").toInt(), 320);
            const int frames = video.value("nb_read_packets").toString().toInt();
            QVERIFY2(qAbs(frames - 50) <= 1, qPrintable(QString::number(frames)));
            QCOMPARE(closestSourceTime(m_source, shown, file, 0.5), i);
        }
        QCOMPARE(listPart<QImageButtonEx>("m_btnOpen")->count(), 7);
    }

    // A merged run of the segments re-encoded to 1280x720 writes one file from its first frame on; Stop at
    // its first progress report leaves nothing new in the folder (temporary files included), shows no
    // message and gives the controls back, and a later Start of the same run completes.
    void stopAtFirstProgressThenStartAgain()
    {
        STEP(encodingRecord(1280, 720));
        emit m_window->emitLosslessChange();
        auto* merge = listPart<QCheckButton>("m_chkMerger");
        QTest::mouseClick(merge, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QVERIFY(merge->isChecked());
        const QSet<QString> before = filesUnder(m_root);
        int reports = 0;
        int stoppedAt = -1;
        QMetaObject::Connection started
            = connect(list(), &QVideoCutManageDlg::emitIsStartConverter, this, [&](bool on) {
                  if (!on)
                      return;
                  connect(list()->converterObject(), &QConverterObject::emitConvertProToCtrl, this,
                      [&](int percent) {
                          if (++reports != 1)
                              return;
                          stoppedAt = percent;
                          click(barPart<QWidget>("m_btnCancel"));
                      });
              });
        click(barPart<QWidget>("m_btnConvert"));
        QTRY_VERIFY_WITH_TIMEOUT(!list()->isConverting(), TestWait::kMs);
        disconnect(started);
        QTest::qWait(300);
        // Reports already on their way when Stop was pressed may still arrive.
        QVERIFY(reports >= 1);
        qInfo("stopped at %d %%", stoppedAt);
        QVERIFY(stoppedAt >= 0 && stoppedAt < 100);
        QVERIFY(list()->converterObject()->stopAsked());
        const QSet<QString> added = filesUnder(m_root) - before;
        QVERIFY2(added.isEmpty(), qPrintable(added.values().join(", ")));
        QCOMPARE(m_boxes->texts(), QStringList());
        STEP(verifyUnlocked());
        QCOMPARE(listPart<QImageButtonEx>("m_btnOpen")->count(), 7);

        const QStringList files = runToEnd();
        STEP(verifyUnlocked());
        QCOMPARE(files.size(), 1);
        const QJsonObject probed = probe(files.first());
        const QJsonObject video = stream(probed, "video");
        QCOMPARE(video.value("codec_name").toString(), QString("h264"));
        QCOMPARE(video.value("width").toInt(), 1280);
        QCOMPARE(video.value("height").toInt(), 720);
        const double seconds = formatSeconds(probed);
        QVERIFY2(qAbs(seconds - 6.0) <= 3 * kFrame, qPrintable(QString::number(seconds)));
        QCOMPARE(listPart<QImageButtonEx>("m_btnOpen")->count(), 8);
    }

    // A run ended mid-encode by Stop, SIGTERM or SIGINT (a logout, kill, Ctrl+C in its terminal), on a
    // source of its own: Stop shows at once that it was taken while the run still ends; the run leaves
    // neither its partial file (temporary files included) nor the source's folder it made under the
    // output root, no message shows, the controls come back, and a signal leaves the event loop with a
    // normal exit code once the run has ended.
    void endedMidEncodeLeavesNothing_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("Stop") << 0;
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
    }

    void endedMidEncodeLeavesNothing()
    {
        QFETCH(int, signalNumber);
        STEP(dropSource(QString("ended by %1.mp4").arg(QTest::currentDataTag())));
        STEP(encodingRecord(1280, 720));
        emit m_window->emitLosslessChange();
        const QString folder = m_root + "/" + QFileInfo(m_source).completeBaseName();
        QVERIFY(!QFileInfo::exists(folder));
        QuitSignals quitSignals;
        QVERIFY(quitSignals.isWatching());
        connect(&quitSignals, &QuitSignals::received, m_window.get(), &MainWindow::quitForSignal);
        const QSet<QString> before = filesUnder(m_root);
        int reports = 0;
        bool folderMade = false;
        bool stopShown = false;
        QMetaObject::Connection progress;
        QMetaObject::Connection started = connect(
            list(), &QVideoCutManageDlg::emitIsStartConverter, this, [&](bool on) {
                if (!on) {
                    // The Stop road has no signal to leave the loop.
                    if (!signalNumber)
                        QCoreApplication::exit(0);
                    return;
                }
                progress = connect(
                    list()->converterObject(), &QConverterObject::emitConvertProToCtrl, this, [&](int) {
                        if (reports++)
                            return;
                        folderMade = QFileInfo(folder).isDir();
                        if (signalNumber) {
                            ::kill(::getpid(), signalNumber);
                            return;
                        }
                        click(barPart<QWidget>("m_btnCancel"));
                        stopShown = MainWindow::isConverting() && barPart<QWidget>("m_btnCancel")->isVisible()
                            && !barPart<QWidget>("m_btnCancel")->isEnabled();
                    });
            });
        // Should the run not end, the loop still does, with a code the check below refuses.
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, this, [] { QCoreApplication::exit(1); });
        guard.start(TestWait::kMs);
        QTimer::singleShot(0, this, [this] { click(barPart<QWidget>("m_btnConvert")); });
        const int code = QCoreApplication::exec();
        guard.stop();
        disconnect(started);
        // As the program finds it once its loop is left: it ends then.
        const QSet<QString> added = filesUnder(m_root) - before;
        const bool folderLeft = QFileInfo::exists(folder);
        // Reports already on their way when the run was stopped may still arrive.
        QTest::qWait(200);
        disconnect(progress);
        QCOMPARE(code, 0);
        QVERIFY(reports >= 1);
        QVERIFY(folderMade);
        if (!signalNumber)
            QVERIFY(stopShown);
        QVERIFY(!list()->isConverting());
        QVERIFY(!MainWindow::isConverting());
        QVERIFY(list()->converterObject()->stopAsked());
        QVERIFY2(added.isEmpty(), qPrintable(added.values().join(", ")));
        QVERIFY2(!folderLeft, qPrintable(folder));
        QCOMPARE(m_boxes->texts(), QStringList());
        STEP(verifyUnlocked());
    }

    // The source is deleted after import: Start says which file could not be read (not the text about
    // the output settings), writes nothing and gives the controls back.
    void sourceDeletedAfterImportThenStart()
    {
        const QString away = m_dir.path() + "/moved away.mp4";
        QVERIFY(QFile::rename(m_source, away));
        // Back for whatever follows, even when a check below fails.
        struct MoveBack
        {
            QString from, to;
            ~MoveBack() { QFile::rename(from, to); }
        } moveBack { away, m_source };
        const QSet<QString> before = filesUnder(m_root);
        const int badge = listPart<QImageButtonEx>("m_btnOpen")->count();
        click(barPart<QWidget>("m_btnConvert"));
        QTRY_VERIFY_WITH_TIMEOUT(!list()->isConverting() && !m_boxes->texts().isEmpty(), TestWait::kMs);
        QTest::qWait(200);
        const QStringList told = m_boxes->texts();
        m_boxes = std::make_unique<MessageBoxAnswerer>();
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.first().contains(QDir::toNativeSeparators(m_source)), qPrintable(told.first()));
        QVERIFY2(!told.first().contains("output format parameters"), qPrintable(told.first()));
        const QSet<QString> added = filesUnder(m_root) - before;
        QVERIFY2(added.isEmpty(), qPrintable(added.values().join(", ")));
        QCOMPARE(listPart<QImageButtonEx>("m_btnOpen")->count(), badge);
        STEP(verifyUnlocked());
    }

    // Help -> "Check for Updates" from the window's menu with no update server to reach: an answer
    // comes, and says the server could not be reached.
    void updateCheckWithoutANetwork()
    {
        QYWUpdater* updater = QYWUpdater::sharedUpdater();
        updater->setFeedUrl(FeedServer::closedPortUrl());
        QSignalSpy finished(updater, &QYWUpdater::checkFinished);
        click(m_window->m_btnMenu);
        auto* menu = m_window->findChild<QYWMenu*>();
        QVERIFY(menu);
        QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), TestWait::kMs);
        QAction* check = nullptr;
        for (QAction* a : menu->actions()) {
            if (a->text() == "Check for Updates")
                check = a;
        }
        QVERIFY(check);
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(check).center());
        QTRY_VERIFY_WITH_TIMEOUT(!m_boxes->texts().isEmpty(), TestWait::kMs);
        QTest::qWait(100);
        const QStringList told = m_boxes->texts();
        m_boxes = std::make_unique<MessageBoxAnswerer>();
        QCOMPARE(finished.count(), 1);
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.first().contains("could not be reached"), qPrintable(told.first()));
    }

    // High-Speed mode is not offered: in the chooser opened from "Format" its radio is disabled, a
    // click on it changes neither mode nor record, and Cancel leaves the Encoding choice as it was.
    void highSpeedModeCannotBeChosen()
    {
        const bool losslessBefore = AttributeSetting::shared()->bLossless;
        // The checks run inside the chooser's loop, where a failure returns from the lambda.
        QVERIFY(openChooser(barPart<QWidget>("m_btnFormat"), [](FormatWidget* chooser) {
            auto* highSpeed = chooser->findChild<QCheckButton*>("m_radLosslessMode");
            auto* encoding = chooser->findChild<QCheckButton*>("m_radCustomize");
            QVERIFY(highSpeed && encoding);
            QVERIFY(highSpeed->isVisible() && !highSpeed->isEnabled());
            QTest::mouseClick(highSpeed, Qt::LeftButton, Qt::NoModifier, QPoint(6, highSpeed->height() / 2));
            QVERIFY(!highSpeed->isChecked());
            QVERIFY(encoding->isChecked());
            QCOMPARE(AttributeSetting::shared()->bLossless, false);
        }));
        QCOMPARE(AttributeSetting::shared()->bLossless, losslessBefore);
    }
};

QTEST_MAIN(tst_EndToEnd)
#include "tst_EndToEnd.moc"

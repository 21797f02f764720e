// The segment list panel's work off the GUI thread and on the fixtures: the film-strip worker (aspect,
// spread, generations, stop, destruction) and real conversion runs with their output folder.
#include "CoverQueue.h"
#include "DesktopOpener.h"
#include "SegmentListRig.h"
#include "Semaphore.h"
#include "StripPicture.h"
#include "StripPictures.h"
#include "TestWait.h"
#include "VideoThumbnail.h"
#include "qSliderCtrl.h"

#include <QDeadlineTimer>

#include <atomic>

// Runs the panel's background work on fixture files: covers, the film strip's worker threads and
// whole conversions. Strip tests start a worker with setLineBgImage() and tell its pictures apart
// by the generation number that getFileID() returns, while lambdas on a direct connection hold a
// worker at a chosen picture. Conversion tests set the output root and the adjusted file name
// before they ask for the output folder, then call OnConvert() and wait for emitIsStartConverter
// or for the message box. The threads report through the event loop, so results are mostly awaited
// with a time limit, and a short extra wait catches anything that comes too late or twice.
class tst_QVideoCutManageDlgWork : public SegmentListRig
{
    Q_OBJECT

private slots:
    void initTestCase() { initCase(); }
    void init() { initPanel(); }
    void cleanup() { cleanupPanel(); }

    // ---- covers ----

    // Covers asked for one after another, while the first is still being taken, all come, each the
    // picture at its segment's start, and each row shows its own.
    void everyCoverAskedForComes()
    {
        const QString path = TestEnv::fixture("h264_aac.mp4");
        const QList<uint64_t> starts { 1 * kSecond, 4 * kSecond, 7 * kSecond };
        QList<YwVideoConvertItem*> segments;
        for (const uint64_t start : starts) {
            YwVideoConvertItem* item = add(start, start + kSecond);
            item->m_filePath = path;
            segments << item;
        }
        CoverQueue covers(m_panel);
        // All requests are made before the event loop runs again, so the later ones arrive while
        // the first has not been reported back.
        for (YwVideoConvertItem* item : segments)
            covers.add(item, path);
        QTRY_VERIFY_WITH_TIMEOUT(!covers.busy(), TestWait::kMs);
        for (int i = 0; i < segments.size(); ++i) {
            QVERIFY2(segments[i]->m_coverImage, qPrintable(QString("segment %1 has no cover").arg(i)));
            // ofFile() hands over a plain pointer, and the unique_ptr frees it at the end of each
            // pass.
            std::unique_ptr<QImage> expected(VideoThumbnail::ofFile(path, starts[i]));
            QVERIFY(expected);
            QCOMPARE(*segments[i]->m_coverImage, *expected);
        }
        // Without this, a fixture showing the same picture throughout would let one cover given to
        // all segments pass.
        QVERIFY(*segments[0]->m_coverImage != *segments[2]->m_coverImage);
    }

    // ---- film strip ----

    // A second source asked for while the first is still being decoded: the strip ends up exactly as
    // the second source alone leaves it.
    void stripShowsOnlyTheLatestSource()
    {
        QString first = TestEnv::fixture("h264_aac.mp4");
        QString second = TestEnv::fixture("rotated.mp4");
        YwVideoConvertItem* a = list()->CreateConvertItemInfo(&first, -1, false);
        YwVideoConvertItem* b = list()->CreateConvertItemInfo(&second, -1, false);
        QVERIFY(a && b);
        click("m_btnShowList");
        setMode(true);
        m_panel->OnStyleLine();
        StripPictures pictures(m_panel);
        // The second request follows at once, with no turn of the event loop between them, so the
        // first source has no chance to finish its strip.
        m_panel->setLineBgImage(a);
        m_panel->setLineBgImage(b);
        // Read after the second request, so this is the number that the second source's pictures
        // carry. Pictures of the first source have another and are not counted.
        const int current = int(m_panel->getFileID());
        QTRY_COMPARE_WITH_TIMEOUT(pictures.countOf(current), 10, TestWait::kMs);
        // Lets deliveries that are already queued reach the strip before it is grabbed, including
        // any late one from the first source.
        QCoreApplication::processEvents();
        const QImage mixed = m_panel->timeLine()->grab().toImage();

        QVideoCutManageDlg alone(m_window.get());
        // The comparison is pixel by pixel, so the second panel needs the same size, time length
        // and mode as the first.
        alone.setGeometry(m_panel->geometry());
        alone.setLineTime(10 * kSecond);
        alone.OnBtnShowList();
        alone.OnStyleLine();
        alone.show();
        StripPictures alonePictures(&alone);
        alone.setLineBgImage(b);
        QTRY_COMPARE_WITH_TIMEOUT(alonePictures.count(), 10, TestWait::kMs);
        QCoreApplication::processEvents();
        QCOMPARE(mixed, alone.timeLine()->grab().toImage());
    }

    // Pictures are decoded at the display aspect within the coded size.
    void stripPictureAspect_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QSize>("size");
        // The width of 720 is kept and the height follows the aspect: 720 x 9 / 16 = 405, and 720
        // x 3 / 4 = 540 in the next row.
        QTest::newRow("720x576 at 16:9") << "strip_16x9.mp4" << QSize(720, 405);
        QTest::newRow("720x576 at 4:3") << "strip_4x3.mp4" << QSize(720, 540);
        QTest::newRow("720x576 square") << "strip_square.mp4" << QSize(720, 576);
    }
    void stripPictureAspect()
    {
        QFETCH(QString, fixture);
        QFETCH(QSize, size);
        void* info = NcCreate_Info(-1);
        QVERIFY(NcOpen_Info(info, TestEnv::fixture(fixture).toUtf8().constData()));
        const QImage picture = QVideoCutManageDlg::GetVideoImage(info, 500000);
        NcClose_Info(info);
        NcRelease_Info(info);
        // The size is read after the source was closed and released, so the picture must not
        // depend on it any longer.
        QCOMPARE(picture.size(), size);
        // A null source gives a null picture and no crash.
        QVERIFY(QVideoCutManageDlg::GetVideoImage(nullptr, 0).isNull());
    }

    // A picture made for a strip slot has the slot's size and the strip's format, and shows what the
    // whole picture shows there: scaled at the display aspect until it covers the slot, its centre cut
    // out. Without a slot it is the whole picture.
    void stripPictureForSlot_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QSize>("slot");
        QTest::newRow("slot narrower than the picture") << "h264_aac.mp4" << QSize(70, 120);
        QTest::newRow("slot wider than the picture") << "h264_aac.mp4" << QSize(300, 120);
        QTest::newRow("16:9 samples") << "strip_16x9.mp4" << QSize(76, 120);
    }
    void stripPictureForSlot()
    {
        QFETCH(QString, fixture);
        QFETCH(QSize, slot);
        void* info = NcCreate_Info(-1);
        QVERIFY(NcOpen_Info(info, TestEnv::fixture(fixture).toUtf8().constData()));
        const QImage whole = StripPicture::take(info, 500000);
        const QImage ready = StripPicture::takeForSlot(info, 500000, slot);
        // A default QSize is invalid and stands for having no slot.
        const QImage unslotted = StripPicture::takeForSlot(info, 500000, QSize());
        NcClose_Info(info);
        NcRelease_Info(info);
        QVERIFY(!whole.isNull());
        QCOMPARE(unslotted.size(), whole.size());
        QCOMPARE(ready.size(), slot);
        QCOMPARE(ready.format(), QImage::Format_ARGB32_Premultiplied);

        // Expanding keeps the aspect and makes both sides at least as large as the slot. A 720x405
        // picture over a 76x120 slot becomes 213x120.
        const QSize cover = whole.size().scaled(slot, Qt::KeepAspectRatioByExpanding);
        // The surplus is cut equally from both sides. For 213 over 76 the copy starts at x = (213
        // - 76) / 2 = 68.
        const QImage expected
            = whole.scaled(cover, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                  .copy(QRect(
                      QPoint((cover.width() - slot.width()) / 2, (cover.height() - slot.height()) / 2), slot))
                  .convertToFormat(QImage::Format_RGB32);
        double difference = 0;
        for (int y = 0; y < slot.height(); ++y) {
            for (int x = 0; x < slot.width(); ++x) {
                const QRgb a = ready.pixel(x, y);
                const QRgb b = expected.pixel(x, y);
                difference
                    += qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
            }
        }
        // Each pixel added the differences of three channels, so dividing by 3 x width x height
        // gives the mean per channel on the 0 to 255 scale.
        difference /= 3.0 * slot.width() * slot.height();
        // Small differences are allowed, because the two pictures may be scaled along different
        // ways. A shifted or stretched picture should differ by more.
        QVERIFY2(difference <= 8, qPrintable(QString("mean difference %1").arg(difference)));
    }

    // Ten pictures spread evenly over the source: picture i at duration x i / 10. Each picture of the
    // fixture carries its frame number as its brightness.
    void stripSpreadsTenPicturesOverTheSource()
    {
        QString path = TestEnv::fixture("player_counter_video.mp4");
        YwVideoConvertItem* item = list()->CreateConvertItemInfo(&path, -1, false);
        QVERIFY(item);
        StripPictures pictures(m_panel);
        m_panel->setLineBgImage(item);
        QTRY_COMPARE_WITH_TIMEOUT(pictures.count(), 10, TestWait::kMs);
        for (int i = 0; i < 10; ++i) {
            const QImage picture = pictures.at(i).image.convertToFormat(QImage::Format_Grayscale8);
            QVERIFY(!picture.isNull());
            double sum = 0;
            for (int y = 0; y < picture.height(); ++y) {
                // The picture is read line by line because QImage pads each line to a multiple of
                // four bytes. One run over width x height bytes would include the padding.
                const uchar* line = picture.constScanLine(y);
                for (int x = 0; x < picture.width(); ++x)
                    sum += line[x];
            }
            const double mean = sum / (picture.width() * picture.height());
            // Multiplying before dividing keeps the precision that dividing the duration by 10
            // first would lose.
            const uint64_t t = item->m_duration * uint64_t(i) / 10;
            // The time is in microseconds and the fixture has 25 frames a second: 2,000,000 us
            // gives frame 50.
            const double frame = std::floor(double(t) * 25 / 1e6);
            // Stored as limited-range luma, shown full range.
            const double expected = std::max(0.0, (3 * frame - 16) * 255 / 219);
            // One frame changes the brightness by about 3.5, so a limit of 5 accepts a picture one
            // frame off but not one two frames off.
            QVERIFY2(qAbs(mean - expected) <= 5,
                qPrintable(QString("picture %1: brightness %2, frame %3").arg(i).arg(mean).arg(frame)));
        }
    }

    // An audio-only source leaves the strip empty and the worker idle.
    void audioOnlyLeavesTheStripEmpty()
    {
        QString path = TestEnv::fixture("audio.flac");
        YwVideoConvertItem* item = list()->CreateConvertItemInfo(&path, -1, false);
        QVERIFY(item);
        StripPictures pictures(m_panel);
        m_panel->setLineBgImage(item);
        m_panel->stopShowLineBgImage();
        // The wait gives a picture that was still queued time to arrive and be counted.
        QTest::qWait(50);
        QCOMPARE(pictures.count(), 0);
    }

    // A picture of an older request never reaches the strip.
    void stalePicturesAreDropped()
    {
        click("m_btnShowList");
        m_panel->OnStyleLine();
        // The strip needs its slots before a picture can be placed. No worker runs here, as the
        // pictures are handed straight to lineImage().
        m_panel->timeLine()->setImageCount(10);
        const QImage before = m_panel->timeLine()->grab().toImage();
        QImage red(64, 48, QImage::Format_RGB32);
        red.fill(Qt::red);
        const int generation = int(m_panel->getFileID());
        m_panel->lineImage(red, generation - 1);
        QCOMPARE(m_panel->timeLine()->grab().toImage(), before);
        // The same picture with the current number does change the strip. This shows that the
        // first one was refused for its number and not for some other reason.
        m_panel->lineImage(red, generation);
        QVERIFY(m_panel->timeLine()->grab().toImage() != before);
    }

    // A stop request ends the worker after the picture it is on: one picture, then nothing.
    void stopEndsTheWorkerAfterOnePicture()
    {
        QString path = TestEnv::fixture("h264_aac.mp4");
        YwVideoConvertItem* a = list()->CreateConvertItemInfo(&path, -1, false);
        QVERIFY(a);
        Semaphore firstPicture;
        int emitted = 0;
        QVideoCutManageDlg* panel = m_panel;
        // The direct connection runs the lambda in the worker's own thread, so waiting in it holds
        // up the worker. A queued one would run in the GUI thread and let the worker go on.
        connect(
            m_panel, &QVideoCutManageDlg::seedLineImage, this,
            [&, panel](const QImage&, int) {
                if (++emitted != 1)
                    return;
                firstPicture.release();
                // Hold the worker on its first picture until the stop request is up.
                QDeadlineTimer deadline(TestWait::kMs);
                while (!panel->stripStopRequested() && !deadline.hasExpired())
                    QThread::msleep(1);
            },
            Qt::DirectConnection);
        m_panel->setLineBgImage(a);
        // Blocks the GUI thread without running its event loop. The worker still gets here,
        // because the direct connection needs no turn of that loop.
        QVERIFY(firstPicture.tryAcquire(1, TestWait::kMs));
        m_panel->stopShowLineBgImage();
        QCOMPARE(emitted, 1);
        // Time for a second picture to show up if the worker had gone on after the stop.
        QTest::qWait(100);
        QCOMPARE(emitted, 1);
    }

    // The next file's strip starts while the previous file's worker is still on a picture: an import does
    // not wait for it (on a busy machine that wait held the import's turn). The strip then shows the
    // next file's pictures, the older worker being told to end.
    void nextFileDoesNotWaitForTheWorker()
    {
        QString path = TestEnv::fixture("h264_aac.mp4");
        YwVideoConvertItem* a = list()->CreateConvertItemInfo(&path, -1, false);
        YwVideoConvertItem* b = list()->CreateConvertItemInfo(&path, -1, false);
        QVERIFY(a && b);
        Semaphore held;
        Semaphore release;
        // These are atomic because the lambda runs in the worker threads while the test reads and
        // sets them from the GUI thread.
        std::atomic<bool> holding { false };
        std::atomic<int> first { 0 };
        std::atomic<int> ofSecond { 0 };
        std::atomic<int> secondGeneration { -1 };
        connect(
            m_panel, &QVideoCutManageDlg::seedLineImage, this,
            [&](const QImage&, int generation) {
                if (generation == secondGeneration)
                    ++ofSecond;
                // Only the very first picture of all holds its worker. Later ones, from either
                // source, pass straight through.
                if (first.fetch_add(1) != 0)
                    return;
                holding = true;
                held.release();
                // Waits with a limit, so a test that fails before releasing does not leave the
                // worker stuck for good.
                release.tryAcquire(1, TestWait::kMs);
                holding = false;
            },
            Qt::DirectConnection);
        m_panel->setLineBgImage(a);
        QVERIFY(held.tryAcquire(1, TestWait::kMs));
        // The number of the second request is worked out before the request is made, since its
        // worker may deliver a picture before the next line runs. The comparison after the call
        // confirms the guess.
        secondGeneration = int(m_panel->getFileID()) + 1;
        m_panel->setLineBgImage(b);
        // Still holding means that setLineBgImage() came back while the first worker was stuck in
        // the lambda, so it did not wait for it.
        QVERIFY(holding);
        QCOMPARE(int(m_panel->getFileID()), int(secondGeneration));
        release.release();
        QTRY_VERIFY_WITH_TIMEOUT(ofSecond > 0, TestWait::kMs);
        // The lambda uses this test's local variables by reference, so the workers have to be
        // ended before the variables go out of scope.
        m_panel->stopShowLineBgImage();
        QVERIFY(!holding);
    }

    // The panel goes while its worker decodes: the worker ends first and nothing reaches a gone panel.
    void destroyedMidStrip()
    {
        QString path = TestEnv::fixture("h264_aac.mp4");
        YwVideoConvertItem* a = list()->CreateConvertItemInfo(&path, -1, false);
        QVERIFY(a);
        Semaphore firstPicture;
        connect(
            m_panel, &QVideoCutManageDlg::seedLineImage, this,
            [&](const QImage&, int) { firstPicture.release(); }, Qt::DirectConnection);
        m_panel->setLineBgImage(a);
        QVERIFY(firstPicture.tryAcquire(1, TestWait::kMs));
        // Destroying the window takes the panel with it while the worker is in the middle of the
        // strip. The raw pointer is cleared next so that cleanup does not use it.
        m_window.reset();
        m_panel = nullptr;
        // A delivery still queued for the destroyed panel would come up during this wait.
        QTest::qWait(50);
    }

    // Only the selected row's time edits reach the main window.
    // ---- conversion run ----

    void conversionRun_data()
    {
        QTest::addColumn<bool>("merge");
        QTest::newRow("separate files") << false;
        QTest::newRow("merged") << true;
    }
    void conversionRun()
    {
        QFETCH(bool, merge);
        QTemporaryDir out;
        QString path = TestEnv::fixture("h264_aac.mp4");
        YwVideoConvertItem* source = list()->CreateConvertItemInfo(&path, -1, false);
        QVERIFY(source);
        source->placeCut(1 * kSecond, 3 * kSecond);
        m_panel->addConvertItem(source);
        // Together with the source's own cut of 1 to 3 s this makes three separate segments of 2 s
        // each: 1 to 3, 4 to 6 and 7 to 9.
        for (uint64_t start : { 4 * kSecond, 7 * kSecond }) {
            auto* item = new YwVideoConvertItem(nullptr);
            // The new item first takes over the source's data and then gets its own cut, so that
            // taking over cannot replace the cut.
            QVERIFY(item->setVideoConvertItem(source, -1));
            item->placeCut(start, start + 2 * kSecond);
            // The list assigns the index and the item has to be told it before the panel makes a
            // row, so that row and list agree on the position.
            item->setIndex(list()->addConverItem(item, -1));
            m_panel->addConvertItem(item);
        }
        const QString root = out.path() + "/root/";
        QConverterOperate::setConverterPath(root);
        QConverterOperate::setAdjustFileName(source->m_videoName, source->m_fileExt);
        // Asked for after the root and the adjusted file name are set, since the folder follows
        // from them.
        const QString folder = QConverterOperate::getOutputDir();
        auto* merger = part<QCheckButton>(*m_panel, "m_chkMerger");
        if (merge)
            QTest::mouseClick(merger, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QCOMPARE(merger->isChecked(), merge);
        BoxAnswerer answerer(QYWMessageBox::ResultOk);
        QSignalSpy states(m_panel, &QVideoCutManageDlg::emitIsStartConverter);
        m_panel->OnConvert();
        // The start is reported within OnConvert(), so the lock on the controls can be checked
        // without waiting. The end arrives later through the event loop.
        QCOMPARE(states.count(), 1);
        QVERIFY(m_panel->isConverting());
        QVERIFY(part<QWidget>(*m_panel, "m_progressBar")->isVisible());
        QVERIFY(!merger->isVisible());
        QVERIFY(!part<QWidget>(*m_panel, "m_btnAddItem")->isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(states.count(), 2, TestWait::kMs);
        QCOMPARE(states.last().at(0).toBool(), false);
        // A run that succeeds raises no message box.
        QVERIFY(answerer.texts.isEmpty());
        QVERIFY(!part<QWidget>(*m_panel, "m_progressBar")->isVisible());
        QVERIFY(merger->isVisible());
        QVERIFY(part<QWidget>(*m_panel, "m_btnAddItem")->isEnabled());
        const QStringList files = QDir(folder).entryList(QDir::Files);
        QCOMPARE(files.size(), merge ? 1 : 3);
        for (const QString& file : files) {
            const QJsonObject probed = probe(folder + file);
            const double seconds = probed.value("format").toObject().value("duration").toString().toDouble();
            // Three cuts of 2 s make 6 s when merged. The merged file gets the wider limit, since
            // small deviations at the cuts add up.
            QVERIFY2(qAbs(seconds - (merge ? 6.0 : 2.0)) < (merge ? 0.13 : 0.05), qPrintable(file));
            QStringList codecs;
            for (const QJsonValue& s : probed.value("streams").toArray())
                codecs << s.toObject().value("codec_name").toString();
            QVERIFY2(codecs.contains("h264") && codecs.contains("aac"), qPrintable(codecs.join(",")));
        }
        auto* open = part<QImageButtonEx>(*m_panel, "m_btnOpen");
        // The count on the button is the number of files written, so a merged run adds 1 and not
        // 3.
        QCOMPARE(open->count(), merge ? 1 : 3);
        UrlCatcher catcher;
        // Catches the file URL within the test, so no file manager is started. The handler is
        // taken out again right after the click because the catcher is a local object.
        QDesktopServices::setUrlHandler("file", &catcher, "openUrl");
        QTest::mouseClick(open, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QDesktopServices::unsetUrlHandler("file");
        QCOMPARE(open->count(), 0);
        // The button opens the output root, not the folder below it that this run wrote into.
        // Opening also resets the count.
        QCOMPARE(catcher.urls, QList<QUrl> { QUrl::fromLocalFile(root) });
    }

    void stopAtFirstProgressLeavesNoFile()
    {
        QTemporaryDir out;
        QString path = TestEnv::fixture("h264_aac.mp4");
        YwVideoConvertItem* source = list()->CreateConvertItemInfo(&path, -1, false);
        QVERIFY(source);
        m_panel->addConvertItem(source);
        QConverterOperate::setConverterPath(out.path() + "/root/");
        QConverterOperate::setAdjustFileName(source->m_videoName, source->m_fileExt);
        const QString folder = QConverterOperate::getOutputDir();
        BoxAnswerer answerer(QYWMessageBox::ResultOk);
        QSignalSpy states(m_panel, &QVideoCutManageDlg::emitIsStartConverter);
        // Nothing to stop yet.
        m_panel->OnStopConvert();
        int reports = 0;
        // The converter's progress can be followed only once a run has started, so the inner
        // connection is made when the start is reported.
        connect(m_panel, &QVideoCutManageDlg::emitIsStartConverter, this, [&](bool started) {
            if (!started)
                return;
            // With the panel as context object the lambda runs in the panel's thread, even if the
            // converter emits from another one.
            connect(m_panel->converterObject(), &QConverterObject::emitConvertProToCtrl, m_panel, [&] {
                // Stop is pressed once, at the first report.
                if (++reports == 1)
                    m_panel->OnStopConvert();
            });
        });
        m_panel->OnConvert();
        QTRY_VERIFY_WITH_TIMEOUT(states.count() >= 2, TestWait::kMs);
        // Leaves room for late signals, so the loop below also covers an end that is reported more
        // than once.
        QTest::qWait(300);
        // One start; whatever ends the run after it reports the end only.
        QCOMPARE(states.first().at(0).toBool(), true);
        for (int i = 1; i < states.count(); ++i)
            QCOMPARE(states.at(i).at(0).toBool(), false);
        QVERIFY(reports >= 1);
        QVERIFY(m_panel->converterObject()->stopAsked());
        QVERIFY(answerer.texts.isEmpty());
        // A folder that was never made is as good as an empty one. Hidden files are listed too, so
        // a partial file under a hidden name would be noticed.
        QVERIFY2(!QDir(folder).exists() || QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty(),
            qPrintable(QDir(folder).entryList().join(",")));
        QVERIFY(!m_panel->isConverting());
        QVERIFY(part<QWidget>(*m_panel, "m_btnAddItem")->isEnabled());
        QCOMPARE(part<QImageButtonEx>(*m_panel, "m_btnOpen")->count(), 0);
    }

    // A failed run is told once, nothing is left and the panel is unlocked. A source gone or damaged
    // after import is named; a failure of the output keeps the text about the output settings.
    void failingRunToldOnce_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("sourceNamed");
        QTest::newRow("source deleted") << "deleted" << true;
        QTest::newRow("source overwritten with noise") << "noise" << true;
        QTest::newRow("output folder is a file") << "output" << false;
    }
    void failingRunToldOnce()
    {
        QFETCH(QString, fault);
        QFETCH(bool, sourceNamed);
        QTemporaryDir out;
        const QString copy = out.path() + "/source.mp4";
        // The run works on a copy, because the test deletes or replaces the source.
        QVERIFY(QFile::copy(TestEnv::fixture("h264_aac.mp4"), copy));
        QString path = copy;
        YwVideoConvertItem* source = list()->CreateConvertItemInfo(&path, -1, false);
        QVERIFY(source);
        m_panel->addConvertItem(source);
        QConverterOperate::setConverterPath(out.path() + "/root/");
        QConverterOperate::setAdjustFileName(source->m_videoName, source->m_fileExt);
        const QString folder = QConverterOperate::getOutputDir();
        // The source is spoiled only after the segment was made from the good file, so the import
        // succeeds and the fault is met by the conversion.
        if (fault != "output")
            QVERIFY(QFile::remove(copy));
        // QFile::copy() does not overwrite, so the noise can take the name only after the good
        // copy was removed.
        if (fault == "noise")
            QVERIFY(QFile::copy(TestEnv::fixture("random_bytes.mp4"), copy));
        if (fault == "output") {
            QVERIFY(QDir().mkpath(out.path() + "/root"));
            // A plain file takes the place where the output folder should be. cleanPath() removes
            // the closing slash, with which the name could not be opened as a file.
            QFile blocker(QDir::cleanPath(folder));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        BoxAnswerer answerer(QYWMessageBox::ResultOk);
        QSignalSpy states(m_panel, &QVideoCutManageDlg::emitIsStartConverter);
        m_panel->OnConvert();
        // Both conditions are awaited, as the run may end before its message has been answered.
        QTRY_VERIFY_WITH_TIMEOUT(!m_panel->isConverting() && answerer.texts.size() == 1, TestWait::kMs);
        // A second message for the same failure would appear during this wait and break the count
        // below.
        QTest::qWait(200);
        QCOMPARE(answerer.texts.size(), 1);
        const QString told = answerer.texts.first();
        QVERIFY2(told.startsWith("File conversion failed"), qPrintable(told));
        // The message shows the path with the platform's separators, so the expected text is
        // converted in the same way.
        QCOMPARE(told.contains(QDir::toNativeSeparators(copy)), sourceNamed);
        QCOMPARE(told.contains("output format parameters"), !sourceNamed);
        if (fault != "output")
            QVERIFY(!QDir(folder).exists() || QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty());
        QVERIFY(part<QWidget>(*m_panel, "m_btnAddItem")->isEnabled());
        QCOMPARE(part<QImageButtonEx>(*m_panel, "m_btnOpen")->count(), 0);
    }

    // "Open" with the output root gone says so and opens nothing; the badge is cleared either way.
    void openWithoutTheOutputRoot()
    {
        QTemporaryDir out;
        QConverterOperate::setConverterPath(out.path() + "/gone/");
        auto* open = part<QImageButtonEx>(*m_panel, "m_btnOpen");
        // Puts the count at 1, so that clearing it can be seen at the end.
        open->addItemCount();
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler("file", &catcher, "openUrl");
        QStringList told;
        // Answers the box once it is up.
        std::function<void()> answer = [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                QTimer::singleShot(10, this, answer);
                return;
            }
            told << box->text();
            box->accept();
        };
        // Set before the click, because the click does not return until the modal box is closed.
        // The box's own event loop runs the timer meanwhile.
        QTimer::singleShot(0, this, answer);
        QTest::mouseClick(open, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QDesktopServices::unsetUrlHandler("file");
        QCOMPARE(told, QStringList { "Invalid path" });
        QVERIFY(catcher.urls.isEmpty());
        QCOMPARE(open->count(), 0);
    }

    // "Open" on an output root the desktop cannot show (no file manager): the folder is named.
    void openFolderTheDesktopCannotShow()
    {
        QTemporaryDir out;
        const QString root = out.path() + "/root/";
        QVERIFY(QDir().mkpath(root));
        QConverterOperate::setConverterPath(root);
        QList<QUrl> asked;
        // Stands in for the desktop: it records the URL and returns false, which reports that
        // nothing could show it.
        DesktopOpener::setOpener([&](const QUrl& url) {
            asked << url;
            return false;
        });
        BoxAnswerer answerer(QYWMessageBox::ResultOk);
        QTest::mouseClick(
            part<QImageButtonEx>(*m_panel, "m_btnOpen"), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        // Takes the lambda out again, since it refers to the local list and must not be called
        // after this test.
        DesktopOpener::setOpener({});
        QCOMPARE(asked, QList<QUrl> { QUrl::fromLocalFile(root) });
        QCOMPARE(answerer.texts.size(), 1);
        QVERIFY2(answerer.texts.first().contains(QDir::toNativeSeparators(asked.first().toLocalFile())),
            qPrintable(answerer.texts.first()));
    }

    void startWithNoSegmentChangesNothing()
    {
        QTemporaryDir out;
        QConverterOperate::setConverterPath(out.path() + "/root/");
        QSignalSpy states(m_panel, &QVideoCutManageDlg::emitIsStartConverter);
        m_panel->OnConvert();
        // Gives a run started by mistake the time to report itself before the checks.
        QTest::qWait(50);
        QCOMPARE(states.count(), 0);
        QVERIFY(!m_panel->isConverting());
        QVERIFY(!part<QWidget>(*m_panel, "m_progressBar")->isVisible());
    }

    // A progress report still queued when a run ended does not show at the start of the next run.
    void lateProgressReportIsNotShown()
    {
        QVERIFY(!m_panel->isConverting());
        auto* bar = part<qSliderCtrl>(*m_panel, "m_progressBar");
        const float before = bar->getValue();
        // A report delivered while no run is active, as one left in the queue after the end would
        // be. Neither it nor the next start may move the bar to 42.
        m_panel->ConverterPro(42);
        m_panel->setConvertState(true);
        QCOMPARE(bar->getValue(), before);
        m_panel->setConvertState(false);
    }

    void outputRootBelowAFile()
    {
        QTemporaryDir out;
        QFile blocker(out.path() + "/file");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        // Closed at once, as it is enough that a plain file has this name: no folder can be made
        // below it.
        blocker.close();
        QConverterOperate::setConverterPath(out.path() + "/file/root/");
        add(0, kSecond);
        BoxAnswerer answerer(QYWMessageBox::ResultOk);
        m_panel->OnConvert();
        // No waiting is needed, since the path is checked and the box raised and answered before
        // OnConvert() returns.
        QCOMPARE(answerer.texts, QStringList { "The output path is invalid!" });
        // The run is refused before a converter object is made, so there is nothing to stop or
        // clean up afterwards.
        QVERIFY(!m_panel->converterObject());
    }
};

// This source file is a test program of its own, with its own main(), QApplication and moc file.
QTEST_MAIN(tst_QVideoCutManageDlgWork)
#include "tst_QVideoCutManageDlgWork.moc"

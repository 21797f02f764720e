// The conversion batch on its own, on the fixtures and the process-wide item list: the states it goes
// through, its progress, the files it makes (checked with ffprobe), a stop, and what counts as a failure.

#include "AttributeSetting.h"
#include "ConversionRun.h"
#include "NorvaCodec.h"
#include "QConverterObject.h"
#include "QConverterOperate.h"
#include "SmallMp4Output.h"
#include "TestEnv.h"
#include "TestWait.h"
#include "YwCommonInterface.h"
#include "YwVideoConvertItem.h"
#include "YwVideoConvertManager.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <algorithm>

namespace {

// Item times are in microseconds: a cut of 2 * kSecond is checked below as a file of 2.0 s.
const uint64_t kSecond = 1000000;

YwVideoConvertManager* items()
{
    return YwVideoConvertManager::getConvertManagerObject(nullptr);
}

// Output that is not valid JSON parses to an empty object, so the duration read from it becomes
// 0.0 and fails the caller's length check rather than crashing.
QJsonObject probe(const QString& path)
{
    return QJsonDocument::fromJson(
        TestEnv::run("ffprobe",
            { "-v", "error", "-show_entries", "format=duration:stream=codec_name", "-of", "json", path }))
        .object();
}

// Segments start..start + length of the source, each on the item list.
void addSegments(const QString& path, const QList<uint64_t>& starts, uint64_t length)
{
    // The first start opens the file; later ones are set up from that first item. A QVERIFY that
    // fails here returns from this helper only: the case is marked failed but its body carries on.
    YwVideoConvertItem* source = nullptr;
    for (uint64_t start : starts) {
        auto* item = new YwVideoConvertItem(nullptr);
        const bool ok = source ? item->setVideoConvertItem(source, -1) : item->setVideoPath(path, -1, false);
        QVERIFY(ok);
        // For start 4 s and length 2 s the cut is 4,000,000 to 6,000,000.
        item->placeCut(start, start + length);
        // The item takes as its index whatever the list returns on adding it, so it has to be
        // added first.
        item->setIndex(items()->addConverItem(item, -1));
        // Done once per call, from the first item's name and extension. The cases ask for the
        // output folder only after this.
        if (!source) {
            source = item;
            QConverterOperate::setAdjustFileName(item->m_videoName, item->m_fileExt);
        }
    }
}

// What a run reported, one line a report, with the progress figures apart.
class Reports : public QObject
{
public:
    // Build it before start(): "started" is already reported by the time start() returns. Declared
    // after the run, it is destroyed first, and its connections go with it.
    explicit Reports(ConversionRun& run)
    {
        connect(&run, &ConversionRun::stateChanged, this,
            [this](bool on) { lines << (on ? QStringLiteral("started") : QStringLiteral("stopped")); });
        connect(&run, &ConversionRun::fileDone, this, [this] { lines << QStringLiteral("file"); });
        connect(&run, &ConversionRun::finished, this,
            [this](bool ok) { lines << (ok ? QStringLiteral("ok") : QStringLiteral("failed")); });
        connect(&run, &ConversionRun::progress, this, [this](int percent) { percents << percent; });
    }
    QStringList lines;
    QList<int> percents;
};

} // namespace

// The batch cases share one order: set the output root, add segments, read the folder, connect the
// listeners, start, then let the event loop run until isConverting() is false.
class tst_ConversionRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TestEnv::isolateHome();
        NcSetGlobalFlags_Global(1, 1);
        // An empty function stands in for the shutdown action while these cases run.
        YwCommonInterface::setShutdownAction([] {});
        useSmallMp4Output();
    }
    // The list outlives a case, so a leftover segment would join the next batch and change its
    // file count.
    void init() { items()->ClearItems(); }
    void cleanup() { items()->ClearItems(); }

    void beforeAnyBatch()
    {
        ConversionRun run;
        QVERIFY(!run.isConverting());
        QVERIFY(!run.converter());
        QCOMPARE(run.unreadableSource(), QString());
        // Nothing to stop.
        run.stop();
        // stop() without a batch must not create a converter either.
        QVERIFY(!run.converter());
    }

    // A batch of three segments: separate files or one merged file, the progress rising, one report a
    // file, no failure, and one start and one end of the batch.
    void batch_data()
    {
        QTest::addColumn<bool>("merge");
        QTest::newRow("separate files") << false;
        QTest::newRow("merged") << true;
    }

    void batch()
    {
        QFETCH(bool, merge);
        QTemporaryDir out;
        QConverterOperate::setConverterPath(out.path() + "/root/");
        // The cuts are 1-3 s, 4-6 s and 7-9 s: three files of 2 s, or one of 6 s when merged.
        addSegments(TestEnv::fixture("h264_aac.mp4"), { 1 * kSecond, 4 * kSecond, 7 * kSecond }, 2 * kSecond);
        const QString folder = QConverterOperate::getOutputDir();
        ConversionRun run;
        Reports reports(run);
        run.start(merge);
        QVERIFY(run.isConverting());
        QVERIFY(run.converter());
        QCOMPARE(reports.lines, QStringList { "started" });
        QTRY_VERIFY_WITH_TIMEOUT(!run.isConverting(), TestWait::kMs);
        // Leaves time for late reports, so that the counts below would catch a second "stopped" or
        // an extra "file".
        QTest::qWait(100);
        const int files = merge ? 1 : 3;
        QCOMPARE(reports.lines.first(), QString("started"));
        QCOMPARE(reports.lines.count("started"), 1);
        QCOMPARE(reports.lines.count("stopped"), 1);
        QCOMPARE(reports.lines.count("file"), files);
        QVERIFY2(reports.lines.contains("ok") && !reports.lines.contains("failed"),
            qPrintable(reports.lines.join(",")));
        QVERIFY(!reports.percents.isEmpty());
        // Equal neighbours pass, so a repeated figure is allowed but a falling one is not. Being
        // sorted also lets the next check bound the whole list by its first and last figures.
        QVERIFY(std::is_sorted(reports.percents.begin(), reports.percents.end()));
        QVERIFY(reports.percents.first() >= 0 && reports.percents.last() <= 100);

        const QStringList made = QDir(folder).entryList(QDir::Files);
        QCOMPARE(made.size(), files);
        for (const QString& file : made) {
            // The name is appended directly, so the folder must come with its trailing slash.
            const QJsonObject probed = probe(folder + file);
            const double seconds = probed.value("format").toObject().value("duration").toString().toDouble();
            // Accepted are 1.95 to 2.05 s for a separate file and 5.87 to 6.13 s for the merged
            // one.
            QVERIFY2(qAbs(seconds - (merge ? 6.0 : 2.0)) < (merge ? 0.13 : 0.05), qPrintable(file));
        }
    }

    // A stop at the first progress report: the end is no failure, no file is left, and a report the
    // converter still sends after the end is not passed on.
    void stopIsNoFailure()
    {
        QTemporaryDir out;
        QConverterOperate::setConverterPath(out.path() + "/root/");
        addSegments(TestEnv::fixture("h264_aac.mp4"), { 0 }, 8 * kSecond);
        const QString folder = QConverterOperate::getOutputDir();
        ConversionRun run;
        Reports reports(run);
        // Connected after Reports, so its slot has already stored the figure: the size is 1 on the
        // first report and larger later, which asks for the stop once.
        connect(&run, &ConversionRun::progress, this, [&] {
            if (reports.percents.size() == 1)
                run.stop();
        });
        run.start(false);
        QTRY_VERIFY_WITH_TIMEOUT(!run.isConverting(), TestWait::kMs);
        QTest::qWait(200);
        // The converter is still there after the batch has ended; the late report below relies on
        // that too.
        QVERIFY(run.converter()->stopAsked());
        QCOMPARE(reports.lines.first(), QString("started"));
        QVERIFY2(!reports.lines.contains("failed") && !reports.lines.contains("file"),
            qPrintable(reports.lines.join(",")));
        QCOMPARE(reports.lines.count("stopped"), 1);
        // Hidden files count as leftovers too; a folder that was never created also passes.
        QVERIFY(!QDir(folder).exists() || QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty());

        const int before = reports.percents.size();
        emit run.converter()->emitConvertProToCtrl(50);
        QCOMPARE(reports.percents.size(), before);
    }

    // A failed batch is told once; the source is named when it was the source that could not be read.
    void failureTold_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("source deleted") << "deleted";
        QTest::newRow("source overwritten with noise") << "noise";
        QTest::newRow("output folder is a file") << "output";
    }

    void failureTold()
    {
        QFETCH(QString, fault);
        QTemporaryDir out;
        // The faults are applied to a copy, which keeps the shared fixture intact for other cases.
        const QString copy = out.path() + "/source.mp4";
        QVERIFY(QFile::copy(TestEnv::fixture("h264_aac.mp4"), copy));
        QConverterOperate::setConverterPath(out.path() + "/root/");
        // The segment is added while the copy is still readable; the fault comes between adding
        // and converting.
        addSegments(copy, { 0 }, 2 * kSecond);
        const QString folder = QConverterOperate::getOutputDir();
        // The noise case needs the removal as well, since QFile::copy does not overwrite an
        // existing file.
        if (fault != "output")
            QVERIFY(QFile::remove(copy));
        if (fault == "noise")
            QVERIFY(QFile::copy(TestEnv::fixture("random_bytes.mp4"), copy));
        if (fault == "output") {
            QVERIFY(QDir().mkpath(out.path() + "/root"));
            // cleanPath drops the trailing slash, so a plain file can be created under the
            // folder's own name. Its parent has to exist first.
            QFile blocker(QDir::cleanPath(folder));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        ConversionRun run;
        Reports reports(run);
        run.start(false);
        // Waits for both the state and the report, without assuming which comes first.
        QTRY_VERIFY_WITH_TIMEOUT(!run.isConverting() && reports.lines.contains("failed"), TestWait::kMs);
        QTest::qWait(200);
        QCOMPARE(reports.lines.count("failed"), 1);
        QVERIFY(!reports.lines.contains("ok"));
        QVERIFY(!reports.lines.contains("file"));
        QCOMPARE(run.unreadableSource(), fault == "output" ? QString() : copy);
    }

    // Each batch has a converter of its own.
    void nextBatchHasANewConverter()
    {
        QTemporaryDir out;
        QConverterOperate::setConverterPath(out.path() + "/root/");
        addSegments(TestEnv::fixture("h264_aac.mp4"), { 0 }, kSecond);
        ConversionRun run;
        run.start(false);
        // QPointer turns null when its object is destroyed; a plain pointer would be left dangling
        // and could not show that.
        QPointer<QConverterObject> first = run.converter();
        QTRY_VERIFY_WITH_TIMEOUT(!run.isConverting(), TestWait::kMs);
        run.start(false);
        // Checked without returning to the event loop: the old converter must be gone when the
        // second start() returns. The list was not cleared, so the same segment is converted
        // again.
        QVERIFY(!first);
        QVERIFY(run.converter());
        QVERIFY(run.isConverting());
        // Lets the second batch end before the run and the temporary folder are destroyed.
        QTRY_VERIFY_WITH_TIMEOUT(!run.isConverting(), TestWait::kMs);
    }
};

QTEST_MAIN(tst_ConversionRun)
#include "tst_ConversionRun.moc"

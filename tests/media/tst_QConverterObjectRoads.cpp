// Every road that ends a conversion batch, against a recording stand-in of the library's converter and
// merger calls that answers in the orders the library may: a run it completes at the first look, one it
// ends by itself, a close that fails, a start, an open or a task it refuses, and the user's stop before the
// first report, mid-run, between two segments or after the natural end. When the batch tells its end, the
// library holds nothing of it (every converter and merger made is released) and nothing of the batch
// calls it afterwards.

#include "CAVConverter.h"
#include "NcRecorder.h"
#include "QConverterObject.h"
#include "QConverterOperate.h"
#include "SmallMp4Output.h"
#include "TestEnv.h"
#include "TestWait.h"
#include "YwCommonInterface.h"
#include "YwVideoConvertItem.h"
#include "YwVideoConvertManager.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

namespace {

YwVideoConvertManager* items()
{
    return YwVideoConvertManager::getConvertManagerObject(nullptr);
}

// The library's own state as the calls made so far leave it: handles made and not released yet.
struct LibraryState
{
    int converters = 0;
    int mergers = 0;

    static LibraryState now()
    {
        LibraryState s;
        s.converters = NcRecorder::count("NcCreate_Converter")
            + NcRecorder::count("NcCreateLossless_Converter") - NcRecorder::count("NcRelease_Converter");
        s.mergers = NcRecorder::count("NcCreate_Merger") + NcRecorder::count("NcCreateLossless_Merger")
            - NcRecorder::count("NcRelease_Merger");
        return s;
    }
    QString text() const
    {
        return QStringLiteral("%1 converters, %2 mergers held").arg(converters).arg(mergers);
    }
};

} // namespace

class tst_QConverterObjectRoads : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_out;

    // count segments of the fixture on the item list, its output folder under a fresh root.
    void addSegments(int count)
    {
        QString path = TestEnv::fixture("h264_aac.mp4");
        YwVideoConvertItem* source = items()->CreateConvertItemInfo(&path, -1, false);
        QVERIFY(source);
        source->placeCut(0, 2000000);
        for (int i = 1; i < count; ++i) {
            auto* item = new YwVideoConvertItem(nullptr);
            QVERIFY(item->setVideoConvertItem(source, -1));
            item->placeCut(0, 2000000);
            item->setIndex(items()->addConverItem(item, -1));
        }
        QConverterOperate::setConverterPath(m_out->path() + "/");
        QConverterOperate::setAdjustFileName(source->m_videoName, source->m_fileExt);
    }

private slots:
    void initTestCase()
    {
        TestEnv::isolateHome();
        YwCommonInterface::setShutdownAction([] {});
        useSmallMp4Output();
    }

    void init()
    {
        items()->ClearItems();
        m_out = std::make_unique<QTemporaryDir>();
        NcRecorder::reset();
        // Runs go on until the script below or a stop ends them.
        NcRecorder::setDefault("NcIsCompleted_Converter", 0);
        NcRecorder::setDefault("NcIsStopped_Converter", 0);
        NcRecorder::setDefault("NcIsCompleted_Merger", 0);
        NcRecorder::setDefault("NcIsStopped_Merger", 0);
        NcRecorder::setDefault("NcGetDuration_Converter", 1000);
        NcRecorder::setDefault("NcGetDuration_Merger", 1000);
        NcRecorder::setDefault("NcGetPosition_Converter", 300);
        NcRecorder::setDefault("NcGetPosition_Merger", 300);
        // A stop ends the run it reaches, as the library's does.
        NcRecorder::onCall("NcStop_Converter", [] { NcRecorder::setDefault("NcIsStopped_Converter", 1); });
        NcRecorder::onCall("NcStop_Merger", [] { NcRecorder::setDefault("NcIsStopped_Merger", 1); });
    }

    void cleanup()
    {
        items()->ClearItems();
        NcRecorder::reset();
    }

    // road: how the library answers, or what the user does, given as (function, answers) scripts
    // and a stop's moment; then whether the batch ended as a failure.
    void endsWithNothingLeft_data()
    {
        QTest::addColumn<int>("segments");
        QTest::addColumn<bool>("merge");
        // "name=a,b,c" scripts the next answers of a function; "name:d" sets its answer from then on.
        QTest::addColumn<QStringList>("library");
        // "", "at once" (before any report), "first report", "first file", "last report" (once the
        // library has completed the run the stop is about to reach).
        QTest::addColumn<QString>("stop");
        QTest::addColumn<QList<bool>>("finishes");

        const QList<bool> ok { true };
        const QList<bool> failed { false };
        QTest::newRow("completed at the first look")
            << 1 << false << QStringList { "NcIsCompleted_Converter:1" } << "" << ok;
        QTest::newRow("two completed") << 2 << false << QStringList { "NcIsCompleted_Converter=0,0,1,0,0,1" }
                                       << "" << QList<bool> { true, true };
        QTest::newRow("merged, completed") << 2 << true << QStringList { "NcIsCompleted_Merger=0,0,1,0,0,1" }
                                           << "" << QList<bool> { true, true };
        QTest::newRow("ended by the library")
            << 1 << false << QStringList { "NcIsStopped_Converter:1" } << "" << failed;
        QTest::newRow("merge task ended by the library")
            << 2 << true << QStringList { "NcIsStopped_Merger:1" } << "" << failed;
        QTest::newRow("second ended by the library")
            << 2 << false << QStringList { "NcIsCompleted_Converter=0,1", "NcIsStopped_Converter=0,0,1" }
            << "" << QList<bool> { true, false };
        QTest::newRow("close fails") << 1 << false
                                     << QStringList { "NcIsCompleted_Converter:1", "NcClose_Converter:0" }
                                     << "" << failed;
        QTest::newRow("start refused") << 1 << false << QStringList { "NcStart_Converter:0" } << "" << failed;
        QTest::newRow("open refused") << 1 << false << QStringList { "NcOpen_Converter:0" } << "" << failed;
        QTest::newRow("second open refused")
            << 2 << false << QStringList { "NcIsCompleted_Converter:1", "NcOpen_Converter=1,0" } << ""
            << QList<bool> { true, false };
        QTest::newRow("merger refused") << 2 << true << QStringList { "NcOpen_Merger:0" } << "" << failed;
        QTest::newRow("merge task refused")
            << 2 << true << QStringList { "NcAddTask_Merger:0" } << "" << failed;
        QTest::newRow("second merge task refused")
            << 2 << true << QStringList { "NcIsCompleted_Merger:1", "NcAddTask_Merger=1,0" } << ""
            << QList<bool> { true, false };
        for (bool merge : { false, true }) {
            const char* kind = merge ? "merged" : "separate";
            QTest::addRow("%s, stopped at once", kind) << 2 << merge << QStringList() << "at once" << failed;
            QTest::addRow("%s, stopped at the first report", kind)
                << 2 << merge << QStringList() << "first report" << failed;
            // Between two segments: the second has just started when the stop comes.
            QTest::addRow("%s, stopped after the first file", kind)
                << 2 << merge
                << QStringList { merge ? "NcIsCompleted_Merger=0,1" : "NcIsCompleted_Converter=0,1" }
                << "first file" << QList<bool> { true, false };
        }
        // The run completes on its own just as the stop comes: the file is kept, the batch ends.
        QTest::newRow("stopped as the run completes") << 1 << false << QStringList() << "completing" << ok;
    }

    void endsWithNothingLeft()
    {
        QFETCH(int, segments);
        QFETCH(bool, merge);
        QFETCH(QStringList, library);
        QFETCH(QString, stop);
        QFETCH(QList<bool>, finishes);
        addSegments(segments);
        if (QTest::currentTestFailed())
            return;
        for (const QString& answer : library) {
            const int at = answer.indexOf(QRegularExpression("[=:]"));
            const QString function = answer.left(at);
            QList<int> values;
            for (const QString& v : answer.mid(at + 1).split(','))
                values << v.toInt();
            if (answer.at(at) == '=')
                NcRecorder::script(function, values);
            else
                NcRecorder::setDefault(function, values.first());
        }
        QConverterObject batch;
        QList<bool> finished;
        bool ended = false;
        LibraryState atEnd;
        int callsAtEnd = -1;
        connect(&batch, &QConverterObject::emitConvertedFinish, this, [&](bool ok) { finished << ok; });
        connect(&batch, &QConverterObject::emitIsStartConverter, this, [&](bool started) {
            if (started)
                return;
            QVERIFY2(!ended, "the end was told twice");
            ended = true;
            atEnd = LibraryState::now();
            callsAtEnd = NcRecorder::calls().size();
        });
        if (stop == "first report") {
            connect(&batch, &QConverterObject::emitConvertProToCtrl, this, [&] { batch.StopConvert(); });
        } else if (stop == "first file") {
            connect(&batch, &QConverterObject::emitConvertedFinish, this, [&] { batch.StopConvert(); });
        } else if (stop == "completing") {
            connect(&batch, &QConverterObject::emitConvertProToCtrl, this, [&] {
                NcRecorder::setDefault("NcIsCompleted_Converter", 1);
                NcRecorder::onCall("NcStop_Converter", {});
                batch.StopConvert();
            });
        }
        batch.OnStartToCoverter(merge);
        if (stop == "at once")
            batch.StopConvert();
        QTRY_VERIFY_WITH_TIMEOUT(ended, TestWait::kMs);
        QVERIFY2(atEnd.converters == 0 && atEnd.mergers == 0, qPrintable(atEnd.text()));
        QVERIFY(!batch.isRunning());
        // Nothing of the batch looks at the library any more; reports still queued change nothing.
        QTest::qWait(3 * CAVConverter::kPollIntervalMs);
        QCOMPARE(NcRecorder::calls().mid(callsAtEnd), QStringList());
        QCOMPARE(finished, finishes);
        QCOMPARE(batch.stopAsked(), !stop.isEmpty());
        QVERIFY(!batch.stopUnderWay());
    }
};

QTEST_MAIN(tst_QConverterObjectRoads)
#include "tst_QConverterObjectRoads.moc"

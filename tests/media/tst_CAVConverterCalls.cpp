/*
 * Tests the order and number of library calls made by the converter and the merger. NcRecorder
 * answers in place of the library: setDefault fixes the standing answer of a function, script
 * gives a series of answers for successive calls, and onCall runs code when a function is called.
 * A test prepares these answers before the step they should affect, drives the IAVConverter, and
 * then compares the recorded calls and the collected reports. The file names are made up, since no
 * media is opened.
 */
#include "CAVConverter.h"
#include "CAVEncodeParam.h"
#include "NcRecorder.h"
#include "TestWait.h"

#include <QtTest/QTest>

#include <mutex>
#include <utility>

// The converter's and merger's calls into the library, seen through a recording stand-in: the
// stream-copy retries, the handling of runs the library ends, stops racing the end, and reports.
class tst_CAVConverterCalls : public QObject
{
    Q_OBJECT

    struct Reports
    {
        // Guards list, which the callback fills while the test thread polls it.
        std::mutex lock;
        QList<QPair<unsigned, convertState>> list;
        // A copy of the reports so far; nothing is removed, so the size keeps growing over several
        // merge tasks.
        QList<QPair<unsigned, convertState>> take()
        {
            const std::lock_guard<std::mutex> locker(lock);
            return list;
        }
        // Looks only at the newest entry: anything other than progress or preparing is a final
        // state.
        bool ended()
        {
            const std::lock_guard<std::mutex> locker(lock);
            return !list.isEmpty() && list.last().second != convertProgress
                && list.last().second != convertPreparing;
        }
    };
    Reports m_reports;

    // user is the Reports object given at the start of the run; it must stay valid until the
    // converter has been destroyed.
    static void collect(unsigned int percent, void* user, convertState state)
    {
        auto* reports = static_cast<Reports*>(user);
        const std::lock_guard<std::mutex> locker(reports->lock);
        reports->list.append({ percent, state });
    }

    // A cut from 2 s to 5 s in microseconds. Start, end and length all differ, so a recorded
    // NcSetTimeRange_Converter(2000000, 3000000) shows that the library gets the start and the
    // length, not the end.
    static CAVEncodeParam param(bool lossless, const char* format)
    {
        CAVEncodeParam p;
        p.isLossless = lossless;
        p.setFormatName(format);
        p.cutStart = 2000000;
        p.cutEnd = 5000000;
        p.cutLength = 3000000;
        return p;
    }

    // The calls from the first open of the output on, keeping only those the retries are about.
    static QStringList openSequence()
    {
        // Calls outside this list are left out, so the expected sequences need not mention
        // settings that have nothing to do with the retries.
        static const QStringList kept = { "NcOpen_Converter", "NcSetTimeRange_Converter", "NcStart_Converter",
            "NcSetSubtlTrackMask_ConvertConfig", "NcSetSubtlIndex_ConvertConfig",
            "NcEnableClosedCaption_ConvertConfig", "NcSetSubtlFile_ConvertConfig", "NcOpen_Merger",
            "NcStart_Merger", "NcAddTask_Merger" };
        QStringList result;
        bool opened = false;
        for (const QString& call : NcRecorder::calls()) {
            const QString name = call.left(call.indexOf('('));
            // Once true it stays true. For a merge the sequence starts at the first
            // NcAddTask_Merger, so the open and start made by StartMerger are left out and an
            // NcOpen_Merger in the result is a re-open. Configuration calls before the first open
            // are dropped as well.
            opened = opened || name == "NcOpen_Converter" || name == "NcAddTask_Merger";
            if (opened && kept.contains(name))
                result << call;
        }
        return result;
    }

private slots:
    void init()
    {
        NcRecorder::reset();
        // Both kinds of run are still going by default; a test that wants the library to end one
        // overrides this.
        NcRecorder::setDefault("NcIsStopped_Converter", 0);
        NcRecorder::setDefault("NcIsStopped_Merger", 0);
        const std::lock_guard<std::mutex> locker(m_reports.lock);
        m_reports.list.clear();
    }

    // The first start is refused and the second accepted. In between, the subtitle tracks, closed
    // captions and subtitle file are switched off, then the output is opened and the range set
    // again.
    void copyRetriedWithoutSubtitleTracks()
    {
        NcRecorder::script("NcStart_Converter", { 0, 1 });
        CAVEncodeParam p = param(true, "mp4");
        IAVConverter* c = CreateAVConverter();
        QVERIFY(c->StartConvert("/in.mkv", "/out/a_1.mp4", &p, &m_reports, collect, false));
        QTRY_VERIFY_WITH_TIMEOUT(m_reports.ended(), TestWait::kMs);
        QCOMPARE(openSequence(),
            QStringList({ "NcOpen_Converter(/in.mkv, /out/a_1.mp4, mp4, ptr)",
                "NcSetTimeRange_Converter(2000000, 3000000)", "NcStart_Converter()",
                "NcSetSubtlTrackMask_ConvertConfig(0)", "NcEnableClosedCaption_ConvertConfig(0)",
                "NcSetSubtlFile_ConvertConfig(null)", "NcOpen_Converter(/in.mkv, /out/a_1.mp4, mp4, ptr)",
                "NcSetTimeRange_Converter(2000000, 3000000)", "NcStart_Converter()" }));
        DestroyAVConverter(c);
        // The refused first attempt leaves no trace in the reports: the caller sees a single
        // finish.
        QCOMPARE(m_reports.take(), (QList<QPair<unsigned, convertState>>({ { 100, convertFinished } })));
        // The retry works on the same converter handle, so there is one create and one release
        // however many opens there were.
        QCOMPARE(NcRecorder::count("NcCreateLossless_Converter"), 1);
        QCOMPARE(NcRecorder::count("NcRelease_Converter"), 1);
        // Configurations may be created more than once, but each one has to be released.
        QCOMPARE(NcRecorder::count("NcRelease_ConvertConfig"), NcRecorder::count("NcCreate_ConvertConfig"));
    }

    // openFormats lists the container format of each attempt when no start succeeds. Three
    // attempts keep the requested format; mp4 and 3g2 get a fourth one as mov, matroska does not.
    void copyRetries_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QStringList>("openFormats");
        QTest::newRow("matroska: no QuickTime attempt")
            << "matroska" << QStringList { "matroska", "matroska", "matroska" };
        QTest::newRow("mp4: last attempt as mov") << "mp4" << QStringList { "mp4", "mp4", "mp4", "mov" };
        QTest::newRow("3g2: last attempt as mov") << "3g2" << QStringList { "3g2", "3g2", "3g2", "mov" };
    }
    void copyRetries()
    {
        QFETCH(QString, format);
        QFETCH(QStringList, openFormats);
        // Refuses each start, so that the whole chain of retries is gone through before
        // StartConvert returns false.
        NcRecorder::setDefault("NcStart_Converter", 0);
        CAVEncodeParam p = param(true, format.toUtf8().constData());
        IAVConverter* c = CreateAVConverter();
        QVERIFY(!c->StartConvert("/in.mkv", "/out/a_1.x", &p, &m_reports, collect, false));
        QStringList formats;
        // The third argument of the recorded call is the format: "NcOpen_Converter(/in.mkv,
        // /out/a_1.x, mp4, ptr)" gives "mp4".
        for (const QString& call : NcRecorder::calls("NcOpen_Converter"))
            formats << call.section(", ", 2, 2);
        QCOMPARE(formats, openFormats);
        // The range does not carry over from one open to the next, so there must be one range call
        // for each attempt.
        QCOMPARE(NcRecorder::count("NcSetTimeRange_Converter"), openFormats.size());
        DestroyAVConverter(c);
        // A start that fails is told by the return value alone; the callback stays silent.
        QVERIFY(m_reports.take().isEmpty());
        QCOMPARE(NcRecorder::count("NcRelease_Converter"), 1);
    }

    // The retries exist for stream copies only. An encoding whose start is refused fails after a
    // single open.
    void encodingIsNotRetried()
    {
        NcRecorder::setDefault("NcStart_Converter", 0);
        CAVEncodeParam p = param(false, "mp4");
        IAVConverter* c = CreateAVConverter();
        QVERIFY(!c->StartConvert("/in.mkv", "/out/a_1.mp4", &p, &m_reports, collect, false));
        QCOMPARE(NcRecorder::count("NcOpen_Converter"), 1);
        DestroyAVConverter(c);
    }

    void refusedRangeIsAFailedStart()
    {
        NcRecorder::setDefault("NcSetTimeRange_Converter", 0);
        CAVEncodeParam p = param(false, "mp4");
        IAVConverter* c = CreateAVConverter();
        QVERIFY(!c->StartConvert("/in.mkv", "/out/a_1.mp4", &p, &m_reports, collect, false));
        // A refused range must stop the sequence before the start, or the output would cover the
        // wrong part of the source.
        QCOMPARE(NcRecorder::count("NcStart_Converter"), 0);
        DestroyAVConverter(c);
    }

    // Without a configuration the output would lose the user's settings: the start fails instead.
    void configurationThatCannotBeCreated()
    {
        // An answer of 0 stands for a null configuration handle.
        NcRecorder::setDefault("NcCreate_ConvertConfig", 0);
        CAVEncodeParam p = param(false, "mp4");
        IAVConverter* c = CreateAVConverter();
        QVERIFY(!c->StartConvert("/in.mkv", "/out/a_1.mp4", &p, &m_reports, collect, false));
        QVERIFY(!c->StartMerger("/out/m_1.mp4", &p));
        QCOMPARE(NcRecorder::count("NcOpen_Converter"), 0);
        QCOMPARE(NcRecorder::count("NcOpen_Merger"), 0);
        DestroyAVConverter(c);
        // The converter and merger handles were created before the configuration failed, so each
        // must still be released, and only once.
        QCOMPARE(NcRecorder::count("NcRelease_Converter"), 1);
        QCOMPARE(NcRecorder::count("NcRelease_Merger"), 1);
    }

    // Null paths, a task without a merger and a converter handle that cannot be created all give
    // false without reaching NcOpen_Converter.
    void nullArgumentsAndHandles()
    {
        CAVEncodeParam p = param(false, "mp4");
        IAVConverter* c = CreateAVConverter();
        QVERIFY(!c->StartConvert(nullptr, "/o.mp4", &p, &m_reports, collect, false));
        QVERIFY(!c->StartConvert("/i.mp4", nullptr, &p, &m_reports, collect, false));
        QVERIFY(!c->AddMergerTask("/i.mp4", &p, &m_reports, collect)); // no merger yet
        NcRecorder::setDefault("NcCreate_Converter", 0);
        QVERIFY(!c->StartConvert("/i.mp4", "/o.mp4", &p, &m_reports, collect, false));
        DestroyAVConverter(c);
        // Destroying a null pointer must be harmless.
        DestroyAVConverter(nullptr);
        QCOMPARE(NcRecorder::count("NcOpen_Converter"), 0);
    }

    void progressOnlyRisesAndStopsShortOf100()
    {
        NcRecorder::setDefault("NcGetDuration_Converter", 1000);
        // Against a duration of 1000 these positions give 0, 0, 50, 49, 99 and 100 percent. The
        // zeros are not news, 49 would be a step back, and 100 is kept for the finish, so only 50
        // and 99 are reported.
        NcRecorder::script("NcGetPosition_Converter", { 0, 0, 500, 499, 999, 1000 });
        // Holds completion back for seven polls, long enough for the six scripted positions to be
        // read.
        NcRecorder::script("NcIsCompleted_Converter", { 0, 0, 0, 0, 0, 0, 0 });
        CAVEncodeParam p = param(false, "mp4");
        IAVConverter* c = CreateAVConverter();
        QVERIFY(c->StartConvert("/in.mkv", "/out/a_1.mp4", &p, &m_reports, collect, false));
        QTRY_VERIFY_WITH_TIMEOUT(m_reports.ended(), TestWait::kMs);
        DestroyAVConverter(c);
        QCOMPARE(m_reports.take(),
            (QList<QPair<unsigned, convertState>>(
                { { 50, convertProgress }, { 99, convertProgress }, { 100, convertFinished } })));
    }

    // The position moves to 300 but no duration is set, so there is nothing to work out a
    // percentage from. The only report is the finish.
    void noLengthNoProgress()
    {
        NcRecorder::script("NcIsCompleted_Converter", { 0, 0, 0 });
        NcRecorder::setDefault("NcGetPosition_Converter", 300);
        CAVEncodeParam p = param(false, "mp4");
        IAVConverter* c = CreateAVConverter();
        QVERIFY(c->StartConvert("/in.mkv", "/out/a_1.mp4", &p, &m_reports, collect, false));
        QTRY_VERIFY_WITH_TIMEOUT(m_reports.ended(), TestWait::kMs);
        DestroyAVConverter(c);
        QCOMPARE(m_reports.take(), (QList<QPair<unsigned, convertState>>({ { 100, convertFinished } })));
    }

    // A run the library ends by itself is a failure, reported once, never waited on for ever.
    void runEndedByTheLibrary()
    {
        // The run never completes and the third poll finds it stopped, although nobody called
        // StopConvert. That difference turns the end into convertFailed at 0 percent instead of
        // convertStopped.
        NcRecorder::setDefault("NcIsCompleted_Converter", 0);
        NcRecorder::script("NcIsStopped_Converter", { 0, 0, 1 });
        CAVEncodeParam p = param(false, "mp4");
        IAVConverter* c = CreateAVConverter();
        QVERIFY(c->StartConvert("/in.mkv", "/out/a_1.mp4", &p, &m_reports, collect, false));
        QTRY_VERIFY_WITH_TIMEOUT(m_reports.ended(), TestWait::kMs);
        DestroyAVConverter(c);
        QCOMPARE(m_reports.take(), (QList<QPair<unsigned, convertState>>({ { 0, convertFailed } })));
        QCOMPARE(NcRecorder::count("NcRelease_Converter"), 1);
    }

    void userStop()
    {
        NcRecorder::setDefault("NcIsCompleted_Converter", 0);
        // The library counts as stopped only after NcStop_Converter has been called, so the worker
        // can end in no other way than through the user's stop.
        NcRecorder::onCall("NcStop_Converter", [] { NcRecorder::setDefault("NcIsStopped_Converter", 1); });
        CAVEncodeParam p = param(false, "mp4");
        p.editConfig.audioTag.title = "never written";
        IAVConverter* c = CreateAVConverter();
        QVERIFY(c->StartConvert("/in.mkv", "/out/a_1.mp4", &p, &m_reports, collect, false));
        // Gives the worker time to get into its polling loop before the stop.
        QTest::qWait(60);
        c->StopConvert();
        // The stop waited for the worker: its last report is already in.
        QCOMPARE(m_reports.take(), (QList<QPair<unsigned, convertState>>({ { 0, convertStopped } })));
        // A second stop has nothing left to do: the close and release counts below must still be
        // 1.
        c->StopConvert();
        DestroyAVConverter(c);
        QCOMPARE(NcRecorder::count("NcClose_Converter"), 1);
        QCOMPARE(NcRecorder::count("NcRelease_Converter"), 1);
    }

    // The run ends by itself just before the user's stop: the worker has released the handle, the
    // stop must neither use nor release it again.
    void stopAfterTheNaturalEnd()
    {
        CAVEncodeParam p = param(false, "mp4");
        IAVConverter* c = CreateAVConverter();
        QVERIFY(c->StartConvert("/in.mkv", "/out/a_1.mp4", &p, &m_reports, collect, false));
        // The final report is the signal that the worker has finished with the library. Closing
        // and releasing must therefore come before that report, otherwise the count taken next
        // could still grow.
        QTRY_VERIFY_WITH_TIMEOUT(m_reports.ended(), TestWait::kMs);
        // Neither the stop nor the destroy may add a single library call to this number.
        const int callsBefore = NcRecorder::calls().size();
        c->StopConvert();
        DestroyAVConverter(c);
        QCOMPARE(NcRecorder::calls().size(), callsBefore);
        QCOMPARE(NcRecorder::count("NcRelease_Converter"), 1);
    }

    void destroyWhileRunning()
    {
        NcRecorder::setDefault("NcIsCompleted_Converter", 0);
        NcRecorder::onCall("NcStop_Converter", [] { NcRecorder::setDefault("NcIsStopped_Converter", 1); });
        CAVEncodeParam p = param(false, "mp4");
        IAVConverter* c = CreateAVConverter();
        QVERIFY(c->StartConvert("/in.mkv", "/out/a_1.mp4", &p, &m_reports, collect, false));
        // Destroys without a stop. The destructor has to end the run itself and wait for the
        // worker, as the callback's target could vanish right afterwards.
        DestroyAVConverter(c);
        // Taken after the destroy has returned and compared again 50 ms later. The test does not
        // prescribe which reports the run sent.
        const auto reports = m_reports.take();
        QTest::qWait(50);
        // Nothing arrives after the object is gone.
        QCOMPARE(m_reports.take(), reports);
        QCOMPARE(NcRecorder::count("NcRelease_Converter"), 1);
    }

    void threeMergeTasks()
    {
        CAVEncodeParam p = param(false, "mp4");
        IAVConverter* c = CreateAVConverter();
        QVERIFY(c->StartMerger("/out/m_1.mp4", &p));
        for (int i = 0; i < 3; ++i) {
            QVERIFY(c->AddMergerTask("/in.mkv", &p, &m_reports, collect));
            // Each task must report its end before the next one is added. The default run sends no
            // progress, so the list grows by one entry for each task.
            QTRY_COMPARE_WITH_TIMEOUT(m_reports.take().size(), i + 1, TestWait::kMs);
        }
        // The three tasks share one merger: one open, three added tasks, then one close and one
        // release.
        c->StopMerger(false);
        DestroyAVConverter(c);
        QCOMPARE(m_reports.take(),
            (QList<QPair<unsigned, convertState>>(
                { { 100, convertFinished }, { 100, convertFinished }, { 100, convertFinished } })));
        QCOMPARE(NcRecorder::count("NcOpen_Merger"), 1);
        QCOMPARE(NcRecorder::count("NcAddTask_Merger"), 3);
        QCOMPARE(NcRecorder::count("NcClose_Merger"), 1);
        QCOMPARE(NcRecorder::count("NcRelease_Merger"), 1);
    }

    void mergeCopyRetriesBeforeAnythingMerged()
    {
        CAVEncodeParam p = param(true, "mp4");
        IAVConverter* c = CreateAVConverter();
        QVERIFY(c->StartMerger("/out/m_1.mp4", &p));
        // Set only after StartMerger, and from here on each attempt to add a task is refused.
        NcRecorder::setDefault("NcAddTask_Merger", 0);
        QVERIFY(!c->AddMergerTask("/in.mkv", &p, &m_reports, collect));
        QStringList sequence;
        for (const QString& call : openSequence()) {
            // Cuts the calls down to what matters here. For an open the second argument, the
            // format, is kept, so "mp4" and "mov" can be told apart; the other calls are reduced
            // to their names.
            if (call.startsWith("NcOpen_Merger") || call.startsWith("NcStart_Merger")
                || call.startsWith("NcAddTask"))
                sequence << (call.startsWith("NcOpen_Merger")
                        ? "NcOpen_Merger(" + call.section(", ", 1, 1) + ")"
                        : call.left(call.indexOf('(')));
        }
        // Four attempts to add the task with three re-opens between them. A re-opened merger must
        // be started again before it takes a task, and the last one is tried as mov.
        QCOMPARE(sequence,
            QStringList({ "NcAddTask_Merger", "NcOpen_Merger(mp4)", "NcStart_Merger", "NcAddTask_Merger",
                "NcOpen_Merger(mp4)", "NcStart_Merger", "NcAddTask_Merger", "NcOpen_Merger(mov)",
                "NcStart_Merger", "NcAddTask_Merger" }));
        DestroyAVConverter(c);
        QVERIFY(m_reports.take().isEmpty());
    }

    // Once a segment is in the merged file, a later segment's retries never re-open the output.
    void mergeRetriesAfterATaskCompletedKeepTheOutput()
    {
        CAVEncodeParam p = param(true, "mp4");
        IAVConverter* c = CreateAVConverter();
        QVERIFY(c->StartMerger("/out/m_1.mp4", &p));
        QVERIFY(c->AddMergerTask("/in.mkv", &p, &m_reports, collect));
        QTRY_VERIFY_WITH_TIMEOUT(m_reports.ended(), TestWait::kMs);
        // The second segment is refused twice and accepted the third time. Together with the first
        // segment that makes four add calls, while the open count stays at 1, because opening
        // again would throw away the segment already merged.
        NcRecorder::script("NcAddTask_Merger", { 0, 0, 1 });
        QVERIFY(c->AddMergerTask("/in2.mkv", &p, &m_reports, collect));
        QTRY_COMPARE_WITH_TIMEOUT(m_reports.take().size(), 2, TestWait::kMs);
        QCOMPARE(NcRecorder::count("NcOpen_Merger"), 1);
        QCOMPARE(NcRecorder::count("NcAddTask_Merger"), 4);

        // The same must hold when all attempts fail: the task is refused, the output is not opened
        // again.
        NcRecorder::setDefault("NcAddTask_Merger", 0);
        QVERIFY(!c->AddMergerTask("/in3.mkv", &p, &m_reports, collect));
        QCOMPARE(NcRecorder::count("NcOpen_Merger"), 1);
        DestroyAVConverter(c);
    }

    // The merger stops by itself on the second poll without completing the task. As with a
    // conversion this is reported once as a failure, and the StopMerger that follows adds no
    // report of its own.
    void mergeTaskEndedByTheLibrary()
    {
        NcRecorder::setDefault("NcIsCompleted_Merger", 0);
        NcRecorder::script("NcIsStopped_Merger", { 0, 1 });
        CAVEncodeParam p = param(false, "mp4");
        IAVConverter* c = CreateAVConverter();
        QVERIFY(c->StartMerger("/out/m_1.mp4", &p));
        QVERIFY(c->AddMergerTask("/in.mkv", &p, &m_reports, collect));
        QTRY_VERIFY_WITH_TIMEOUT(m_reports.ended(), TestWait::kMs);
        c->StopMerger(false);
        DestroyAVConverter(c);
        QCOMPARE(m_reports.take(), (QList<QPair<unsigned, convertState>>({ { 0, convertFailed } })));
        QCOMPARE(NcRecorder::count("NcRelease_Merger"), 1);
    }

    // The merged file is finished after the last task and before that task reports its end: a file
    // the library could not finish (a full disk) fails the task.
    void mergeLastTaskFinishesTheFile_data()
    {
        // closeAnswer is what NcClose_Merger returns; lastState is the state that the last task
        // must report as a consequence.
        QTest::addColumn<int>("closeAnswer");
        QTest::addColumn<int>("lastState");
        QTest::newRow("finished") << 1 << int(convertFinished);
        QTest::newRow("could not be finished") << 0 << int(convertFailed);
    }
    void mergeLastTaskFinishesTheFile()
    {
        QFETCH(int, closeAnswer);
        QFETCH(int, lastState);
        NcRecorder::setDefault("NcClose_Merger", closeAnswer);
        // Static so that the lambda can use it without a capture; a lambda with captures could not
        // be passed as a plain function pointer. It outlives a data row, hence the clear.
        static QList<int> closesAtReport;
        closesAtReport.clear();
        const auto note = [](unsigned int percent, void* user, convertState state) {
            // Noted before collect adds the report. The test waits for the report to show up, so
            // by then the entry here has been written as well.
            closesAtReport << NcRecorder::count("NcClose_Merger");
            collect(percent, user, state);
        };
        CAVEncodeParam p = param(false, "mp4");
        IAVConverter* c = CreateAVConverter();
        QVERIFY(c->StartMerger("/out/m_1.mp4", &p));
        QVERIFY(c->AddMergerTask("/in.mkv", &p, &m_reports, note));
        QTRY_COMPARE_WITH_TIMEOUT(m_reports.take().size(), 1, TestWait::kMs);
        // Has to be called before the last task is added, so that the worker knows to close the
        // file when that task is done.
        c->MarkLastMergerTask();
        QVERIFY(c->AddMergerTask("/in2.mkv", &p, &m_reports, note));
        QTRY_COMPARE_WITH_TIMEOUT(m_reports.take().size(), 2, TestWait::kMs);
        QCOMPARE(m_reports.take().last().second, convertState(lastState));
        // No close when the first task reported, exactly one when the last did. The state of the
        // last task can therefore include the result of the close.
        QCOMPARE(closesAtReport, QList<int>({ 0, 1 }));
        c->StopMerger(false);
        DestroyAVConverter(c);
        // The file was closed by the last task, so StopMerger may release the merger but must not
        // close it again.
        QCOMPARE(NcRecorder::count("NcClose_Merger"), 1);
        QCOMPARE(NcRecorder::count("NcRelease_Merger"), 1);
    }

    // A conversion that completed but whose output the library could not finish is a failure.
    void conversionWhoseCloseFails()
    {
        // The run itself completes and only the close answers 0. The caller then gets a single
        // failure at 0 percent, with no finish before it, and the close is not tried again.
        NcRecorder::setDefault("NcClose_Converter", 0);
        CAVEncodeParam p = param(false, "mp4");
        IAVConverter* c = CreateAVConverter();
        QVERIFY(c->StartConvert("/in.mkv", "/out/a_1.mp4", &p, &m_reports, collect, false));
        QTRY_VERIFY_WITH_TIMEOUT(m_reports.ended(), TestWait::kMs);
        DestroyAVConverter(c);
        QCOMPARE(m_reports.take(), (QList<QPair<unsigned, convertState>>({ { 0, convertFailed } })));
        QCOMPARE(NcRecorder::count("NcClose_Converter"), 1);
    }

    void mergeStop()
    {
        NcRecorder::setDefault("NcIsCompleted_Merger", 0);
        // Without a duration there is no progress, which leaves the stop as the only report.
        NcRecorder::setDefault("NcGetDuration_Merger", 0);
        // As with the converter, only the call to NcStop_Merger makes the library report a stopped
        // run.
        NcRecorder::onCall("NcStop_Merger", [] { NcRecorder::setDefault("NcIsStopped_Merger", 1); });
        CAVEncodeParam p = param(false, "mp4");
        IAVConverter* c = CreateAVConverter();
        QVERIFY(c->StartMerger("/out/m_1.mp4", &p));
        QVERIFY(c->AddMergerTask("/in.mkv", &p, &m_reports, collect));
        QTest::qWait(60);
        c->StopMerger(true);
        QCOMPARE(m_reports.take(), (QList<QPair<unsigned, convertState>>({ { 0, convertStopped } })));
        DestroyAVConverter(c);
        // StopMerger and the destroy that follows must release the merger only once between them.
        QCOMPARE(NcRecorder::count("NcRelease_Merger"), 1);
    }
};

QTEST_GUILESS_MAIN(tst_CAVConverterCalls)
#include "tst_CAVConverterCalls.moc"

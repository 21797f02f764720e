/*
 * Drives the conversion classes directly, below the C interface, to check which error text
 * survives a failure. A task goes through openSource, an optional setRange, attach to a prepared
 * NcOutputFile, run, and finally finish on the output. The first test breaks that chain at the
 * source or at attach and looks for the cause in the task's message; the second walks it to the
 * end and expects no error. The last checks that NcConverter and NcMerger pass the task's reason
 * on through firstError.
 */
#include "NcConvertTask.h"
#include "NcConverter.h"
#include "NcMerger.h"
#include "NcOutputFile.h"

#include "TestEnv.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest/QTest>

// The task keeps the reason of its first failure, with FFmpeg's own text, for the handle that runs it.
class tst_NcConvertTask : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void firstErrorNamesTheCause_data()
    {
        QTest::addColumn<QString>("source"); // a fixture, or a file the test writes
        QTest::addColumn<bool>("lossless");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << "missing.mp4" << true << "mp4"
                                 << ""
                                 << "cannot open the source";
        QTest::newRow("not media") << "garbage.mp4" << true << "mp4"
                                   << ""
                                   << "Invalid data found when processing input";
        QTest::newRow("codec the container refuses") << "h264_aac.mp4" << true << "webm"
                                                     << ""
                                                     << "does not take h264";
        QTest::newRow("unknown encoder option") << "h264_aac.mp4" << false << "mp4"
                                                << "g=5:nosuchoption=1"
                                                << "nosuchoption";
        QTest::newRow("malformed options") << "h264_aac.mp4" << false << "mp4"
                                           << "g"
                                           << "Invalid argument";
    }

    // A source that cannot be opened never gets to attach, so attached keeps its initial false.
    // The rows with a readable source must open and then be refused by attach.
    void firstErrorNamesTheCause()
    {
        QFETCH(QString, source);
        QFETCH(bool, lossless);
        QFETCH(QString, format);
        QFETCH(QString, options);
        QFETCH(QString, reason);
        // The missing file is deliberately never created, so its path just points into the empty
        // place in the temporary folder. Names other than these two come from the fixtures.
        QString path = m_dir.filePath(source);
        if (source == QLatin1String("garbage.mp4")) {
            // Closed when this block ends, which flushes the bytes before the task opens the path.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(4096, 'x'));
        } else if (source != QLatin1String("missing.mp4")) {
            path = TestEnv::fixture(source);
        }
        NcConvertConfig config;
        config.optionString = options.toStdString();
        NcConvertTask task(config, lossless);
        NcOutputFile out;
        const bool opened = task.openSource(path.toStdString(), false, nullptr);
        bool attached = false;
        if (opened) {
            QVERIFY(out.prepare(m_dir.filePath("out").toStdString(), format.toStdString()));
            attached = task.attach(out);
            // The output was prepared but will not be finished. The task's error is read only
            // after this, so it has to outlast the output.
            out.discard();
        }
        QVERIFY(!attached);
        QVERIFY(task.error().failed());
        // Only a fragment is matched, since the message also holds words that vary with the path
        // or the library.
        const QString message = QString::fromStdString(task.error().message());
        QVERIFY2(message.contains(reason), qPrintable(message));
    }

    void aTaskThatWorksKeepsNoError()
    {
        NcConvertConfig config;
        config.optionString = "g=5";
        NcConvertTask task(config, false);
        NcOutputFile out;
        QVERIFY(task.openSource(TestEnv::fixture("h264_aac.mp4").toStdString(), false, nullptr));
        // Half a second in microseconds, set once the source is open and before the task is
        // attached to the output.
        QVERIFY(task.setRange(0, 500000));
        QVERIFY(out.prepare(m_dir.filePath("fine.mp4").toStdString(), "mp4"));
        QVERIFY(task.attach(out));
        // The run takes both by reference: a stop flag that stays false here, so nothing
        // interrupts it, and a position it can report through.
        std::atomic<bool> stop { false };
        std::atomic<uint64_t> position { 0 };
        QVERIFY(task.run(out, stop, position));
        // Finishing comes after the run, and the error is checked last, so that neither step may
        // leave a reason behind.
        QVERIFY(out.finish());
        QVERIFY(!task.error().failed());
    }

    // The handles keep the task's reason under their own words, so a stopped run can say why.
    void handlesKeepTheTaskReason()
    {
        const QString garbage = m_dir.filePath("garbage-handle.mp4");
        QFile f(garbage);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
        // The file object lives to the end of the slot, so it must be closed by hand; otherwise
        // the bytes could still sit in its buffer when the converter reads the path.
        f.close();
        const std::string out = m_dir.filePath("handle-out.mp4").toStdString();

        NcConverter converter(true);
        // The converter is given its source at open, so that is where garbage is refused. The
        // message must hold both the handle's own words and FFmpeg's text.
        QVERIFY(!converter.open(garbage.toStdString(), out, "mp4", nullptr, false));
        QString message = QString::fromStdString(converter.firstError());
        QVERIFY2(message.contains("cannot read the source") && message.contains("Invalid data"), qPrintable(message));

        // A merger learns its sources one by one: open and start succeed without any, and the
        // failure appears only at addTask.
        NcMerger merger(true);
        QVERIFY(merger.open(out, "mp4", nullptr));
        QVERIFY(merger.start());
        QVERIFY(!merger.addTask(garbage.toStdString(), 0, 0, nullptr, false));
        message = QString::fromStdString(merger.firstError());
        QVERIFY2(message.contains("cannot read the source") && message.contains("Invalid data"), qPrintable(message));
    }

private:
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(tst_NcConvertTask)
#include "tst_NcConvertTask.moc"

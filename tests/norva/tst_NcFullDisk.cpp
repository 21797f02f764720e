#include "NorvaCodec.h"

#include "ConvertProbe.h"
#include "FullDisk.h"
#include "TestEnv.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest/QTest>

// A disk that fills up while the output's trailer is written (the media data fits, the MP4's index,
// written last, does not), or already while the media data is written. The run or the merge must read
// as failed, its close must answer 0 and no file may be left, neither under the output's name nor
// half-written beside it.
class tst_NcFullDisk : public QObject
{
    Q_OBJECT

    static constexpr quint64 kSecond = 1000000;
    QTemporaryDir m_dir;

    static void* newConfig(bool lossless)
    {
        void* config = NcCreate_ConvertConfig();
        if (!lossless) {
            NcSetEncodeFlagA_ConvertConfig(config, 1);
            NcSetEncodeFlagB_ConvertConfig(config, 1);
            NcSetVideoCodec_ConvertConfig(config, 28);
            NcSetAudioCodec_ConvertConfig(config, 86018);
            NcSetAudioChannels_ConvertConfig(config, 2);
            NcSetAudioSampleRate_ConvertConfig(config, 44100);
        }
        return config;
    }

    struct Result
    {
        ConvertProbe::Run run;
        int completedAfterClose = -1;
        int stoppedAfterClose = -1;
        int closed = -1;
    };

    // One conversion of the first two seconds of the counter fixture.
    static Result convert(const QString& out, bool lossless)
    {
        Result r;
        void* config = newConfig(lossless);
        void* conv = lossless ? NcCreateLossless_Converter(-1) : NcCreate_Converter(-1);
        if (NcOpen_Converter(conv, TestEnv::fixture("counter.mp4").toUtf8().constData(),
                out.toUtf8().constData(), "mp4", config)
                == 1
            && NcSetTimeRange_Converter(conv, 0, 2 * kSecond) == 1 && NcStart_Converter(conv) == 1)
            r.run = ConvertProbe::wait(conv, false);
        NcRelease_ConvertConfig(config);
        r.closed = NcClose_Converter(conv);
        r.completedAfterClose = NcIsCompleted_Converter(conv);
        r.stoppedAfterClose = NcIsStopped_Converter(conv);
        NcRelease_Converter(conv);
        return r;
    }

    // Two one-second ranges of the counter fixture merged or, lengthy, the whole fixture three times
    // (the muxer holds up to ten seconds before writing); the run is the last task's handed in.
    static Result merge(const QString& out, bool lossless, bool lengthy)
    {
        Result r;
        void* config = newConfig(lossless);
        void* merger = lossless ? NcCreateLossless_Merger(-1) : NcCreate_Merger(-1);
        bool ok = NcOpen_Merger(merger, out.toUtf8().constData(), "mp4", config) == 1
            && NcStart_Merger(merger) == 1;
        const quint64 length = lengthy ? 0 : kSecond;
        const QList<quint64> starts
            = lengthy ? QList<quint64>({ 0, 0, 0 }) : QList<quint64>({ 0, 3 * kSecond });
        for (quint64 start : starts) {
            ok = ok
                && NcAddTask_Merger(
                       merger, TestEnv::fixture("counter.mp4").toUtf8().constData(), start, length, config)
                    == 1;
            if (ok)
                r.run = ConvertProbe::wait(merger, true);
            ok = ok && r.run.completed;
        }
        NcRelease_ConvertConfig(config);
        NcStop_Merger(merger);
        r.closed = NcClose_Merger(merger);
        r.completedAfterClose = NcIsCompleted_Merger(merger);
        r.stoppedAfterClose = NcIsStopped_Merger(merger);
        NcRelease_Merger(merger);
        return r;
    }

    static Result run(bool merger, const QString& out, bool lossless, bool lengthy)
    {
        return merger ? merge(out, lossless, lengthy) : convert(out, lossless);
    }

    QStringList files() const
    {
        return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

private slots:
    void initTestCase()
    {
        NcSetGlobalFlags_Global(1, 1);
        QVERIFY(m_dir.isValid());
    }

    void diskFillsUp_data()
    {
        QTest::addColumn<bool>("merger");
        QTest::addColumn<bool>("lossless");
        // Full before the trailer: the media data fills the disk (beyond the muxer's write buffer).
        QTest::addColumn<bool>("duringMedia");
        QTest::newRow("conversion, copy") << false << true << false;
        QTest::newRow("conversion, encode") << false << false << false;
        QTest::newRow("merge, copy") << true << true << false;
        QTest::newRow("merge, encode") << true << false << false;
        QTest::newRow("merge, copy, media") << true << true << true;
    }

    void diskFillsUp()
    {
        QFETCH(bool, merger);
        QFETCH(bool, lossless);
        QFETCH(bool, duringMedia);
        const QString name = QString(QTest::currentDataTag()).replace(", ", "_");

        // The same work with room enough shows where the media data ends and the file does.
        const QString reference = m_dir.filePath(name + "_reference.mp4");
        const Result free = run(merger, reference, lossless, duringMedia);
        QVERIFY(free.run.completed);
        QCOMPARE(free.closed, 1);
        const qint64 size = QFileInfo(reference).size();
        const qint64 mediaEnd = FullDisk::mp4MediaEnd(reference);
        QVERIFY2(mediaEnd > 0 && mediaEnd + 64 < size,
            qPrintable(QString("media ends at %1 of %2 bytes").arg(mediaEnd).arg(size)));
        QVERIFY(QFile::remove(reference));

        const QString out = m_dir.filePath(name + ".mp4");
        Result full;
        {
            FullDisk disk(duringMedia ? mediaEnd / 4 : mediaEnd + (size - mediaEnd) / 2);
            QVERIFY(disk.active());
            full = run(merger, out, lossless, duringMedia);
        }
        QVERIFY(!full.run.hung);
        if (merger && !duringMedia)
            QVERIFY(full.run.completed); // every task's media was written; the file was not finished
        else
            QVERIFY(!full.run.completed && full.run.stopped);
        QCOMPARE(full.closed, 0);
        QCOMPARE(full.completedAfterClose, 0);
        QCOMPARE(full.stoppedAfterClose, 1);
        QCOMPARE(files(), QStringList());
    }
};

QTEST_GUILESS_MAIN(tst_NcFullDisk)
#include "tst_NcFullDisk.moc"

// The walk over a cut AVI's chunks has a bound: past its budget of reads, or once told to stop, it gives up
// and the header's length stands.
#include "NcContainerEnd.h"
#include "NcFileBytes.h"
#include "TestEnv.h"

#include <QtTest/QTest>

#include <atomic>

extern "C" {
#include <libavformat/avformat.h>
}

namespace {

std::atomic<bool> s_stop { false };

int stopProc(void*)
{
    return s_stop.load() ? 1 : 0;
}

} // namespace

class tst_NcContainerEnd : public QObject
{
    Q_OBJECT

private slots:
    void aviWalkEndsAtItsBound_data()
    {
        QTest::addColumn<int>("reads");
        QTest::addColumn<bool>("stop");
        QTest::addColumn<bool>("measured");
        QTest::newRow("within the budget") << int(NcContainerEnd::kAviWalkReads) << false << true;
        QTest::newRow("past a budget of 8 reads") << 8 << false << false;
        QTest::newRow("told to stop") << int(NcContainerEnd::kAviWalkReads) << true << false;
    }

    void aviWalkEndsAtItsBound()
    {
        QFETCH(int, reads);
        QFETCH(bool, stop);
        QFETCH(bool, measured);
        const QByteArray path = TestEnv::fixture("cut_avi.avi").toUtf8();
        AVFormatContext* ctx = nullptr;
        QCOMPARE(avformat_open_input(&ctx, path.constData(), nullptr, nullptr), 0);
        ctx->interrupt_callback.callback = &stopProc;
        s_stop = stop;
        const NcFileBytes file(path.toStdString());
        const NcContainerEnd::End end = NcContainerEnd::avi(ctx, file, reads);
        s_stop = false;
        avformat_close_input(&ctx);
        QCOMPARE(end.mediaBytes, int64_t(-1));
        if (measured)
            QVERIFY2(end.length > 8000000 && end.length < 14000000, qPrintable(QString::number(end.length)));
        else
            QCOMPARE(end.length, int64_t(-1));
    }
};

QTEST_GUILESS_MAIN(tst_NcContainerEnd)
#include "tst_NcContainerEnd.moc"

#include "EndlessSource.h"

#include "NorvaCodec.h"
#include "TestEnv.h"
#include "TestWait.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <atomic>
#include <thread>

// The source keeps the library's open reading past the bound any other file gets, until the test lets it
// go, and the bound is back once the last source has gone: the tests that press Stop during its open
// find it still reading.
class tst_EndlessSource : public QObject
{
    Q_OBJECT

private slots:
    void readsPastTheBoundUntilLetGo();
    void theBoundIsBackOnceItGoes();
};

namespace {
// The library's bound of one read (NcSetReadBound_Global's default).
constexpr qint64 kBound = qint64(128) << 20;

// NcOpen_Info of path on a thread of its own. A source it reads is let go before the thread is joined, so
// a check that fails before the test lets it go ends the test instead of reading the source to its end.
struct InfoOpen
{
    explicit InfoOpen(const QString& path, EndlessSource* endless = nullptr)
        : name(path.toUtf8())
        , source(endless)
        , thread([this] {
            void* info = NcCreate_Info(-1);
            opened = info && NcOpen_Info(info, name.constData()) != 0;
            NcRelease_Info(info);
            ended = true;
        })
    {
    }
    ~InfoOpen()
    {
        if (source)
            source->release();
        thread.join();
    }

    const QByteArray name;
    EndlessSource* const source;
    std::atomic<bool> opened { false };
    std::atomic<bool> ended { false };
    std::thread thread;
};
} // namespace

void tst_EndlessSource::readsPastTheBoundUntilLetGo()
{
    QTemporaryDir dir;
    EndlessSource source(dir.path(), QStringLiteral("endless.mpg"), EndlessSource::dvdHead());
    QVERIFY(source.isValid());
    InfoOpen open(source.path(), &source);
    // Twice the bound read and still reading: the bound no longer ends it.
    QTRY_VERIFY_WITH_TIMEOUT(open.ended || source.readPosition() > 2 * kBound, TestWait::kMs);
    QVERIFY2(!open.ended, "the open ended by itself");
    QVERIFY(source.release());
    QTRY_VERIFY_WITH_TIMEOUT(open.ended, TestWait::kMs);
    QVERIFY(open.opened);
}

void tst_EndlessSource::theBoundIsBackOnceItGoes()
{
    QTemporaryDir dir;
    {
        EndlessSource first(dir.path(), QStringLiteral("first.mpg"), EndlessSource::dvdHead());
        EndlessSource second(dir.path(), QStringLiteral("second.mpg"), EndlessSource::dvdHead());
        QVERIFY(first.isValid() && second.isValid());
    }
    // The same head before a hole of a gibibyte and a byte, with no source alive: refused at the bound.
    const QString path = dir.filePath(QStringLiteral("zeros.mpg"));
    QFile file(path);
    const QByteArray head = EndlessSource::dvdHead();
    const qint64 size = qint64(1) << 30;
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(head) == head.size() && file.resize(size)
        && file.seek(size - 1) && file.write("\x01", 1) == 1);
    file.close();
    InfoOpen open(path);
    QTRY_VERIFY_WITH_TIMEOUT(open.ended, TestWait::kMs);
    QVERIFY(!open.opened);
}

QTEST_GUILESS_MAIN(tst_EndlessSource)
#include "tst_EndlessSource.moc"

// The film strip's worker on its own, on the fixtures: where its pictures are taken, their size, the
// generations that tell sources apart, stop requests, and a strip held while sources come one after
// another.

#include "Semaphore.h"
#include "TestEnv.h"
#include "TestWait.h"
#include "ThumbnailStrip.h"

#include <QDeadlineTimer>
#include <QImage>
#include <QThread>
#include <QtTest/QTest>

#include <atomic>
#include <cmath>
#include <mutex>

namespace {

const uint64_t kSecond = 1000000;

// Pictures as the strip's worker sends them, kept on the sending thread.
class Pictures : public QObject
{
public:
    explicit Pictures(ThumbnailStrip& strip)
    {
        connect(
            &strip, &ThumbnailStrip::picture, this,
            [this](const QImage& image, int generation) {
                const std::lock_guard<std::mutex> lock(m_lock);
                m_images << image;
                m_generations << generation;
            },
            Qt::DirectConnection);
    }
    int count(int generation) const
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        return m_generations.count(generation);
    }
    QList<QImage> of(int generation) const
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        QList<QImage> images;
        for (int i = 0; i < m_generations.size(); ++i)
            if (m_generations.at(i) == generation)
                images << m_images.at(i);
        return images;
    }
    int total() const
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        return m_generations.size();
    }

private:
    mutable std::mutex m_lock;
    QList<QImage> m_images;
    QList<int> m_generations;
};

double meanBrightness(const QImage& image)
{
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    double sum = 0;
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* line = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x)
            sum += line[x];
    }
    return sum / (grey.width() * grey.height());
}

// Duration by ffprobe, in microseconds.
uint64_t probedDuration(const QString& path)
{
    const QByteArray out = TestEnv::run(
        "ffprobe", { "-v", "error", "-show_entries", "format=duration", "-of", "default=nw=1:nk=1", path });
    return uint64_t(out.trimmed().toDouble() * 1e6);
}

} // namespace

class tst_ThumbnailStrip : public QObject
{
    Q_OBJECT

private slots:
    void slotTimes_data()
    {
        QTest::addColumn<quint64>("duration");
        QTest::addColumn<int>("slot");
        QTest::addColumn<quint64>("time");
        QTest::newRow("first is the start") << quint64(10 * kSecond) << 0 << quint64(0);
        QTest::newRow("evenly spread") << quint64(10 * kSecond) << 3 << quint64(3 * kSecond);
        QTest::newRow("last short of the end") << quint64(10 * kSecond) << 9 << quint64(9 * kSecond);
        QTest::newRow("rounded down") << quint64(999) << 9 << quint64(899);
        QTest::newRow("no duration") << quint64(0) << 5 << quint64(0);
        // Long sources do not overflow the product.
        QTest::newRow("a year") << quint64(365ull * 24 * 3600 * kSecond) << 9
                                << quint64(365ull * 24 * 3600 * kSecond / 10 * 9);
    }

    void slotTimes()
    {
        QFETCH(quint64, duration);
        QFETCH(int, slot);
        QFETCH(quint64, time);
        QCOMPARE(quint64(ThumbnailStrip::slotTime(duration, slot)), time);
    }

    // Ten pictures spread evenly over the source, each fitted to the slot: every picture of the fixture
    // carries its frame number as its brightness, so picture i shows the frame at duration x i / 10.
    void tenPicturesSpreadOverTheSource()
    {
        const QString path = TestEnv::fixture("player_counter_video.mp4");
        const uint64_t duration = probedDuration(path);
        QVERIFY(duration > kSecond);
        ThumbnailStrip strip;
        Pictures pictures(strip);
        const QSize slot(64, 48);
        strip.show(path, duration, slot);
        const int generation = int(strip.generation());
        QTRY_COMPARE_WITH_TIMEOUT(pictures.count(generation), ThumbnailStrip::kSlots, TestWait::kMs);
        strip.stop();
        QCOMPARE(strip.workerCount(), 0);
        QCOMPARE(pictures.total(), ThumbnailStrip::kSlots);
        const QList<QImage> images = pictures.of(generation);
        for (int i = 0; i < images.size(); ++i) {
            QCOMPARE(images.at(i).size(), slot);
            const double frame = std::floor(double(ThumbnailStrip::slotTime(duration, i)) * 25 / 1e6);
            // Stored as limited-range luma, shown full range.
            const double expected = std::max(0.0, (3 * frame - 16) * 255 / 219);
            const double mean = meanBrightness(images.at(i));
            QVERIFY2(qAbs(mean - expected) <= 5,
                qPrintable(QString("picture %1: brightness %2, frame %3").arg(i).arg(mean).arg(frame)));
        }
    }

    // Sources without pictures: the generation moves on and nothing is sent.
    void nothingWithoutPictures_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("audio only") << TestEnv::fixture("audio.flac");
        QTest::newRow("broken") << TestEnv::fixture("random_bytes.mp4");
        QTest::newRow("missing") << TestEnv::fixturesDir() + "/missing.mp4";
        QTest::newRow("no source") << QString();
    }

    void nothingWithoutPictures()
    {
        QFETCH(QString, path);
        ThumbnailStrip strip;
        Pictures pictures(strip);
        const quint32 before = strip.generation();
        strip.show(path, 10 * kSecond, QSize(64, 48));
        QCOMPARE(strip.generation(), before + 1);
        QCOMPARE(strip.path(), path);
        QCOMPARE(strip.workerCount(), path.isEmpty() ? 0 : 1);
        strip.stop();
        QCOMPARE(strip.workerCount(), 0);
        QCOMPARE(pictures.total(), 0);
    }

    // A second source asked for while the first one's worker is held on a picture: the call does not
    // wait, the first worker is asked to end, and only the second source's ten pictures follow.
    void nextSourceDoesNotWait()
    {
        const QString path = TestEnv::fixture("h264_aac.mp4");
        ThumbnailStrip strip;
        Semaphore held;
        Semaphore release;
        std::atomic<int> first { 0 };
        connect(
            &strip, &ThumbnailStrip::picture, this,
            [&](const QImage&, int generation) {
                if (generation != 1 || first.fetch_add(1) != 0)
                    return;
                held.release();
                release.tryAcquire(1, TestWait::kMs);
            },
            Qt::DirectConnection);
        Pictures pictures(strip);
        strip.show(path, 10 * kSecond, QSize(64, 48));
        QCOMPARE(strip.generation(), 1u);
        QVERIFY(held.tryAcquire(1, TestWait::kMs));
        strip.show(path, 10 * kSecond, QSize(32, 24));
        QCOMPARE(strip.generation(), 2u);
        QVERIFY(!strip.stopRequested());
        QVERIFY(strip.isCurrent(2));
        QVERIFY(!strip.isCurrent(1));
        QCOMPARE(strip.workerCount(), 2);
        release.release();
        QTRY_COMPARE_WITH_TIMEOUT(pictures.count(2), ThumbnailStrip::kSlots, TestWait::kMs);
        strip.stop();
        // The first worker ended after the picture it was held on.
        QCOMPARE(pictures.count(1), 1);
        for (const QImage& image : pictures.of(2))
            QCOMPARE(image.size(), QSize(32, 24));
    }

    // Held, the strip starts no worker for the sources asked for, only their generations; let go, it
    // decodes the last of them at the slot it was asked with. A stop while held leaves nothing to start.
    void heldStartsOnlyTheLastSource()
    {
        const QString path = TestEnv::fixture("h264_aac.mp4");
        ThumbnailStrip strip;
        Pictures pictures(strip);
        strip.hold(true);
        strip.show(path, 10 * kSecond, QSize(64, 48));
        strip.show(path, 10 * kSecond, QSize(32, 24));
        QCOMPARE(strip.generation(), 2u);
        QCOMPARE(strip.workerCount(), 0);
        QVERIFY(!strip.stopRequested());
        strip.hold(false);
        QCOMPARE(strip.workerCount(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(pictures.count(2), ThumbnailStrip::kSlots, TestWait::kMs);
        strip.stop();
        QCOMPARE(pictures.total(), ThumbnailStrip::kSlots);
        for (const QImage& image : pictures.of(2))
            QCOMPARE(image.size(), QSize(32, 24));

        strip.hold(true);
        strip.show(path, 10 * kSecond, QSize(32, 24));
        strip.stop();
        strip.hold(false);
        QCOMPARE(strip.workerCount(), 0);
        QCOMPARE(pictures.total(), ThumbnailStrip::kSlots);
    }

    // A stop request ends the worker after the picture it is on.
    void stopEndsAfterThePictureInHand()
    {
        ThumbnailStrip strip;
        Pictures pictures(strip);
        Semaphore firstPicture;
        std::atomic<int> emitted { 0 };
        ThumbnailStrip* watched = &strip;
        connect(
            &strip, &ThumbnailStrip::picture, this,
            [&, watched](const QImage&, int) {
                if (++emitted != 1)
                    return;
                firstPicture.release();
                // Hold the worker on its first picture until the stop request is up.
                QDeadlineTimer deadline(TestWait::kMs);
                while (!watched->stopRequested() && !deadline.hasExpired())
                    QThread::msleep(1);
            },
            Qt::DirectConnection);
        strip.show(TestEnv::fixture("h264_aac.mp4"), 10 * kSecond, QSize(64, 48));
        QVERIFY(firstPicture.tryAcquire(1, TestWait::kMs));
        strip.stop();
        QVERIFY(strip.stopRequested());
        QCOMPARE(strip.workerCount(), 0);
        QCOMPARE(int(emitted), 1);
        QCOMPARE(pictures.total(), 1);
    }

    // The strip goes while its worker decodes: the worker is joined first.
    void destroyedMidStrip()
    {
        std::atomic<int> emitted { 0 };
        {
            ThumbnailStrip strip;
            connect(
                &strip, &ThumbnailStrip::picture, this, [&](const QImage&, int) { ++emitted; },
                Qt::DirectConnection);
            strip.show(TestEnv::fixture("h264_aac.mp4"), 10 * kSecond, QSize(64, 48));
            QTRY_VERIFY_WITH_TIMEOUT(emitted > 0, TestWait::kMs);
        }
        const int atEnd = emitted;
        QTest::qWait(100);
        QCOMPARE(int(emitted), atEnd);
        QVERIFY(atEnd <= ThumbnailStrip::kSlots);
    }
};

QTEST_MAIN(tst_ThumbnailStrip)
#include "tst_ThumbnailStrip.moc"

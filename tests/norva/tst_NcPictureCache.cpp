#include "NcPictureCache.h"
#include "TestEnv.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <utime.h>

// Overlay pictures decoded once per version of their file: a rebuild takes the kept copy, an edited file
// is read again, and what the probe refuses is refused here too.

namespace {

bool writePng(const QString& path, int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image.save(path, "PNG");
}

// The colour of the first pixel of an RGBA or RGB picture.
QColor firstPixel(const AVFrame* f)
{
    const uint8_t* p = f->data[0];
    return QColor(p[0], p[1], p[2]);
}

// Moves the file's modification time, so a rewrite within one clock tick still counts as a new version.
void touch(const QString& path, int seconds)
{
    struct stat st = {};
    QVERIFY(stat(path.toLocal8Bit().constData(), &st) == 0);
    utimbuf times { st.st_atime, st.st_mtime + seconds };
    QVERIFY(utime(path.toLocal8Bit().constData(), &times) == 0);
}

} // namespace

class tst_NcPictureCache : public QObject
{
    Q_OBJECT

private slots:
    void init() { NcPictureCache::clear(); }

    void keptUntilTheFileChanges()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("logo.png");
        QVERIFY(writePng(path, 64, 32, Qt::red));
        NcInputProbe::Picture pic;
        nc::FramePtr first, again;
        QVERIFY(NcPictureCache::picture(path.toStdString(), pic, first, nullptr));
        QCOMPARE(pic.width, 64);
        QCOMPARE(pic.height, 32);
        QCOMPARE(pic.frames, 1);
        QCOMPARE(firstPixel(first.get()), QColor(Qt::red));
        // The same version: the kept picture, not a new decode.
        QVERIFY(NcPictureCache::picture(path.toStdString(), pic, again, nullptr));
        QCOMPARE(again->data[0], first->data[0]);

        // A new picture of another size, and one of the same size, under the same name.
        QVERIFY(writePng(path, 48, 48, Qt::blue));
        touch(path, 5);
        QVERIFY(NcPictureCache::picture(path.toStdString(), pic, again, nullptr));
        QCOMPARE(pic.width, 48);
        QCOMPARE(firstPixel(again.get()), QColor(Qt::blue));
        QVERIFY(writePng(path, 48, 48, Qt::green));
        touch(path, 10);
        QVERIFY(NcPictureCache::picture(path.toStdString(), pic, again, nullptr));
        QCOMPARE(firstPixel(again.get()), QColor(Qt::green));
        // The first reference handed out is still whole.
        QCOMPARE(firstPixel(first.get()), QColor(Qt::red));
    }

    void refusedAsTheProbeRefuses_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("missing") << QString("no_such_picture.png");
        QTest::newRow("not a picture") << QString("random_bytes.mp4");
        QTest::newRow("empty name") << QString();
    }

    void refusedAsTheProbeRefuses()
    {
        QFETCH(QString, file);
        const std::string path = file.isEmpty() ? std::string() : TestEnv::fixturesDir().toStdString() + "/" + file.toStdString();
        NcInputProbe::Picture pic;
        nc::FramePtr first;
        QVERIFY(!NcPictureCache::picture(path, pic, first, nullptr));
        QVERIFY(!first);
    }

    // A removed file is not served from memory.
    void removedFileIsRefused()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("gone.png");
        QVERIFY(writePng(path, 16, 16, Qt::red));
        NcInputProbe::Picture pic;
        nc::FramePtr first;
        QVERIFY(NcPictureCache::picture(path.toStdString(), pic, first, nullptr));
        QVERIFY(QFile::remove(path));
        QVERIFY(!NcPictureCache::picture(path.toStdString(), pic, first, nullptr));
    }
};

QTEST_APPLESS_MAIN(tst_NcPictureCache)
#include "tst_NcPictureCache.moc"

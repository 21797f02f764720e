#include "NcPictureCache.h"
#include "TestEnv.h"

#include <QImage>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>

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

    // The version names the decode that is handed out: what is made from a picture is kept under it.
    void versionNamesTheDecode()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("logo.png");
        QVERIFY(writePng(path, 40, 20, Qt::red));
        NcInputProbe::Picture pic;
        nc::FramePtr first;
        uint64_t v1 = 0, v2 = 0, v3 = 0, v4 = 0;
        QVERIFY(NcPictureCache::picture(path.toStdString(), pic, first, nullptr, &v1));
        QVERIFY(v1 != 0);
        QVERIFY(NcPictureCache::picture(path.toStdString(), pic, first, nullptr, &v2));
        QCOMPARE(v2, v1);
        QVERIFY(writePng(path, 40, 20, Qt::blue));
        touch(path, 5);
        QVERIFY(NcPictureCache::picture(path.toStdString(), pic, first, nullptr, &v3));
        QVERIFY(v3 != v1);
        // Forgotten and decoded again: a new decode, even of the same file.
        NcPictureCache::clear();
        QVERIFY(NcPictureCache::picture(path.toStdString(), pic, first, nullptr, &v4));
        QVERIFY(v4 != v3 && v4 != v1);
        // The shape alone, as the decode gives it; refused as the decode is.
        NcInputProbe::Picture shape;
        QVERIFY(NcPictureCache::shape(path.toStdString(), shape, nullptr));
        QCOMPARE(shape.width, 40);
        QCOMPARE(shape.height, 20);
        QCOMPARE(shape.frames, 1);
        QVERIFY(!NcPictureCache::shape(dir.filePath("missing.png").toStdString(), shape, nullptr));
        // A file too large to keep: a version of 0, so nothing made from it is kept either.
        const QString large = dir.filePath("large.png");
        QVERIFY(writePng(large, 8192, 6200, Qt::green));
        uint64_t v5 = 1;
        QVERIFY(NcPictureCache::picture(large.toStdString(), pic, first, nullptr, &v5));
        QCOMPARE(v5, uint64_t(0));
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
        const std::string path = file.isEmpty()
            ? std::string()
            : TestEnv::fixturesDir().toStdString() + "/" + file.toStdString();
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

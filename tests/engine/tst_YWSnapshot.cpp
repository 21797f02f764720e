/*
 * Checks a snapshot writer by handing it a small two-colour picture encoded as BMP in memory and
 * reading the resulting file back from a temporary folder. The data functions supply rows that Qt
 * Test feeds to the function of the same name, each row with a fresh folder. Successful rows
 * compare format, size and colours; refused ones start from the same valid bytes and spoil one
 * thing, so that a false result has a single cause.
 */
#include "YWSnapshot.h"

#include <QSignalSpy>
#include <QTest>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <unistd.h>

// The snapshot writer on BMP bytes as the player captures them: the written file is read back with Qt's
// readers; anything that is not a BMP, a format Qt cannot write, or a folder it cannot write into gives
// false and leaves no file.

namespace {

QByteArray bmpOf(const QImage& image)
{
    // The buffer writes straight into this array, so the array is declared first and outlives it.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

QImage picture()
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    // Columns 0 to 19 turn blue and 20 to 39 stay red, so swapped colour channels or a mirrored
    // picture show up when read back.
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 30; ++y)
            image.setPixel(x, y, qRgb(0, 0, 255));
    return image;
}

} // namespace

class tst_YWSnapshot : public QObject
{
    Q_OBJECT

private slots:
    void writesTheFormatAtThePictureSize_data();
    void writesTheFormatAtThePictureSize();
    void refusedWithoutAFile_data();
    void refusedWithoutAFile();
    void readOnlyFolderWritesNothing();
};

void tst_YWSnapshot::writesTheFormatAtThePictureSize_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("readAs");
    QTest::newRow("PNG") << "PNG" << "ScreenCapture_1.png" << QByteArray("png");
    QTest::newRow("JPG") << "JPG" << "ScreenCapture_1.jpg" << QByteArray("jpeg");
    QTest::newRow("lower case") << "png" << "shot.png" << QByteArray("png");
    // No format: the path's suffix chooses.
    QTest::newRow("by suffix") << "" << "shot.png" << QByteArray("png");
}

void tst_YWSnapshot::writesTheFormatAtThePictureSize()
{
    QFETCH(QString, format);
    QFETCH(QString, name);
    QFETCH(QByteArray, readAs);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    const QByteArray bmp = bmpOf(picture());
    QVERIFY(YWSnapshot::save(reinterpret_cast<const unsigned char*>(bmp.constData()), path, format));
    QImageReader reader(path);
    // Format detection ignores the suffix here, so JPEG data under a .png name would fail the next
    // comparison.
    reader.setDecideFormatFromContent(true);
    QCOMPARE(reader.format(), readAs);
    const QImage back = reader.read();
    QCOMPARE(back.size(), QSize(40, 30));
    // Both samples lie 15 columns or so from the colour edge at x = 20, and the limits below leave
    // room for JPEG's losses.
    const QColor left = back.pixelColor(5, 15);
    const QColor right = back.pixelColor(35, 15);
    QVERIFY2(left.blue() > 200 && left.red() < 60, qPrintable(left.name()));
    QVERIFY2(right.red() > 200 && right.blue() < 60, qPrintable(right.name()));
}

void tst_YWSnapshot::refusedWithoutAFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("format");
    const QByteArray bmp = bmpOf(picture());
    QByteArray notBmp = bmp;
    notBmp[0] = 'P';
    QByteArray tinySize = bmp;
    // Bytes 2 to 5 of a BMP hold the file size, lowest byte first. 53 is one less than the 54
    // bytes of the two headers (14 + 40).
    tinySize[2] = 53;
    tinySize[3] = tinySize[4] = tinySize[5] = 0;
    QByteArray noPixels = bmp.left(54);
    // The size field is set to the shortened length, so the header agrees with itself and only the
    // pixels are absent.
    noPixels[2] = 54;
    noPixels[3] = noPixels[4] = noPixels[5] = 0;
    QTest::newRow("not a BMP") << notBmp << "shot.png" << "PNG";
    QTest::newRow("size below the header") << tinySize << "shot.png" << "PNG";
    QTest::newRow("header without pixels") << noPixels << "shot.png" << "PNG";
    QTest::newRow("unknown format") << bmp << "shot.xyz" << "XYZ";
    QTest::newRow("missing folder") << bmp << "missing/sub/shot.png" << "PNG";
}

void tst_YWSnapshot::refusedWithoutAFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, name);
    QFETCH(QString, format);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    // Room to spare past the bytes: a reader that trusted a bad header would still stay in the buffer.
    QByteArray padded = bytes + QByteArray(4096, '\0');
    QVERIFY(!YWSnapshot::save(reinterpret_cast<const unsigned char*>(padded.constData()), path, format));
    QVERIFY(!QFile::exists(path));
    // The listing also catches a leftover under another name, such as a partly written temporary
    // file.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
}

void tst_YWSnapshot::readOnlyFolderWritesNothing()
{
    // Permission bits do not stop root, so the save would succeed and the check would mean
    // nothing.
    if (geteuid() == 0)
        QSKIP("root writes into read-only folders");
    QTemporaryDir dir;
    QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    const QByteArray bmp = bmpOf(picture());
    const QString path = dir.filePath("shot.png");
    QVERIFY(!YWSnapshot::save(reinterpret_cast<const unsigned char*>(bmp.constData()), path, "PNG"));
    QVERIFY(!QFile::exists(path));
    // Write permission comes back before the temporary folder is removed at the end of the scope.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// QImage and its readers work without a GUI application, so no display is needed.
QTEST_GUILESS_MAIN(tst_YWSnapshot)
#include "tst_YWSnapshot.moc"

/*
 * Checks which files are accepted as a cover picture and what bytes are kept for them. Each test
 * builds a CoverImageFile from a path, then reads result() and bytes(). PNG, JPEG and the padded
 * BMP keep their size or exact content, an XPM is re-encoded as PNG, and a refused file must leave
 * bytes() empty. Generated files go into one temporary folder shared by the tests.
 */
#include "CoverImageFile.h"
#include "TestEnv.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>

// Which picked files become a cover and which bytes are stored.
class tst_CoverImageFile : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, since refused_data() writes files that refused() opens
    // later; the folder is removed on destruction.
    QTemporaryDir m_dir;

    // Returns a null path if the file cannot be opened or is written short. The file is closed on
    // return, so its data is flushed before the caller reads it.
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return QString();
        return path;
    }
    // A file that cannot be opened gives the same empty array as an empty file.
    static QByteArray readAll(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QByteArray noise(int size)
    {
        QByteArray b(size, 0);
        // A fixed start value yields the same bytes on each run. It must not be zero, because the
        // shift and XOR steps would then produce zeros forever.
        quint32 x = 2463534242u;
        for (int i = 0; i < size; ++i) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            b[i] = char(x);
        }
        return b;
    }

private slots:
    // PNG and JPEG bytes are kept exactly as the file holds them.
    void picturesKeepTheirBytes_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::newRow("png") << "cover.png";
        QTest::newRow("jpeg") << "cover.jpg";
    }
    void picturesKeepTheirBytes()
    {
        QFETCH(QString, fixture);
        const QString path = TestEnv::fixture(fixture);
        const CoverImageFile cover(path);
        QCOMPARE(cover.result(), CoverImageFile::Accepted);
        const QByteArray file = readAll(path);
        QCOMPARE(QByteArray::fromStdString(cover.bytes()), file);
    }

    void xpmBecomesPng()
    {
        QImage image(6, 4, QImage::Format_RGB32);
        image.fill(QColor(200, 10, 20));
        // The name has a space and non-ASCII letters, so path handling is tested along with the
        // conversion.
        const QString path = m_dir.filePath("small äö.xpm");
        QVERIFY(image.save(path, "XPM"));
        const CoverImageFile cover(path);
        QCOMPARE(cover.result(), CoverImageFile::Accepted);
        QByteArray bytes = QByteArray::fromStdString(cover.bytes());
        QBuffer buffer(&bytes);
        QImageReader reader(&buffer);
        // The format is detected from the content, as a buffer has no file name. It is asked for
        // before read(), since the reader reports no format once the image has been consumed.
        QCOMPARE(reader.format(), QByteArray("png"));
        const QImage back = reader.read();
        QCOMPARE(back.size(), QSize(6, 4));
        QCOMPARE(QColor(back.pixel(3, 2)), QColor(200, 10, 20));
    }

    void refused_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("result");
        QVERIFY(m_dir.isValid());
        QTest::newRow("missing") << m_dir.filePath("none.png") << int(CoverImageFile::Unreadable);
        // An empty file counts as unreadable, not as a file with the wrong content.
        QTest::newRow("empty") << write("empty.png", QByteArray()) << int(CoverImageFile::Unreadable);
        QTest::newRow("random bytes") << write("noise.jpg", noise(5000)) << int(CoverImageFile::NotAPicture);
        const QByteArray png = readAll(TestEnv::fixture("cover.png"));
        // Half the file still begins with a valid PNG signature, so recognising the header is not
        // enough to accept it.
        QTest::newRow("truncated png") << write("half.png", png.left(png.size() / 2)) << int(CoverImageFile::NotAPicture);
        QTest::newRow("a folder") << m_dir.path() << int(CoverImageFile::Unreadable);
    }
    void refused()
    {
        QFETCH(QString, path);
        QFETCH(int, result);
        const CoverImageFile cover(path);
        QCOMPARE(int(cover.result()), result);
        QVERIFY(cover.bytes().empty());
    }

    // A picture of exactly 8 MiB is taken; one byte more is refused before it is decoded.
    void capAtEightMebibytes()
    {
        // An uncompressed BMP padded with trailing bytes that image readers ignore.
        QImage image(64, 64, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QByteArray bmp;
        QBuffer out(&bmp);
        out.open(QIODevice::WriteOnly);
        QVERIFY(image.save(&out, "BMP"));
        const qint64 cap = CoverImageFile::kMaxBytes;
        QByteArray full = bmp;
        // Zeros fill the gap up to the cap. The picture stays at the front, so the file can still
        // be decoded at its new size.
        full.append(QByteArray(int(cap - bmp.size()), '\0'));
        QCOMPARE(full.size(), int(cap));
        const CoverImageFile atCap(write("cap.bmp", full));
        QCOMPARE(atCap.result(), CoverImageFile::Accepted);
        QCOMPARE(qint64(atCap.bytes().size()), cap);
        // The content is otherwise the file accepted above, so the size alone must cause the
        // refusal.
        full.append('\0');
        const CoverImageFile over(write("over.bmp", full));
        QCOMPARE(over.result(), CoverImageFile::TooLarge);
        QVERIFY(over.bytes().empty());
    }
};

QTEST_MAIN(tst_CoverImageFile)
#include "tst_CoverImageFile.moc"

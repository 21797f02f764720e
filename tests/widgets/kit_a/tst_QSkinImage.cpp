// The skin image cache: one decoded image shared by every load of a file, copies that detach on write,
// failures not remembered, a rewritten file read again and images no one holds let go.

#include <QColor>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "QSkinImage.h"

namespace {

// Fills each pixel, since a new QImage starts with undefined content. One plain colour lets a
// single pixel identify which image was loaded.
QImage flat(QSize size, const QColor& colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

} // namespace

class tst_QSkinImage : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Returns the full path, or an empty string if saving failed. An existing file of that name is
    // overwritten, which the rewrite test relies on.
    QString write(const QString& name, const QImage& image)
    {
        const QString path = m_dir.filePath(name);
        if (!image.save(path, "PNG"))
            return QString();
        return path;
    }

private slots:
    // Runs before each test and each data row, so the cachedCount() checks start from zero. The
    // files in m_dir stay.
    void init() { QSkinImage::clearCache(); }

    void sameFileSharesOneDecodedImage()
    {
        const QString path = write("shared.png", flat(QSize(40, 20), Qt::red));
        const QImage a = QSkinImage::load(path);
        const QImage b = QSkinImage::load(path);
        QVERIFY(!a.isNull());
        QCOMPARE(a.devicePixelRatio(), 2.0);
        // size() counts pixels; at ratio 2 this image covers 20 x 10 in layout units.
        QCOMPARE(a.size(), QSize(40, 20));
        // Equal cache keys mean both objects share one set of pixels. constBits() is used below
        // because bits() would detach the copy and change the address.
        QCOMPARE(b.cacheKey(), a.cacheKey());
        QCOMPARE(b.constBits(), a.constBits());

        const QPixmap p = QSkinImage::loadPixmap(path);
        const QPixmap q = QSkinImage::loadPixmap(path);
        QVERIFY(!p.isNull());
        QCOMPARE(p.devicePixelRatio(), 2.0);
        QCOMPARE(q.cacheKey(), p.cacheKey());
        // One file takes two entries here, one for the image and one for the pixmap, however often
        // each is loaded.
        QCOMPARE(QSkinImage::cachedCount(), 2);
    }

    void paintingOnACopyLeavesTheOthers()
    {
        const QString path = write("painted.png", flat(QSize(8, 8), Qt::red));
        QImage image = QSkinImage::load(path);
        {
            // Opening a painter detaches the image, because the cache still holds a reference to
            // the same pixels. The block ends the painter before the image is used again.
            QPainter painter(&image);
            painter.fillRect(image.rect(), Qt::blue);
        }
        QPixmap pixmap = QSkinImage::loadPixmap(path);
        {
            QPainter painter(&pixmap);
            painter.fillRect(QRect(0, 0, 4, 4), Qt::green);
        }
        QImage ratio = QSkinImage::load(path);
        // The ratio is part of the shared data too, so changing it must also detach.
        ratio.setDevicePixelRatio(1);

        const QImage again = QSkinImage::load(path);
        QCOMPARE(again.pixelColor(0, 0), QColor(Qt::red));
        QCOMPARE(again.devicePixelRatio(), 2.0);
        QCOMPARE(QSkinImage::loadPixmap(path).toImage().pixelColor(0, 0), QColor(Qt::red));
        QCOMPARE(image.pixelColor(0, 0), QColor(Qt::blue));
    }

    void unreadableFileGivesNullAndIsNotRemembered_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content"); // written before the first load unless empty
        QTest::newRow("missing") << "missing.png" << QByteArray();
        QTest::newRow("not an image") << "garbage.png" << QByteArray("not a png at all");
        QTest::newRow("empty path") << QString() << QByteArray();
    }

    void unreadableFileGivesNullAndIsNotRemembered()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        const QString path = name.isEmpty() ? QString() : m_dir.filePath(name);
        if (!content.isEmpty()) {
            // The block closes the file, which flushes the bytes to disk before the first load.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        QVERIFY(QSkinImage::load(path).isNull());
        QVERIFY(QSkinImage::loadPixmap(path).isNull());
        // Neither failed load may leave an entry, or the repaired file below would still give
        // null.
        QCOMPARE(QSkinImage::cachedCount(), 0);
        // An empty path has no file that could be repaired.
        if (path.isEmpty())
            return;

        // The file made good later loads.
        QFile::remove(path);
        QVERIFY(!write(name, flat(QSize(6, 4), Qt::green)).isEmpty());
        QCOMPARE(QSkinImage::load(path).pixelColor(0, 0), QColor(Qt::green));
        QCOMPARE(QSkinImage::loadPixmap(path).size(), QSize(6, 4));
    }

    void rewrittenFileIsReadAgain()
    {
        const QString path = write("rewritten.png", flat(QSize(8, 8), Qt::red));
        const QImage before = QSkinImage::load(path);
        const QPixmap beforePixmap = QSkinImage::loadPixmap(path);
        // No clearCache() follows, so the cache itself has to notice the change. The new size and
        // colour both differ, so old pixels cannot pass for new ones.
        QVERIFY(!write("rewritten.png", flat(QSize(12, 10), Qt::blue)).isEmpty());
        const QImage after = QSkinImage::load(path);
        QCOMPARE(after.size(), QSize(12, 10));
        QCOMPARE(after.pixelColor(0, 0), QColor(Qt::blue));
        QCOMPARE(QSkinImage::loadPixmap(path).size(), QSize(12, 10));
        // Copies handed out earlier keep their pixels.
        QCOMPARE(before.pixelColor(0, 0), QColor(Qt::red));
        QCOMPARE(beforePixmap.size(), QSize(8, 8));
    }

    void imagesNoOneHoldsAreLetGo()
    {
        const QString first = write("first.png", flat(QSize(4, 4), Qt::red));
        const QString second = write("second.png", flat(QSize(4, 4), Qt::green));
        const QString third = write("third.png", flat(QSize(4, 4), Qt::blue));
        QImage held = QSkinImage::load(first);
        QSkinImage::load(second); // dropped by its only user at once
        // Dropping the last copy does not remove the entry at once: first and second are both
        // still counted.
        QCOMPARE(QSkinImage::cachedCount(), 2);
        // The next miss sweeps out the unused second, keeps the first.
        const QImage more = QSkinImage::load(third);
        // Two entries, minus the swept second, plus the new third, make two again.
        QCOMPARE(QSkinImage::cachedCount(), 2);
        // The same key shows that first was served from the cache and not decoded again.
        QCOMPARE(QSkinImage::load(first).cacheKey(), held.cacheKey());

        // Cleared, the copies stay valid.
        QSkinImage::clearCache();
        QCOMPARE(QSkinImage::cachedCount(), 0);
        QCOMPARE(held.pixelColor(0, 0), QColor(Qt::red));
        // After clearing, the file is decoded anew into separate pixels with their own key, even
        // though held still keeps the old ones.
        QVERIFY(QSkinImage::load(first).cacheKey() != held.cacheKey());
    }
};

// QPixmap needs a GUI application object, which this main() creates before the tests run.
QTEST_MAIN(tst_QSkinImage)
#include "tst_QSkinImage.moc"

// Skin images decoded ahead on worker threads: the window's own loads then find them in the skin cache,
// missing or broken files are passed over, and release lets go of what no window took.

#include "QSkinImage.h"
#include "SkinWarmUp.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest/QTest>

class tst_SkinWarmUp : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // n images of 8 x 6 pixels, image i grey at 10 * i.
    QStringList writeImages(int n)
    {
        QStringList paths;
        for (int i = 0; i < n; ++i) {
            QImage image(8, 6, QImage::Format_ARGB32);
            image.fill(QColor(10 * i, 10 * i, 10 * i));
            const QString path = m_dir.filePath(QStringLiteral("skin_%1.png").arg(i, 2, 10, QLatin1Char('0')));
            if (!image.save(path))
                return {};
            paths << path;
        }
        return paths;
    }

private slots:
    void init() { QSkinImage::clearCache(); }

    // Every decodable file is decoded once and held; the window's loads are then cache hits with the
    // skin's ratio, whatever the number of workers.
    void decodedAheadAndFoundInTheCache_data()
    {
        QTest::addColumn<int>("threads");
        QTest::newRow("one worker") << 1;
        QTest::newRow("three workers") << 3;
        QTest::newRow("more workers than files") << 40;
    }

    void decodedAheadAndFoundInTheCache()
    {
        QFETCH(int, threads);
        QStringList paths = writeImages(12);
        QCOMPARE(paths.size(), 12);
        QFile broken(m_dir.filePath(QStringLiteral("broken.png")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture");
        broken.close();
        paths.insert(5, broken.fileName());
        paths.insert(9, m_dir.filePath(QStringLiteral("missing.png")));

        SkinWarmUp warmUp(paths, threads);
        warmUp.wait();
        QCOMPARE(warmUp.heldCount(), 12);
        QCOMPARE(QSkinImage::cachedCount(), 12);
        for (int i = 0; i < 12; ++i) {
            const QImage image = QSkinImage::load(m_dir.filePath(QStringLiteral("skin_%1.png").arg(i, 2, 10, QLatin1Char('0'))));
            QCOMPARE(image.devicePixelRatio(), 2.0);
            QCOMPARE(qGray(image.pixel(4, 3)), 10 * i);
        }
        // No load decoded a second copy.
        QCOMPARE(QSkinImage::cachedCount(), 12);
    }

    // Once released, the images no window holds go at the next load that misses; the ones a window
    // took stay.
    void releaseLetsGoOfWhatNoWindowTook()
    {
        const QStringList paths = writeImages(6);
        QCOMPARE(paths.size(), 6);
        SkinWarmUp warmUp(paths, 2);
        warmUp.wait();
        const QImage taken = QSkinImage::load(paths.at(2));
        warmUp.release();
        QCOMPARE(warmUp.heldCount(), 0);
        QImage other(4, 4, QImage::Format_RGB32);
        other.fill(Qt::red);
        const QString otherPath = m_dir.filePath(QStringLiteral("other.png"));
        QVERIFY(other.save(otherPath));
        QVERIFY(!QSkinImage::load(otherPath).isNull());
        QCOMPARE(QSkinImage::cachedCount(), 2);
        QCOMPARE(qGray(taken.pixel(1, 1)), 20);
    }

    // A release that comes early stops the workers after the images in hand; an empty list starts none.
    void earlyReleaseAndEmptyList()
    {
        const QStringList paths = writeImages(30);
        {
            SkinWarmUp warmUp(paths, 2);
            warmUp.release();
            QCOMPARE(warmUp.heldCount(), 0);
        }
        SkinWarmUp none(QStringList(), 2);
        none.wait();
        QCOMPARE(none.heldCount(), 0);
    }

    // The main window's list names existing images of the built resource folder, the player panel's
    // background and the shared button among them, and none of the format chooser's (built after the
    // first paint) or the dialogs' backgrounds, the largest images there are.
    void mainWindowListNamesBuiltImages()
    {
        const QString resources = QStringLiteral(NORVA_BUNDLE_RESOURCES);
        const QStringList paths = SkinWarmUp::mainWindowImages(resources);
        QVERIFY(paths.size() > 50);
        QVERIFY(paths.contains(resources + QStringLiteral("/image/PlayDlg/bg_play.png")));
        QVERIFY(paths.contains(resources + QStringLiteral("/image/Common_bg/btn_common.png")));
        QCOMPARE(paths.filter(QStringLiteral("/image/Format")), QStringList());
        QCOMPARE(paths.filter(QStringLiteral("/image/Common_bg/bg_")), QStringList());
        for (const QString& path : paths)
            QVERIFY2(QFile::exists(path), qPrintable(path));
    }
};

QTEST_MAIN(tst_SkinWarmUp)
#include "tst_SkinWarmUp.moc"

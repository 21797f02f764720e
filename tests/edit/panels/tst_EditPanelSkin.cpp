#include "QSkinImage.h"

#include <QImage>
#include <QSet>
#include <QtTest/QTest>

// The edit panels' pictures as the controls use them.
class tst_EditPanelSkin : public QObject
{
    Q_OBJECT

private slots:
    // The image wells and the delete badge: four square state frames at ratio 2, each well drawn at the
    // size of its button (the Watermark tab's, which fits under its caption in the edit window's 128-pixel
    // panel, and the Tag tab's cover), each state distinct.
    void watermarkButtons_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("cell");
        QTest::newRow("watermark well") << "/VEditSource/add_watermark_image.png" << 80;
        QTest::newRow("cover well") << "/VEditSource/add_cover_image.png" << 125;
        QTest::newRow("delete") << "/VEditSource/delete_watermark_image.png" << 18;
    }
    void watermarkButtons()
    {
        QFETCH(QString, path);
        QFETCH(int, cell);
        const QImage frames = QSkinImage::load(QSkinImage::resource(path));
        QVERIFY(!frames.isNull());
        QCOMPARE(frames.height(), 2 * cell);
        QCOMPARE(frames.width(), 8 * cell);
        QSet<QByteArray> looks;
        for (int state = 0; state < 4; ++state) {
            const QImage frame = frames.copy(state * 2 * cell, 0, 2 * cell, 2 * cell);
            looks.insert(QByteArray(reinterpret_cast<const char*>(frame.constBits()), int(frame.sizeInBytes())));
        }
        QCOMPARE(looks.size(), 4);
    }

    // Four frames side by side at ratio 2, each clear in the middle where the thumbnail shows, and
    // each state looking different along its edge.
    void tileFrame()
    {
        const QImage frames = QSkinImage::load(QSkinImage::resource("/VEditSource/normal.png"));
        QVERIFY(!frames.isNull());
        QCOMPARE(frames.width() % 8, 0);
        QCOMPARE(frames.height() % 2, 0);
        const int q = frames.width() / 4;
        QCOMPARE(q, frames.height()); // square frames
        QSet<QRgb> edges;
        for (int state = 0; state < 4; ++state) {
            const int x0 = state * q;
            if (state < 3)
                QCOMPARE(qAlpha(frames.pixel(x0 + q / 2, q / 2)), 0);
            edges.insert(frames.pixel(x0 + q / 2, 6));
        }
        QCOMPARE(edges.size(), 4);
        // A pack thumbnail has the frame's pixel size and a clear margin for the frame's outer edge.
        const QImage thumb = QSkinImage::load(QSkinImage::resource("/VideoEffects/01_Snow/thumb.png"));
        QCOMPARE(thumb.size(), QSize(q, q));
        QCOMPARE(qAlpha(thumb.pixel(1, q / 2)), 0);
        QCOMPARE(qAlpha(thumb.pixel(q / 2, q / 2)), 255);
    }

    void adjustButtons_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("rotate left") << "/VEditSource/adjust/rotate_L_90.png";
        QTest::newRow("rotate right") << "/VEditSource/adjust/rotate_R_90.png";
        QTest::newRow("flip horizontal") << "/VEditSource/adjust/flip_H.png";
        QTest::newRow("flip vertical") << "/VEditSource/adjust/flip_V.png";
    }

    // Four-state strips at ratio 2; a pair of buttons and their gap fit the tab's 172-pixel column.
    void adjustButtons()
    {
        QFETCH(QString, path);
        const QImage strip = QSkinImage::load(QSkinImage::resource(path));
        QVERIFY(!strip.isNull());
        QCOMPARE(strip.width() % 8, 0);
        QCOMPARE(strip.height() % 2, 0);
        const QSize cell(strip.width() / 8, strip.height() / 2);
        QVERIFY(2 * cell.width() + 6 <= 172);
        QVERIFY(cell.height() >= 20);
        QSet<QRgb> faces;
        for (int state = 0; state < 4; ++state)
            faces.insert(strip.pixel(state * strip.width() / 4 + 8, strip.height() / 2));
        QCOMPARE(faces.size(), 4);
    }

    void eachButtonHasItsOwnGlyph()
    {
        const QImage left = QSkinImage::load(QSkinImage::resource("/VEditSource/adjust/rotate_L_90.png"));
        const QImage right = QSkinImage::load(QSkinImage::resource("/VEditSource/adjust/rotate_R_90.png"));
        QVERIFY(left != right);
        const QImage flipH = QSkinImage::load(QSkinImage::resource("/VEditSource/adjust/flip_H.png"));
        const QImage flipV = QSkinImage::load(QSkinImage::resource("/VEditSource/adjust/flip_V.png"));
        QVERIFY(flipH != flipV);
    }
};

QTEST_MAIN(tst_EditPanelSkin)
#include "tst_EditPanelSkin.moc"

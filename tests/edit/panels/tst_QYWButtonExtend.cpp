/*
 * Checks how an image button scales, paints and accepts its picture, how it draws its colour
 * swatch, and what a panel style helper sets on it. The fitting arithmetic is tested alone as a
 * table; the painting tests then set a plain-coloured picture, render the button into an image and
 * compare single pixels on both sides of each expected edge. Pictures come in as an image, as
 * encoded bytes or as a file path, and the three are not equally strict about bad input.
 */
#include "QVEPanelButtonStyle.h"
#include "QYWButtonExtend.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest/QTest>

Q_DECLARE_METATYPE(QRect)

namespace {

// Built from two corner points, which QRect treats as inclusive: 0 to 63 is 64 pixels each way.
const QRect kArea(QPoint(0, 0), QPoint(63, 63));

QImage solid(int w, int h, const QColor& color)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

std::string pngBytes(const QImage& image)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // The length is passed explicitly because PNG data contains zero bytes, at which a plain C
    // string would end.
    return std::string(data.constData(), size_t(data.size()));
}

QImage shot(QYWButtonExtend& button)
{
    // grab() renders the button without it being shown. RGB32 has no alpha, so colours compare
    // exactly with opaque ones.
    return button.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QColor at(const QImage& image, int x, int y)
{
    return QColor(image.pixel(x, y));
}

} // namespace

class tst_QYWButtonExtend : public QObject
{
    Q_OBJECT

private slots:
    void fitting_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QRect>("drawn");
        // The longer side of the picture fills the area and the other is centred: 200x100 gives
        // width 64, height 100 x 64 / 200 = 32 and top (64 - 32) / 2 = 16.
        QTest::newRow("wide") << kArea << QSize(200, 100) << QRect(0, 16, 64, 32);
        QTest::newRow("tall") << kArea << QSize(100, 200) << QRect(16, 0, 32, 64);
        QTest::newRow("square") << kArea << QSize(30, 30) << kArea;
        QTest::newRow("offset wide") << QRect(QPoint(10, 5), QPoint(73, 68)) << QSize(200, 100)
                                     << QRect(10, 21, 64, 32);
        // Integer arithmetic: 3 x 10 / 10 and (10 - 3) / 2.
        QTest::newRow("truncated") << QRect(0, 0, 10, 10) << QSize(10, 3) << QRect(0, 3, 10, 3);
        // The picture's own shape picks the side, not the area's, so the result may overflow:
        // height 20 x 100 / 40 = 50 in an area of 20, top (20 - 50) / 2 = -15.
        QTest::newRow("wide into a flat area") << QRect(0, 0, 100, 20) << QSize(40, 20) << QRect(0, -15, 100, 50);
        // A size of zero has no ratio to divide by, so the whole area comes back.
        QTest::newRow("empty picture fills") << kArea << QSize(0, 0) << kArea;
    }

    void fitting()
    {
        QFETCH(QRect, area);
        QFETCH(QSize, picture);
        QFETCH(QRect, drawn);
        QCOMPARE(QYWButtonExtend::fitPicture(area, picture), drawn);
    }

    void paintsTheFittedPictureOverRed()
    {
        QYWButtonExtend button;
        button.resize(64, 64);
        QVERIFY(button.setTagImg(kArea, solid(200, 100, Qt::green)));
        QImage image = shot(button);
        // Red by default around the picture, the picture across the middle rows.
        QCOMPARE(at(image, 32, 8), QColor(255, 0, 0));
        // The picture takes rows 16 to 47, so rows 15 and 48 are the nearest ones still showing
        // background.
        QCOMPARE(at(image, 32, 15), QColor(255, 0, 0));
        QCOMPARE(at(image, 32, 16), QColor(Qt::green));
        QCOMPARE(at(image, 0, 47), QColor(Qt::green));
        QCOMPARE(at(image, 63, 40), QColor(Qt::green));
        QCOMPARE(at(image, 32, 48), QColor(255, 0, 0));

        button.setBackgroundColor(QColor(0, 0, 255));
        QVERIFY(button.setTagImg(kArea, solid(100, 200, Qt::green)));
        image = shot(button);
        // The tall picture takes columns 16 to 47 instead, with the new background colour on
        // either side.
        QCOMPARE(at(image, 8, 32), QColor(0, 0, 255));
        QCOMPARE(at(image, 16, 32), QColor(Qt::green));
        QCOMPARE(at(image, 47, 32), QColor(Qt::green));
        QCOMPARE(at(image, 48, 32), QColor(0, 0, 255));
    }

    void swatch()
    {
        QYWButtonExtend button;
        button.resize(80, 22);
        button.setIconColor(QColor(250, 200, 0));
        // No swatch by default.
        QCOMPARE(button.iconColorRect().right(), -1);
        QVERIFY(at(shot(button), 12, 10) != QColor(250, 200, 0));

        button.setIconColorRect(QRect(QPoint(5, 3), QPoint(20, 18)));
        const QImage image = shot(button);
        QCOMPARE(at(image, 12, 10), QColor(250, 200, 0));
        // The swatch spans 5 to 20 and 3 to 18, so (19, 17) is the last pixel inside its outline.
        QCOMPARE(at(image, 19, 17), QColor(250, 200, 0));
        // Outlined in grey on its edge.
        QCOMPARE(at(image, 5, 10), QColor(128, 128, 128));
        QCOMPARE(at(image, 12, 3), QColor(128, 128, 128));
    }

    void setTagImgBytes()
    {
        QYWButtonExtend button;
        button.resize(64, 64);
        QVERIFY(button.setTagImg(kArea, pngBytes(solid(20, 10, Qt::green))));
        QVERIFY(button.isPictureShown());
        // The area is kept as given, although the 20x10 picture covers only part of it; fitting is
        // a separate step.
        QCOMPARE(button.pictureRect(), kArea);
        // Bytes that are no picture, and no bytes: hidden, the old picture kept but not drawn.
        QVERIFY(!button.setTagImg(QRect(0, 0, 10, 10), std::string("not a picture at all")));
        QVERIFY(!button.isPictureShown());
        QCOMPARE(button.pictureRect(), kArea);
        QVERIFY(at(shot(button), 32, 32) != QColor(Qt::green));
        QVERIFY(!button.setTagImg(kArea, std::string()));
        // A JPEG is recognised by its content.
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        solid(8, 8, Qt::white).save(&buffer, "JPG");
        QVERIFY(button.setTagImg(kArea, std::string(jpeg.constData(), size_t(jpeg.size()))));
    }

    void setTagImgPathAndImage()
    {
        QYWButtonExtend button;
        button.resize(64, 64);
        QVERIFY(!button.setTagImg(kArea, QString()));
        // A missing file still counts as shown: only the background is painted.
        QVERIFY(button.setTagImg(kArea, QStringLiteral("/nonexistent/cover.png")));
        QImage image = shot(button);
        QCOMPARE(at(image, 32, 32), QColor(255, 0, 0));

        QTemporaryDir dir;
        const QString file = dir.filePath("cover.png");
        QVERIFY(solid(100, 200, Qt::green).save(file));
        QVERIFY(button.setTagImg(kArea, file));
        image = shot(button);
        QCOMPARE(at(image, 32, 32), QColor(Qt::green));
        QCOMPARE(at(image, 8, 32), QColor(255, 0, 0));

        // A null image is refused and hides the picture; the next valid image is accepted again.
        QVERIFY(!button.setTagImg(kArea, QImage()));
        QVERIFY(!button.isPictureShown());
        QVERIFY(button.setTagImg(kArea, solid(4, 4, Qt::green)));
    }

    void swatchButtonStyle()
    {
        QYWButtonExtend button;
        QVEPanelButtonStyle::SetYWButtonEx(&button, 70, 22);
        QCOMPARE(button.size(), QSize(70, 22));
        QCOMPARE(button.iconColorRect(), QRect(QPoint(5, 3), QPoint(20, 18)));
        // The text starts at 26, clear of the swatch that ends at 20, and stops at 68, one pixel
        // short of the last column of a 70 pixel button.
        QCOMPARE(button.textRect(), QRect(QPoint(26, 0), QPoint(68, 21)));
        QCOMPARE(button.textColor(0), QColor(51, 51, 51));
        QCOMPARE(button.textColor(3), QColor(51, 51, 51));
        QCOMPARE(button.font().pixelSize(), 12);
        QVEPanelButtonStyle::SetYWButton(nullptr, 10, 10); // ignored
    }
};

QTEST_MAIN(tst_QYWButtonExtend)
#include "tst_QYWButtonExtend.moc"

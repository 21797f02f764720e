#include <QPainter>
#include <QPainterPath>
#include <QtTest/QTest>

#include "QBaseImageDraw.h"

namespace {

// An image whose nine regions each have their own colour: corners red, edges green, centre blue.
// cornerX and cornerY are the corner sizes in logical pixels.
QImage regionImage(int logicalW, int logicalH, int cornerX, int cornerY)
{
    QImage img(logicalW * 2, logicalH * 2, QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const bool edgeX = x < cornerX * 2 || x >= img.width() - cornerX * 2;
            const bool edgeY = y < cornerY * 2 || y >= img.height() - cornerY * 2;
            QRgb c = qRgb(0, 0, 255);
            if (edgeX && edgeY)
                c = qRgb(255, 0, 0);
            else if (edgeX || edgeY)
                c = qRgb(0, 255, 0);
            img.setPixel(x, y, c);
        }
    }
    img.setDevicePixelRatio(2);
    return img;
}

QImage canvas(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(Qt::black);
    return img;
}

} // namespace

class tst_QBaseImageDraw : public QObject
{
    Q_OBJECT

private slots:
    void drawImageDoublesTheSource()
    {
        // 20 x 10 pixel image, left half red, right half blue: source (0, 0, 10, 5) is the whole image.
        QImage small(20, 10, QImage::Format_ARGB32);
        small.fill(Qt::blue);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                small.setPixel(x, y, qRgb(255, 0, 0));
        QImage out = canvas(40, 20);
        {
            QPainter p(&out);
            QBaseImageDraw::drawImage(&p, QRect(0, 0, 40, 20), QRect(0, 0, 10, 5), small);
            QVERIFY(p.testRenderHint(QPainter::SmoothPixmapTransform));
        }
        QCOMPARE(QColor(out.pixel(5, 10)), QColor(Qt::red));
        QCOMPARE(QColor(out.pixel(35, 10)), QColor(Qt::blue));

        // On a 40 x 20 pixel image the same source reads the top-left quarter only.
        QImage big(40, 20, QImage::Format_ARGB32);
        big.fill(Qt::blue);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 20; ++x)
                big.setPixel(x, y, qRgb(255, 0, 0));
        QImage out2 = canvas(40, 20);
        {
            QPainter p(&out2);
            QBaseImageDraw::drawImage(&p, QRect(0, 0, 40, 20), QRect(0, 0, 10, 5), big);
        }
        QCOMPARE(QColor(out2.pixel(35, 15)), QColor(Qt::red));
    }

    void nineGridCorners_data()
    {
        QTest::addColumn<QSize>("imageLogical");
        QTest::addColumn<QSize>("target");
        QTest::addColumn<QSize>("corner");
        // corner = (min(iw, W) / 3, min(ih, H) / 3)
        QTest::newRow("300x60 image over 90x40") << QSize(150, 30) << QSize(90, 40) << QSize(30, 10);
        QTest::newRow("same size") << QSize(60, 30) << QSize(60, 30) << QSize(20, 10);
        QTest::newRow("target larger") << QSize(30, 30) << QSize(120, 90) << QSize(10, 10);
    }

    void nineGridCorners()
    {
        QFETCH(QSize, imageLogical);
        QFETCH(QSize, target);
        QFETCH(QSize, corner);
        // The image's own corner regions are the computed corners, so a correct nine-grid keeps red
        // exactly in the target's corners, green on its edges and blue in the middle.
        const QImage img
            = regionImage(imageLogical.width(), imageLogical.height(), corner.width(), corner.height());
        QImage out = canvas(target.width(), target.height());
        {
            QPainter p(&out);
            QBaseImageDraw::drawBtnImageBg(&p, QRect(QPoint(0, 0), target), img, true);
        }
        const int cw = corner.width(), ch = corner.height();
        const int W = target.width(), H = target.height();
        auto at = [&](int x, int y) { return QColor(out.pixel(x, y)); };
        QCOMPARE(at(cw / 2, ch / 2), QColor(Qt::red));
        QCOMPARE(at(W - 1 - cw / 2, H - 1 - ch / 2), QColor(Qt::red));
        QCOMPARE(at(cw + 1, ch / 2), QColor(Qt::green)); // top edge just after the corner
        QCOMPARE(at(cw / 2, ch + 1), QColor(Qt::green)); // left edge just below the corner
        QCOMPARE(at(W / 2, H / 2), QColor(Qt::blue));
    }

    void nineGridOverTinyTarget()
    {
        const QImage img = regionImage(30, 30, 10, 10);
        QImage out = canvas(3, 3);
        {
            QPainter p(&out);
            QBaseImageDraw::drawBtnImageBg(&p, QRect(1, 1, 1, 1), img, true);
        }
        // Only the centre piece has area.
        QCOMPARE(QColor(out.pixel(1, 1)), QColor(Qt::blue));
        QCOMPARE(QColor(out.pixel(0, 0)), QColor(Qt::black));
    }

    void plainStretch()
    {
        const QImage img = regionImage(30, 30, 10, 10);
        QImage out = canvas(90, 90);
        {
            QPainter p(&out);
            QBaseImageDraw::drawBtnImageBg(&p, QRect(0, 0, 90, 90), img, false);
        }
        // Stretched, the corner regions grow with the target: a third of it.
        QCOMPARE(QColor(out.pixel(25, 25)), QColor(Qt::red));
        QCOMPARE(QColor(out.pixel(45, 45)), QColor(Qt::blue));
    }

    void roundedRadius_data()
    {
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<double>("radius");
        QTest::addColumn<double>("used");
        QTest::newRow("clamped to half the truncated short side") << QRectF(0, 0, 7.6, 20) << 10.0 << 3.0;
        QTest::newRow("given radius") << QRectF(0, 0, 7.6, 20) << 2.0 << 2.0;
        QTest::newRow("zero") << QRectF(5, 5, 10, 10) << 0.0 << 0.0;
    }

    void roundedRadius()
    {
        QFETCH(QRectF, rect);
        QFETCH(double, radius);
        QFETCH(double, used);
        const QPainterPath path = QBaseImageDraw::GetRoundedRectanglePath(rect, radius);
        // Starts at (x + w - r, y) and runs counter-clockwise; first line ends at (x + r, y).
        QCOMPARE(path.elementAt(0).x, rect.x() + rect.width() - used);
        QCOMPARE(path.elementAt(0).y, rect.y());
        QCOMPARE(path.elementAt(1).x, rect.x() + used);
        QCOMPARE(path.currentPosition(), QPointF(rect.x() + rect.width() - used, rect.y()));
        QCOMPARE(path.boundingRect(), rect);
    }
};

QTEST_MAIN(tst_QBaseImageDraw)
#include "tst_QBaseImageDraw.moc"

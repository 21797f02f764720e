// A size in points is drawn with that many pixels, in forms and code alike, so that a text sized in
// points is as large as a pixel-sized one beside it.

#include "PointSizeRule.h"

#include <QApplication>
#include <QFontDialog>
#include <QFontInfo>
#include <QLabel>
#include <QtTest/QTest>

class tst_PointSizeRule : public QObject
{
    Q_OBJECT

private:
    static QFont points(qreal size)
    {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(size);
        return font;
    }
    static QFont pixels(int size)
    {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(size);
        return font;
    }

private slots:
    // The rule is in force without any call: the kit's library brings it into the program.
    void widgetFonts_data()
    {
        QTest::addColumn<QFont>("set");
        QTest::addColumn<int>("drawnPixels");
        QTest::newRow("8 points, as a form sets them") << points(8) << 8;
        QTest::newRow("11 points") << points(11) << 11;
        QTest::newRow("a fraction rounds") << points(12.6) << 13;
        QTest::newRow("a pixel size stays") << pixels(13) << 13;
    }
    void widgetFonts()
    {
        QFETCH(QFont, set);
        QFETCH(int, drawnPixels);
        QWidget window;
        auto* label = new QLabel(QStringLiteral("Don't show this window again"), &window);
        auto* child = new QLabel(QStringLiteral("inherits"), label);
        label->setFont(set);
        QCOMPARE(QFontInfo(label->font()).pixelSize(), drawnPixels);
        QCOMPARE(QFontInfo(child->font()).pixelSize(), drawnPixels);
        // The same text at the same number of pixels is exactly as wide.
        QCOMPARE(label->fontMetrics().horizontalAdvance(label->text()),
            QFontMetrics(pixels(drawnPixels)).horizontalAdvance(label->text()));
    }

    void unsetSizeIsLeftToTheApplication()
    {
        QWidget window;
        auto* label = new QLabel(&window);
        QFont family;
        family.setFamily(QStringLiteral("DejaVu Sans"));
        family.resolve(QFont::FamilyResolved);
        label->setFont(family);
        QCOMPARE(label->font().pointSizeF(), QApplication::font().pointSizeF());
        QCOMPARE(label->font().pixelSize(), QApplication::font().pixelSize());
    }

    // Fonts that never reach a widget (a painter's, a measurement's) take the rule by hand.
    void pixelSizeForPointsOnAFont()
    {
        QFont font = points(10);
        PointSizeRule::setPixelSizeForPoints(font, 12);
        QCOMPARE(font.pixelSize(), 12);
        QFont small = points(10);
        PointSizeRule::setPixelSizeForPoints(small, 0);
        QCOMPARE(small.pixelSize(), 1);
        QFont fixed = pixels(9);
        QVERIFY(!PointSizeRule::apply(fixed));
        QCOMPARE(fixed.pixelSize(), 9);
    }

    // The font dialog hands back the size the user picked in points.
    void fontDialogKeepsPoints()
    {
        QFontDialog dialog;
        dialog.setCurrentFont(points(24));
        QCOMPARE(dialog.currentFont().pointSize(), 24);
    }
};

QTEST_MAIN(tst_PointSizeRule)
#include "tst_PointSizeRule.moc"

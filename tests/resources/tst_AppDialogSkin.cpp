#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QtTest/QTest>

// The application dialogs' images fit the places the dialogs give them.
namespace {

QImage load(const QString& path)
{
    return QImage(QDir(QCoreApplication::applicationDirPath() + "/../Resources").filePath(path));
}

QSize logical(const QImage& image)
{
    return QSize(image.width() / 2, image.height() / 2);
}

} // namespace

class tst_AppDialogSkin : public QObject
{
    Q_OBJECT

private slots:
    void sizes_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("cells");
        QTest::addColumn<QSize>("cell");
        // Drawn at the Preferences dialog's fixed size, so nothing is stretched.
        QTest::newRow("preferences skin") << "image/Common_bg/bg_3.png" << 1 << QSize(433, 302);
        QTest::newRow("tab button") << "image/btn_prefer.png" << 4 << QSize(87, 21);
        // The General page's combo box is 159 x 24 with its arrow placed 13 pixels from the right.
        QTest::newRow("combo box") << "image/Common_bg/bg_combobox2.png" << 4 << QSize(159, 24);
        QTest::newRow("combo arrow") << "image/Common_bg/btn_arrow.png" << 4 << QSize(10, 10);
        // The import bar sits at x 30 of a 440-pixel dialog, as far from the right edge.
        QTest::newRow("import track") << "image/PlayDlg/loading_trake.png" << 1 << QSize(380, 8);
        QTest::newRow("import fill") << "image/PlayDlg/loading_trake2.png" << 1 << QSize(380, 8);
        // The web page dialog's bar runs along the bottom 4 pixels of its 380-pixel view.
        QTest::newRow("web page track") << "image/AdDlg/loading_trake.png" << 1 << QSize(380, 4);
        QTest::newRow("web page fill") << "image/AdDlg/loading_trake2.png" << 1 << QSize(380, 4);
        QTest::newRow("check on") << "image/Common_bg/btn_check_on1.png" << 1 << QSize(14, 14);
        QTest::newRow("check off") << "image/Common_bg/btn_check_off1.png" << 1 << QSize(14, 14);
        // Scaled down into 60 x 60.
        QTest::newRow("logo") << "image/Common_bg/no_title_logo.png" << 1 << QSize(64, 64);
    }

    void sizes()
    {
        QFETCH(QString, path);
        QFETCH(int, cells);
        QFETCH(QSize, cell);
        const QImage image = load(path);
        QVERIFY2(!image.isNull(), qPrintable(path));
        QCOMPARE(logical(image), QSize(cell.width() * cells, cell.height()));
        if (cells == 4) {
            // Each state looks different from every other.
            const int cw = image.width() / 4;
            for (int i = 0; i < 4; ++i)
                for (int j = i + 1; j < 4; ++j)
                    QVERIFY2(image.copy(i * cw, 0, cw, image.height())
                            != image.copy(j * cw, 0, cw, image.height()),
                        qPrintable(QString("%1: states %2 and %3").arg(path).arg(i).arg(j)));
        }
    }

    // The Preferences skin keeps its title band above the pages (which start at 26) and its button band
    // in the 44 pixels above the 4-pixel shadow at the bottom, as high as the other dialogs'.
    void preferencesBandsMeetTheLayout()
    {
        const QImage image = load("image/Common_bg/bg_3.png");
        QVERIFY(!image.isNull());
        const int x = image.width() / 2;
        const QRgb title = image.pixel(x, 2 * 15);
        const QRgb body = image.pixel(x, image.height() / 2);
        const QRgb bottom = image.pixel(x, image.height() - 2 * 19);
        QVERIFY(title != body);
        QVERIFY(bottom != body);
        QCOMPARE(image.pixel(x, 2 * 24), title);
        QCOMPARE(image.pixel(x, 2 * 28), body);
        QCOMPARE(image.pixel(x, image.height() - 2 * 50), body);
        QCOMPARE(image.pixel(x, image.height() - 2 * 46), bottom);
        QCOMPARE(image.pixel(x, image.height() - 2 * 6), bottom);
    }

    // The bars are drawn with unstretched end caps of 7 pixels: the rounding stays inside them, so the
    // stretched middle is one straight band.
    void importBarRoundingFitsTheEndCaps()
    {
        for (const char* path : { "image/PlayDlg/loading_trake.png", "image/PlayDlg/loading_trake2.png" }) {
            const QImage image = load(path);
            QVERIFY(!image.isNull());
            const int y = image.height() / 2;
            const QRgb middle = image.pixel(image.width() / 2, y);
            QVERIFY(qAlpha(middle) == 255);
            QCOMPARE(image.pixel(2 * 7, y), middle);
            QCOMPARE(image.pixel(image.width() - 1 - 2 * 7, y), middle);
            QVERIFY(qAlpha(image.pixel(0, 0)) < 255);
        }
    }
};

QTEST_MAIN(tst_AppDialogSkin)
#include "tst_AppDialogSkin.moc"

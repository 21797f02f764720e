#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QSet>
#include <QtTest/QTest>

#include "TestEnv.h"

#include <algorithm>

namespace {

QString resourceDir()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../Resources");
}

QStringList builtFolders()
{
    return QString::fromLatin1(NORVA_BUILT_FOLDERS).split(',', Qt::SkipEmptyParts);
}

// Every image path written as a string literal in the C++ sources of the built folders, relative to the
// resource folder ("pic/bg_msg.png"). Names assembled at run time are not literals and are not seen.
QMap<QString, QString> imagePathsInCode()
{
    static const QRegularExpression literal(
        QStringLiteral("\"(/?(?:[A-Za-z0-9_.\\- ]+/)*[A-Za-z0-9_.\\-]+\\.(?:png|jpg|jpeg|bmp|gif|svg))\""),
        QRegularExpression::CaseInsensitiveOption);
    QMap<QString, QString> paths; // path -> first source naming it
    const QDir root(TestEnv::sourceDir());
    for (const QString& folder : builtFolders()) {
        QDirIterator it(root.filePath(folder), { "*.cpp", "*.h" }, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            QFile f(file);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(f.readAll());
            auto match = literal.globalMatch(text);
            while (match.hasNext()) {
                QString path = match.next().captured(1);
                while (path.startsWith('/'))
                    path.remove(0, 1);
                if (!paths.contains(path))
                    paths.insert(path, root.relativeFilePath(file));
            }
        }
    }
    return paths;
}

} // namespace

class tst_SkinImages : public QObject
{
    Q_OBJECT

private slots:
    void everyImageNamedInTheCodeExists()
    {
        const QMap<QString, QString> paths = imagePathsInCode();
        if (builtFolders().contains("widgets/kit_b")) {
            QVERIFY(paths.contains("pic/bg_msg.png"));
            QVERIFY(paths.contains("pic/Success.png"));
            QVERIFY(paths.contains("VEditSource/slider_image.png"));
            QVERIFY(paths.contains("VEditSource/spinBox_up.png"));
        }
        QVERIFY(!paths.isEmpty());
        const QDir resources(resourceDir());
        QStringList missing;
        for (auto it = paths.constBegin(); it != paths.constEnd(); ++it) {
            if (!QFileInfo(resources.filePath(it.key())).isFile())
                missing << QStringLiteral("%1 (named in %2)").arg(it.key(), it.value());
        }
        QVERIFY2(missing.isEmpty(), qPrintable("missing from " + resourceDir() + ": " + missing.join(", ")));
    }

    void imagesAreAtRatioTwo()
    {
        QDirIterator it(resourceDir(), { "*.png" }, QDir::Files, QDirIterator::Subdirectories);
        int count = 0;
        while (it.hasNext()) {
            const QString file = it.next();
            const QImage image(file);
            QVERIFY2(!image.isNull(), qPrintable(file));
            QVERIFY2(image.width() % 2 == 0 && image.height() % 2 == 0, qPrintable(file));
            ++count;
        }
        QVERIFY(count > 0);
    }

    void dialogSkinIsFlatBetween50And80()
    {
        // Dialogs slice the common skin with corners of 50 or 80: whatever lies between must be one
        // flat colour in each direction, so both slicings draw the same frame.
        const QImage image(QDir(resourceDir()).filePath("image/Common_bg/bg_2.png"));
        QVERIFY(!image.isNull());
        const int w = image.width();
        const int h = image.height();
        const QRgb body = image.pixel(w / 2, h / 2);
        for (int d = 2 * 50; d < 2 * 80; ++d) {
            QCOMPARE(image.pixel(d, h / 2), body);
            QCOMPARE(image.pixel(w - 1 - d, h / 2), body);
            QCOMPARE(image.pixel(w / 2, d), body);
            QCOMPARE(image.pixel(w / 2, h - 1 - d), body);
            // Rows and columns: each corner piece's inner strip matches the edge beside it.
            QCOMPARE(image.pixel(d, 2 * 20), image.pixel(w / 2, 2 * 20));
            QCOMPARE(image.pixel(2 * 20, d), image.pixel(2 * 20, h / 2));
        }
    }

    void layouts_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("cells"); // four-state strips: 4
        QTest::addColumn<QSize>("minimum"); // smallest logical size the drawing code needs
        QTest::addColumn<bool>("square");
        // Nine-grid corners of 58 need more than 2 x 58 logical pixels each way.
        QTest::newRow("message box skin") << "pic/bg_msg.png" << 1 << QSize(117, 117) << false;
        QTest::newRow("push button") << "pic/btn_common.png" << 4 << QSize(80 * 4, 20) << false;
        QTest::newRow("close button") << "pic/btn_close.png" << 4 << QSize(4 * 10, 10) << false;
        QTest::newRow("warning") << "pic/warning.png" << 1 << QSize(24, 24) << true;
        QTest::newRow("success") << "pic/Success.png" << 1 << QSize(24, 24) << true;
        QTest::newRow("error") << "pic/error.png" << 1 << QSize(24, 24) << true;
        QTest::newRow("help") << "pic/help.png" << 1 << QSize(24, 24) << true;
        // Edit fields are nine-grids; the spin box's right corner (a third) must hold its 16-pixel arrows.
        QTest::newRow("edit field") << "VEditSource/edit_background.png" << 1 << QSize(18, 18) << false;
        QTest::newRow("spin field") << "VEditSource/spinBox_bg.png" << 1 << QSize(3 * 17, 22) << false;
        QTest::newRow("spin up") << "VEditSource/spinBox_up.png" << 4 << QSize(4 * 16, 11) << false;
        QTest::newRow("spin down") << "VEditSource/spinBox_down.png" << 4 << QSize(4 * 16, 11) << false;
        // The edit window places the combos' arrow 8 px down 22 px fields, 16-17 px from their right end.
        QTest::newRow("combo arrow") << "VEditSource/cbb_trigonometric.png" << 4 << QSize(4 * 8, 6) << false;
        QTest::newRow("slider thumb") << "VEditSource/slider_image.png" << 4 << QSize(4 * 10, 10) << false;
        // Tracks and fills are drawn with end caps as wide as their pixel height.
        QTest::newRow("slider track") << "VEditSource/slider_bottom.png" << 1 << QSize(16, 2) << false;
        QTest::newRow("slider fill") << "VEditSource/slider_top.png" << 1 << QSize(16, 2) << false;
        QTest::newRow("position track") << "VEditSource/slider_play_bottom.png" << 1 << QSize(16, 2) << false;
        QTest::newRow("position fill") << "VEditSource/slider_play_top.png" << 1 << QSize(16, 2) << false;
        QTest::newRow("check on") << "VEditSource/btn_check_on.png" << 1 << QSize(10, 10) << true;
        QTest::newRow("check off") << "VEditSource/btn_check_off.png" << 1 << QSize(10, 10) << true;
        QTest::newRow("radio on") << "VEditSource/Edit_selections_yes.png" << 1 << QSize(10, 10) << true;
        QTest::newRow("radio off") << "VEditSource/Edit_selections_no.png" << 1 << QSize(10, 10) << true;
        // The application dialogs slice their common skin with corners of 80 and fix their own sizes.
        QTest::newRow("dialog skin") << "image/Common_bg/bg_2.png" << 1 << QSize(380, 170) << false;
        QTest::newRow("light push button")
            << "image/Common_bg/btn_common2.png" << 4 << QSize(75 * 4, 23) << false;
        QTest::newRow("count badge") << "image/Common_bg/btn_count.png" << 1 << QSize(20, 20) << true;
        QTest::newRow("title close") << "image/btn_close.png" << 4 << QSize(16 * 4, 16) << false;
        QTest::newRow("title minimise") << "image/btn_min.png" << 4 << QSize(16 * 4, 16) << false;
        QTest::newRow("title maximise") << "image/btn_max.png" << 4 << QSize(16 * 4, 16) << false;
        QTest::newRow("message title icon") << "pic/msg_title_icon.png" << 1 << QSize(16, 16) << true;
        // The parameter panel slices its background with corners of up to 30; its combo boxes are 120 x 22.
        QTest::newRow("format panel") << "image/Format_Dlg/bg_setting.png" << 1 << QSize(61, 61) << false;
        QTest::newRow("video tab") << "image/Format_Dlg/btn_video.png" << 4 << QSize(4 * 60, 20) << false;
        QTest::newRow("audio tab") << "image/Format_Dlg/btn_audio.png" << 4 << QSize(4 * 60, 20) << false;
        QTest::newRow("default button")
            << "image/Format_Dlg/btn_Default.png" << 4 << QSize(4 * 16, 16) << false;
        QTest::newRow("format combo")
            << "image/Common_bg/bg_combobox3.png" << 4 << QSize(4 * 30, 22) << false;
        // Format tiles draw their icon at 37 x 37.
        QTest::newRow("format icon") << "image/Format/icon_mp4.png" << 1 << QSize(37, 37) << true;
        QTest::newRow("device icon") << "image/Format/icon_phone.png" << 1 << QSize(37, 37) << true;
        // The preview's boxes cut 6 x 6 handles and a 16 x 16 centre mark from one sprite.
        QTest::newRow("box sprite") << "VEditSource/bg_border_line.png" << 1 << QSize(28, 28) << true;
    }

    // Each piece the boxes cut from their sprite (at the corners, the edge middles and the centre, as the
    // boxes compute them) holds a picture, and nothing lies outside those regions, so no cut shows a
    // stray part of a neighbour.
    void boxSpriteRegionsApart()
    {
        const QImage image(QDir(resourceDir()).filePath("VEditSource/bg_border_line.png"));
        QVERIFY(!image.isNull());
        const int iw = image.width() / 2;
        const int ih = image.height() / 2;
        QList<QRect> regions;
        for (int y : { 0, (ih - 6) / 2, ih - 6 })
            for (int x : { 0, (iw - 6) / 2, iw - 6 })
                if (x != (iw - 6) / 2 || y != (ih - 6) / 2)
                    regions << QRect(x, y, 6, 6);
        regions << QRect((iw - 16) / 2, (ih - 16) / 2, 16, 16);
        for (int i = 0; i < regions.size(); ++i)
            for (int j = i + 1; j < regions.size(); ++j)
                QVERIFY(!regions[i].intersects(regions[j]));
        for (const QRect& region : regions) {
            int opaque = 0;
            for (int y = region.top() * 2; y < (region.bottom() + 1) * 2; ++y)
                for (int x = region.left() * 2; x < (region.right() + 1) * 2; ++x)
                    opaque += qAlpha(image.pixel(x, y)) > 128 ? 1 : 0;
            QVERIFY(opaque >= 20);
        }
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QPoint logical(x / 2, y / 2);
                const bool inside = std::any_of(
                    regions.begin(), regions.end(), [&](const QRect& r) { return r.contains(logical); });
                if (!inside)
                    QVERIFY2(qAlpha(image.pixel(x, y)) == 0, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
        }
    }

    void layouts()
    {
        QFETCH(QString, path);
        QFETCH(int, cells);
        QFETCH(QSize, minimum);
        QFETCH(bool, square);
        const QImage image(QDir(resourceDir()).filePath(path));
        QVERIFY2(!image.isNull(), qPrintable(path));
        const QSize logical(image.width() / 2, image.height() / 2);
        QVERIFY(logical.width() >= minimum.width());
        QVERIFY(logical.height() >= minimum.height());
        // Each cell holds a whole number of logical pixels.
        QCOMPARE(image.width() % (2 * cells), 0);
        if (square)
            QCOMPARE(image.width(), image.height());
        if (cells == 4) {
            // The four states differ from each other.
            const int cw = image.width() / 4;
            QSet<QRgb> centres;
            for (int i = 0; i < 4; ++i)
                centres.insert(image.pixel(i * cw + cw / 4, image.height() / 2));
            QCOMPARE(centres.size(), 4);
        }
    }
};

QTEST_MAIN(tst_SkinImages)
#include "tst_SkinImages.moc"

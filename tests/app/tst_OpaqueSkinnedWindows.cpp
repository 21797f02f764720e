// The translucent windows over the main window on a real X server without a compositing manager (Xvfb
// has none, as a plain window manager or a remote desktop has none): read back from the screen, the
// margin around each window shows the main window beneath it, not a black band, and the frame's corners
// are the skin's edge colour.

#include "FormatChooserSetUp.h"
#include "MainWindow.h"
#include "OpaqueSkinFrame.h"
#include "QAboutDlg.h"
#include "QInitProject.h"
#include "QPreferencesDlg.h"
#include "QShowCloseDlg.h"
#include "QSkinImage.h"
#include "QYWMessageBox.h"
#include "TestEnv.h"
#include "TestWait.h"
#include "WindowTranslucency.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtTest/QTest>

#include <functional>
#include <memory>

namespace {

// What the screen shows in the rectangle (global coordinates).
QImage onScreen(const QRect& r)
{
    return QGuiApplication::primaryScreen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).toImage();
}

QString describe(QRgb c)
{
    return QStringLiteral("rgb(%1, %2, %3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
}

bool near(QRgb a, QRgb b, int tolerance)
{
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance
        && qAbs(qBlue(a) - qBlue(b)) <= tolerance;
}

using Opener = std::function<QWidget*(MainWindow&)>;

} // namespace

Q_DECLARE_METATYPE(Opener)

class tst_OpaqueSkinnedWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // As the application starts: its fonts, the message box's margins and bands.
        QInitProject::substituteFonts();
        QInitProject::InitProject(nullptr);
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        // The case this program is about: no compositing manager on the screen.
        QVERIFY(!WindowTranslucency::shows());
    }

    void init() { TestEnv::isolateHome(); }

    void overTheMainWindow_data()
    {
        QTest::addColumn<Opener>("open");
        QTest::addColumn<QString>("skin");
        const auto centred = [](QDialog* dialog, MainWindow& w) {
            w.CenterDlg(*dialog);
            return dialog;
        };
        QTest::newRow("Preferences") << Opener([centred](MainWindow& w) {
            return centred(new QPreferencesDlg(nullptr), w);
        }) << "/image/Common_bg/bg_3.png";
        QTest::newRow("close question")
            << Opener([centred](MainWindow& w) { return centred(new QShowCloseDlg(&w), w); })
            << "/image/Common_bg/bg_2.png";
        QTest::newRow("About") << Opener([centred](MainWindow& w) { return centred(new QAboutDlg(&w), w); })
                               << "/image/Common_bg/bg_2.png";
        QTest::newRow("format chooser") << Opener([](MainWindow& w) {
            FormatWidget* chooser = setUpFormatChooser(false, false);
            w.CenterDlg(*chooser);
            return chooser;
        }) << "/image/Common_bg/bg_4.png";
        QTest::newRow("message box") << Opener([](MainWindow& w) {
            auto* box = new QYWMessageBox(&w);
            box->setButtonStyle(QYWMessageBox::ButtonsYesNo);
            box->setMessageIcon(QYWMessageBox::IconWarning);
            box->setMessage(QStringLiteral("The output folder cannot be written. Choose another one?"));
            return box;
        }) << "/pic/bg_msg.png";
    }

    void overTheMainWindow()
    {
        QFETCH(Opener, open);
        QFETCH(QString, skin);
        MainWindow w;
        w.move(0, 0);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w, TestWait::kMs));
        const QRect under(w.pos(), w.size());
        // The main window as the screen shows it, once it has drawn itself there (the screen is black
        // before; the title band is not).
        const QPoint inside = QPoint(w.width() / 2, 12);
        QTRY_VERIFY_WITH_TIMEOUT(onScreen(under).pixel(inside) != qRgb(0, 0, 0), TestWait::kMs);
        QImage before;
        QTRY_VERIFY_WITH_TIMEOUT((before = onScreen(under)) == onScreen(under), TestWait::kMs);

        QWidget* window = open(w);
        std::unique_ptr<QWidget> owner(window == FormatWidget::getFormatWidget(nullptr) ? nullptr : window);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window, TestWait::kMs));
        const QRect placed = window->geometry();
        QVERIFY2(under.contains(placed), "the window stands over the main window");
        // The skins of the application's windows have a 4-pixel shadow.
        const QRect frame = placed.adjusted(4, 4, -4, -4);
        // Drawn once its middle shows on the screen.
        const QPoint middle = frame.center() - under.topLeft();
        QTRY_VERIFY_WITH_TIMEOUT(onScreen(under).pixel(middle) != before.pixel(middle), TestWait::kMs);
        QImage after;
        QTRY_VERIFY_WITH_TIMEOUT((after = onScreen(under)) == onScreen(under), TestWait::kMs);

        // The margin shows the main window beneath it, unchanged.
        QStringList changed;
        for (int y = placed.top(); y <= placed.bottom(); ++y)
            for (int x = placed.left(); x <= placed.right(); ++x) {
                const QPoint at = QPoint(x, y) - under.topLeft();
                if (frame.contains(x, y) || after.pixel(at) == before.pixel(at))
                    continue;
                if (changed.size() < 5)
                    changed << QStringLiteral("(%1, %2) %3 over %4")
                                   .arg(x)
                                   .arg(y)
                                   .arg(describe(after.pixel(at)), describe(before.pixel(at)));
                else
                    break;
            }
        QVERIFY2(changed.isEmpty(), qPrintable("the margin is drawn: " + changed.join("; ")));
        // The frame is square: its corners are the skin's edge, not the black of a transparent pixel.
        const QRgb edge = OpaqueSkinFrame::edgeColour(QSkinImage::load(QSkinImage::resource(skin))).rgb();
        for (const QPoint& corner :
            { frame.topLeft(), frame.topRight(), frame.bottomLeft(), frame.bottomRight() }) {
            const QRgb shown = after.pixel(corner - under.topLeft());
            QVERIFY2(near(shown, edge, 8), qPrintable(describe(shown) + " for the edge " + describe(edge)));
        }
        window->hide();
    }
};

QTEST_MAIN(tst_OpaqueSkinnedWindows)
#include "tst_OpaqueSkinnedWindows.moc"

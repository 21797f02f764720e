// The skinned windows on a real X server without a compositing manager (Xvfb has none, as a plain window
// manager or a remote desktop has none), read back from the screen: the margin around each translucent
// window over the main window shows the main window beneath it, not a black band, and the frame's corners
// are the skin's edge colour; the main window and the edit window show the desktop around their border,
// not their skin's shadow; the edit window's loading blocker leaves the window to show, with its spinner;
// a window closing over the main window leaves the main window showing in its place at once.

#include "EndlessSource.h"
#include "FormatChooserSetUp.h"
#include "MainWindow.h"
#include "OpaqueSkinFrame.h"
#include "QAboutDlg.h"
#include "QInitProject.h"
#include "QLoadingDlg.h"
#include "QPreferencesDlg.h"
#include "QProgressIndicator.h"
#include "QShowCloseDlg.h"
#include "QSkinImage.h"
#include "QVideoEditingDlg.h"
#include "QWaitForDlg.h"
#include "QYWMessageBox.h"
#include "ScreenRecorder.h"
#include "TestEnv.h"
#include "TestWait.h"
#include "WindowTranslucency.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QX11Info>
#include <QtTest/QTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>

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

// The desktop behind the windows: the root window's own background, as no window manager paints one here.
void paintDesktop(QRgb colour)
{
    xcb_connection_t* connection = QX11Info::connection();
    const xcb_window_t root = QX11Info::appRootWindow();
    // A 24-bit true-colour screen: the pixel value is the colour.
    const uint32_t pixel = colour & 0xffffff;
    xcb_change_window_attributes(connection, root, XCB_CW_BACK_PIXEL, &pixel);
    xcb_clear_area(connection, 0, root, 0, 0, 0, 0);
    xcb_flush(connection);
}

// The screen around a window with a band of the desktop, written for a person to look at.
void keepScreen(const QWidget& window, const QString& name)
{
    const QRect around = window.frameGeometry().adjusted(-24, -24, 24, 24);
    const QString folder = QStringLiteral(NORVA_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    QVERIFY(onScreen(around).save(QDir(folder).filePath(name + ".png")));
}

using Window = std::function<QWidget*()>;

const std::pair<QString, QRgb> kDesktops[]
    = { { QStringLiteral("light"), qRgb(236, 240, 244) }, { QStringLiteral("dark"), qRgb(18, 24, 38) } };

// The skin's border colour seen from a point of its margin going inwards: its first opaque pixel.
QRgb skinBorder(const QImage& skin, QPoint from, QPoint inwards)
{
    QPoint at = from;
    while (skin.valid(at) && qAlpha(skin.pixel(at)) < 255)
        at += inwards;
    return skin.valid(at) ? skin.pixel(at) : 0;
}

// What the screen shows wrong at a window's edge over a desktop of the colour: at the middle of each side
// the skin's margin shows the desktop and the first pixel inside it is the skin's border; at each corner
// the margin shows the desktop and the frame's corner is the border's edge colour (square, as the rounded
// skin leaves it to what lies beneath).
QStringList edgeFaults(const QImage& shown, const QImage& skin, QRgb desktop)
{
    const QMargins margin = OpaqueSkinFrame::margins(skin);
    const QRect outer(QPoint(), shown.size());
    const QRect frame = QRect(QPoint(), outer.size()).marginsRemoved(margin);
    const QPoint mid = frame.center();
    const int w = skin.width();
    const int h = skin.height();
    QStringList faults;
    const auto expect = [&](QPoint at, QRgb wanted, int tolerance, const char* what) {
        const QRgb seen = shown.pixel(at);
        if (!near(seen, wanted, tolerance) && faults.size() < 8)
            faults << QStringLiteral("%1 at (%2, %3): %4 for %5")
                          .arg(QLatin1String(what))
                          .arg(at.x())
                          .arg(at.y())
                          .arg(describe(seen), describe(wanted));
    };
    for (int i = 0; i < margin.left(); ++i)
        expect({ i, mid.y() }, desktop, 0, "outside the left border");
    for (int i = 0; i < margin.top(); ++i)
        expect({ mid.x(), i }, desktop, 0, "outside the top border");
    for (int i = 0; i < margin.right(); ++i)
        expect({ outer.width() - 1 - i, mid.y() }, desktop, 0, "outside the right border");
    for (int i = 0; i < margin.bottom(); ++i)
        expect({ mid.x(), outer.height() - 1 - i }, desktop, 0, "outside the bottom border");
    expect({ frame.left(), mid.y() }, skinBorder(skin, { 0, h / 2 }, { 1, 0 }), 8, "left border");
    expect({ mid.x(), frame.top() }, skinBorder(skin, { w / 2, 0 }, { 0, 1 }), 8, "top border");
    expect({ frame.right(), mid.y() }, skinBorder(skin, { w - 1, h / 2 }, { -1, 0 }), 8, "right border");
    expect({ mid.x(), frame.bottom() }, skinBorder(skin, { w / 2, h - 1 }, { 0, -1 }), 8, "bottom border");
    const QRgb edge = OpaqueSkinFrame::edgeColour(skin).rgb();
    const QRect whole(QPoint(), outer.size());
    for (const auto& [corner, inner] :
        { std::pair { whole.topLeft(), frame.topLeft() }, { whole.topRight(), frame.topRight() },
            { whole.bottomLeft(), frame.bottomLeft() }, { whole.bottomRight(), frame.bottomRight() } }) {
        expect(corner, desktop, 0, "outside a corner");
        expect(inner, edge, 8, "a corner of the border");
    }
    return faults;
}

QStringList edgeFaults(const QWidget& window, const QImage& skin, QRgb desktop)
{
    return edgeFaults(onScreen(window.frameGeometry()), skin, desktop);
}

// Whether the screen's image of a window shows its spinner: the brightest dot is drawn in its full colour.
bool showsSpinner(const QImage& shown, const QProgressIndicator& spinner)
{
    const QRect turning = spinner.geometry();
    for (int y = turning.top(); y <= turning.bottom(); ++y)
        for (int x = turning.left(); x <= turning.right(); ++x)
            if (near(shown.pixel(x, y), spinner.color().rgb(), 24))
                return true;
    return false;
}

// What the screen shows wrong over a loading edit window: inside its border it must show what the
// window draws, its spinner turning in the middle.
QStringList loadingFaults(QVideoEditingDlg& dlg, const QImage& skin)
{
    const QImage shown = onScreen(dlg.frameGeometry());
    const QImage drawn = dlg.grab().toImage();
    const QRect frame = dlg.rect().marginsRemoved(OpaqueSkinFrame::margins(skin));
    const auto* spinner = dlg.findChild<QProgressIndicator*>();
    if (!spinner || !spinner->isVisible())
        return { "the window shows no spinner" };
    // Where the spinner turns, the screen and a drawing taken a moment apart may differ.
    const QRect turning = spinner->geometry();
    QStringList faults;
    int differing = 0;
    QPoint first;
    for (int y = frame.top(); y <= frame.bottom(); ++y)
        for (int x = frame.left(); x <= frame.right(); ++x)
            if (!turning.contains(x, y) && !near(shown.pixel(x, y), drawn.pixel(x, y), 2) && differing++ == 0)
                first = QPoint(x, y);
    if (differing > 0)
        faults << QStringLiteral(
            "%1 pixels differ from what the window draws, the first at (%2, %3): %4 for %5")
                      .arg(differing)
                      .arg(first.x())
                      .arg(first.y())
                      .arg(describe(shown.pixel(first)), describe(drawn.pixel(first)));
    if (!showsSpinner(shown, *spinner))
        faults << "the spinner does not show";
    return faults;
}

} // namespace

Q_DECLARE_METATYPE(Opener)
Q_DECLARE_METATYPE(Window)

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

    void cleanup()
    {
        paintDesktop(qRgb(0, 0, 0));
        WindowTranslucency::setAnswer(std::nullopt);
    }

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

    // A window over the main window going, as the import's progress window goes when the import ends: the
    // screen shows the main window in its place at once, before the program could draw anything (the X
    // server keeps the main window's contents), not the closed window's last picture or black until the
    // main window has drawn the area again, whatever the program does meanwhile.
    void closingShowsTheMainWindowAtOnce_data()
    {
        QTest::addColumn<bool>("deleted");
        QTest::newRow("progress window deleted") << true;
        QTest::newRow("progress window hidden") << false;
    }

    void closingShowsTheMainWindowAtOnce()
    {
        QFETCH(bool, deleted);
        MainWindow w;
        w.move(0, 0);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w, TestWait::kMs));
        const QRect under(w.pos(), w.size());
        QTRY_VERIFY_WITH_TIMEOUT(onScreen(under).pixel(w.width() / 2, 12) != qRgb(0, 0, 0), TestWait::kMs);
        QImage before;
        QTRY_VERIFY_WITH_TIMEOUT((before = onScreen(under)) == onScreen(under), TestWait::kMs);

        auto* progress = new QLoadingDlg(&w);
        w.CenterDlg(*progress);
        progress->show();
        QVERIFY(QTest::qWaitForWindowExposed(progress, TestWait::kMs));
        const QRect placed = progress->geometry();
        QVERIFY(under.contains(placed));
        const QPoint middle = placed.center() - under.topLeft();
        QTRY_VERIFY_WITH_TIMEOUT(onScreen(under).pixel(middle) != before.pixel(middle), TestWait::kMs);

        if (deleted)
            delete progress;
        else
            progress->hide();
        // Once the server has taken the window away, with no event of the program's handled since.
        xcb_connection_t* connection = QX11Info::connection();
        xcb_flush(connection);
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
        const QImage after = onScreen(under);
        if (!deleted)
            delete progress;
        int differing = 0;
        QPoint first;
        for (int y = placed.top(); y <= placed.bottom(); ++y)
            for (int x = placed.left(); x <= placed.right(); ++x) {
                const QPoint at = QPoint(x, y) - under.topLeft();
                if (after.pixel(at) != before.pixel(at) && differing++ == 0)
                    first = at;
            }
        if (differing > 0)
            after.save(
                QDir(QStringLiteral(NORVA_SCREENSHOT_DIR)).filePath("nocompositor_progress_closed.png"));
        QVERIFY2(differing == 0,
            qPrintable(QStringLiteral(
                "%1 pixels of the closed window's area are not the main window's, the first at "
                "(%2, %3): %4 for %5")
                           .arg(differing)
                           .arg(first.x())
                           .arg(first.y())
                           .arg(describe(after.pixel(first)), describe(before.pixel(first)))));
    }

    // The main window and the edit window paint their whole ground: over a light and a dark desktop, the
    // desktop shows around their border, and the border is the skin's, at the window's edge.
    void windowEdgesOverTheDesktop_data()
    {
        QTest::addColumn<Window>("open");
        QTest::addColumn<QString>("skin");
        QTest::addColumn<QRgb>("desktop");
        QTest::addColumn<QString>("screenshot");
        const Window main = [] {
            auto* w = new MainWindow;
            w->move(40, 40);
            w->show();
            return w;
        };
        const Window edit = [] {
            auto* dlg = new QVideoEditingDlg;
            dlg->setVideoFile(TestEnv::fixture("h264_aac.mp4"), 0, 0);
            dlg->move(40, 40);
            dlg->show();
            return dlg;
        };
        for (const auto& [name, desktop] : kDesktops) {
            QTest::newRow(qPrintable("main window, " + name + " desktop"))
                << main << "/image/backgroud.png" << desktop << "nocompositor_main_" + name;
            QTest::newRow(qPrintable("edit window, " + name + " desktop"))
                << edit << "/VEditSource/background.png" << desktop << "nocompositor_edit_" + name;
        }
    }

    void windowEdgesOverTheDesktop()
    {
        QFETCH(Window, open);
        QFETCH(QString, skin);
        QFETCH(QRgb, desktop);
        QFETCH(QString, screenshot);
        paintDesktop(desktop);
        const std::unique_ptr<QWidget> window(open());
        QVERIFY(QTest::qWaitForWindowExposed(window.get(), TestWait::kMs));
        // The edit window loaded, its blocker gone, and drawn again without its spinner.
        if (auto* dlg = qobject_cast<QVideoEditingDlg*>(window.get())) {
            QTRY_VERIFY_WITH_TIMEOUT(dlg->isLoaded(), TestWait::kMs);
            const auto* spinner = dlg->findChild<QProgressIndicator*>();
            QTRY_VERIFY_WITH_TIMEOUT(!showsSpinner(onScreen(dlg->frameGeometry()), *spinner), TestWait::kMs);
        }
        const QImage image = QSkinImage::load(QSkinImage::resource(skin));
        QVERIFY2(!OpaqueSkinFrame::margins(image).isNull(), "the skin has a shadow margin");
        // Once the window has drawn itself on the screen.
        QStringList faults;
        const bool clean = QTest::qWaitFor(
            [&] { return (faults = edgeFaults(*window, image, desktop)).isEmpty(); }, TestWait::kMs);
        keepScreen(*window, screenshot);
        QVERIFY2(clean, qPrintable(faults.join("; ")));
    }

    // The edit window while its source loads: in every frame the screen shows of it, from the first one on,
    // the window shows its spinner (read back frame by frame as a screen recorder sees them); the blocker
    // over it shows nothing of its own, and still keeps the keys and the mouse from the window.
    void loadingShowsTheWindowAndItsSpinner_data()
    {
        QTest::addColumn<QRgb>("desktop");
        QTest::addColumn<QString>("screenshot");
        for (const auto& [name, desktop] : kDesktops)
            QTest::newRow(qPrintable(name + " desktop"))
                << desktop << "nocompositor_edit_" + name + "_loading";
    }

    void loadingShowsTheWindowAndItsSpinner()
    {
        QFETCH(QRgb, desktop);
        QFETCH(QString, screenshot);
        paintDesktop(desktop);
        // A source whose probe reads until it is let go holds the window in its loading for certain.
        QTemporaryDir folder;
        EndlessSource slow(folder.path(), "slow.mpg", EndlessSource::dvdHead());
        QVERIFY(slow.isValid());
        QVideoEditingDlg dlg;
        dlg.setVideoFile(slow.path(), 0, 0);
        dlg.move(40, 40);
        const QImage skin = QSkinImage::load(QSkinImage::resource("/VEditSource/background.png"));
        ScreenRecorder recorder(QRect(dlg.pos(), dlg.size()));
        QVERIFY(recorder.start());

        // Checked from a timer: the blocker's modal loop runs inside the window's show.
        QStringList faults;
        QStringList ended;
        bool done = false;
        QElapsedTimer since;
        QTimer poll;
        connect(&poll, &QTimer::timeout, &dlg, [&] {
            auto* blocker = dlg.findChild<QWaitForDlg*>();
            if (!blocker || !blocker->isVisible() || !slow.reading())
                return;
            if (!since.isValid())
                since.start();
            faults = edgeFaults(dlg, skin, desktop) + loadingFaults(dlg, skin);
            if (!faults.isEmpty() && since.elapsed() < TestWait::kMs)
                return;
            poll.stop();
            keepScreen(dlg, screenshot);
            // Keys and clicks as they come from the screen: the blocker swallows Escape and a close, and
            // the window beneath does not take a click on Cancel.
            QTest::keyClick(blocker->windowHandle(), Qt::Key_Escape);
            QWidget* cancel = dlg.findChild<QWidget*>("m_btnCancel");
            QTest::mouseClick(
                dlg.windowHandle(), Qt::LeftButton, {}, cancel->mapTo(&dlg, cancel->rect().center()));
            blocker->close();
            QCoreApplication::processEvents();
            if (dlg.findChild<QWaitForDlg*>() != blocker || !blocker->isVisible() || !dlg.isVisible())
                ended << "the window stopped loading";
            done = true;
            dlg.reject();
        });
        poll.start(5);
        dlg.show();
        QTRY_VERIFY_WITH_TIMEOUT(done, 2 * TestWait::kMs);
        const QList<ScreenRecorder::Frame> frames = recorder.stop();
        QVERIFY(slow.release());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
        QVERIFY2(ended.isEmpty(), qPrintable(ended.join("; ")));
        // Every frame that shows the window (its border drawn), from the first, has the spinner turning; the
        // window's end is the first frame after them that does not.
        const auto* spinner = dlg.findChild<QProgressIndicator*>();
        QVERIFY(spinner);
        bool shown = false;
        for (int i = 0; i < frames.size(); ++i) {
            const ScreenRecorder::Frame& frame = frames.at(i);
            const bool drawn = edgeFaults(frame.image, skin, desktop).isEmpty();
            if (shown && !drawn)
                break;
            shown = shown || drawn;
            if (!shown || showsSpinner(frame.image, *spinner))
                continue;
            const QString name = screenshot + "_without_spinner";
            frame.image.save(QDir(QStringLiteral(NORVA_SCREENSHOT_DIR)).filePath(name + ".png"));
            QFAIL(qPrintable(
                QString("frame %1 of %2, at %3 ms, shows the window without its spinner (kept as %4)")
                    .arg(i)
                    .arg(frames.size())
                    .arg(frame.ms)
                    .arg(name)));
        }
        QVERIFY2(shown, "no frame showed the window");
    }

    // The loading blocker's shape follows the answer: without a compositing manager no pixel of it is in
    // its shape (a shape, not an empty mask, which means none); with one it keeps its whole shape, as
    // transparent as it paints.
    void blockerShapeFollowsTheAnswer_data()
    {
        QTest::addColumn<bool>("shows");
        QTest::newRow("no compositing manager") << false;
        QTest::newRow("compositing manager") << true;
    }
    void blockerShapeFollowsTheAnswer()
    {
        QFETCH(bool, shows);
        WindowTranslucency::setAnswer(shows);
        QWidget window;
        window.resize(400, 300);
        window.show();
        QWaitForDlg blocker(&window);
        blocker.show();
        if (shows) {
            QCOMPARE(blocker.mask(), QRegion());
        } else {
            QVERIFY(!blocker.mask().isEmpty());
            QVERIFY(!blocker.mask().intersects(blocker.rect()));
        }
    }
};

QTEST_MAIN(tst_OpaqueSkinnedWindows)
#include "tst_OpaqueSkinnedWindows.moc"

/*
 * Drives the web page dialog against small HTTP servers inside the test process and checks what it
 * loads, shows, refuses and hands to the desktop. A typical test prepares a server's answers,
 * attaches spies to the view, gives the dialog a remote and a local address, shows it and waits
 * for loadFinished. One finish means the remote page came in; two mean that it failed and the
 * local page was tried. The local page and the list of opened links are shared by the tests, and
 * that list is emptied before each one.
 */
#include <QBuffer>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFragment>
#include <QTimer>
#include <QtTest/QTest>

#include "AdWebDlg.h"
#include "DesktopOpener.h"
#include "MacWebView.h"
#include "PageServer.h"
#include "QConverterOperate.h"
#include "QImageButton.h"
#include "QTextImageButton.h"
#include "TestEnv.h"
#include "TestWait.h"
#include "qSliderCtrl.h"

namespace {

// Encodes a one-colour 8 x 8 picture in memory. The colour tells the tests which source a picture
// came from, and the size sets it apart from the single pixel that replaces a refused one.
QByteArray png(const QColor& color)
{
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}

// This helper and the two after it find the dialog's children by object name. findChild returns
// null when the name or the type no longer fits, and the callers use the result unchecked.
qSliderCtrl* bar(AdWebDlg& dlg)
{
    return dlg.findChild<qSliderCtrl*>("m_progressBar");
}

QTextImageButton* continueButton(AdWebDlg& dlg)
{
    return dlg.findChild<QTextImageButton*>("m_btnContinue");
}

QTimer* giveUpTimer(AdWebDlg& dlg)
{
    return dlg.findChild<QTimer*>("giveUpTimer");
}

bool buttonsEnabled(AdWebDlg& dlg)
{
    return dlg.closeButton()->isEnabled() && continueButton(dlg)->isEnabled();
}

// Not the opposite of buttonsEnabled: with one button on and the other off, both functions return
// false, so a half-switched state fails either check.
bool buttonsDisabled(AdWebDlg& dlg)
{
    return !dlg.closeButton()->isEnabled() && !continueButton(dlg)->isEnabled();
}

// Where a link with this address is drawn, in the view's viewport.
QPoint linkPosition(QTextBrowser* view, const QString& href)
{
    // The document is a list of blocks, each split into fragments of one format. A link is found
    // by comparing the address in a fragment's format with the href exactly as the page wrote it,
    // not resolved.
    for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().anchorHref() == href) {
                QTextCursor cursor(view->document());
                cursor.setPosition(fragment.position() + 1);
                // The cursor stands just after the link's first character, and its rectangle is a
                // thin upright bar. Two pixels to the left of the bar's centre lies on that
                // character, so a click there hits the link.
                return view->cursorRect(cursor).center() - QPoint(2, 0);
            }
        }
    }
    // Tells the caller that no such link exists; links() checks for x >= 0 before it clicks.
    return QPoint(-1, -1);
}

// Lets everything already queued run: loads start and finish from the event loop, so a second load
// that should not happen would have started by then.
void settle()
{
    // Ten rounds of at least 10 ms each, about a tenth of a second. Going round repeatedly lets
    // events that were queued by earlier events run too.
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(10);
    }
}

} // namespace

class tst_AdWebDlg : public QObject
{
    Q_OBJECT

private:
    // Holds the local page and its picture for the whole run; the directory is removed along with
    // the test object.
    QTemporaryDir m_dir;
    QUrl m_local;
    // The addresses the dialog wanted opened on the desktop, in order, as recorded by the opener
    // that init() installs.
    QList<QUrl> m_opened;

    // The dialog on the server's remote page and the test's local page, shown.
    void open(AdWebDlg& dlg, const QUrl& remote, const QUrl& local = QUrl())
    {
        // The addresses must be set before show(), because showing the dialog is what lets the
        // first load begin. An empty local address stands for the page written in initTestCase.
        dlg.setPages(remote, local.isEmpty() ? m_local : local);
        dlg.show();
    }

private slots:
    void initTestCase()
    {
        TestEnv::isolateHome();
        QVERIFY(m_dir.isValid());
        QFile page(m_dir.filePath("index.html"));
        QVERIFY(page.open(QIODevice::WriteOnly));
        // The picture is named relative to the page, so it is found only if the view resolves it
        // against the page's own directory. Its green differs from the red and blue used on the
        // servers.
        page.write("<html><body><p>Local page</p><img src=\"dot.png\"></body></html>");
        page.close();
        QFile dot(m_dir.filePath("dot.png"));
        QVERIFY(dot.open(QIODevice::WriteOnly));
        dot.write(png(Qt::green));
        dot.close();
        m_local = QUrl::fromLocalFile(m_dir.filePath("index.html"));
    }

    void init()
    {
        m_opened.clear();
        // Records the address and reports success, so that no test starts a real browser or mail
        // program.
        DesktopOpener::setOpener([this](const QUrl& url) {
            m_opened << url;
            return true;
        });
    }

    // Takes the recording opener out again after each test, since it holds a pointer to this
    // object.
    void cleanup() { DesktopOpener::setOpener({}); }

    void setUp()
    {
        AdWebDlg dlg;
        QCOMPARE(dlg.size(), QSize(388, 234));
        QCOMPARE(dlg.minimumSize(), QSize(320, 220));
        QCOMPARE(dlg.maximumSize(), QSize(388, 234));
        QCOMPARE(dlg.title(), QString("Marloven Free Snipwell"));
        QCOMPARE(
            dlg.windowFlags() & (Qt::Dialog | Qt::FramelessWindowHint), Qt::Dialog | Qt::FramelessWindowHint);
        QCOMPARE(AdWebDlg::remotePage(), QUrl("https://www.marloven.com/appad/"));
        QVERIFY(AdWebDlg::localPage().isLocalFile());
        QVERIFY(AdWebDlg::localPage().toLocalFile().endsWith("/Resources/AppAd/index.html"));
        QVERIFY(QFile::exists(AdWebDlg::localPage().toLocalFile()));
        // isHidden() asks whether the child itself was hidden. Testing isVisible() would prove
        // nothing here, as the children of a dialog not yet shown are all invisible.
        QVERIFY(continueButton(dlg)->isHidden());
        QVERIFY(bar(dlg)->isHidden());
        QVERIFY(!giveUpTimer(dlg)->isActive());
        // The start timer already runs from construction. It waits for the dialog to be shown,
        // while the give-up timer waits for a load.
        QVERIFY(dlg.findChild<QTimer*>("startTimer")->isActive());
    }

    // Nothing loads before the dialog shows, however often the start timer ticks.
    void nothingLoadsBeforeShow()
    {
        PageServer server;
        server.page("/appad/", "<p>Remote</p>");
        AdWebDlg dlg;
        dlg.setPages(server.url("/appad/"), m_local);
        QSignalSpy started(dlg.webView(), &MacWebView::loadStarted);
        // Stands for five ticks of the start timer, without waiting for them.
        for (int i = 0; i < 5; ++i)
            dlg.LoadTimer();
        settle();
        QCOMPARE(started.count(), 0);
        QCOMPARE(server.hits.value("/appad/"), 0);
        // The timer has to survive the fruitless ticks, or a dialog shown later would not load at
        // all.
        QVERIFY(dlg.findChild<QTimer*>("startTimer")->isActive());
    }

    void remotePageLoadsAndFreesTheButtons()
    {
        PageServer server;
        server.page("/appad/", "<html><body><p>Remote offer</p><img src=\"pic.png\"></body></html>");
        server.page("/appad/pic.png", png(Qt::red), "image/png");
        AdWebDlg dlg;
        QSignalSpy finished(dlg.webView(), &MacWebView::loadFinished);
        open(dlg, server.url("/appad/"));
        // A single finish, with true, means that the local page was not needed.
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, TestWait::kMs);
        QCOMPARE(finished.first().first().toBool(), true);
        QVERIFY(!dlg.findChild<QTimer*>("startTimer")->isActive());
        QVERIFY(buttonsEnabled(dlg));
        QVERIFY(bar(dlg)->isHidden());
        QVERIFY(dlg.webView()->toPlainText().contains("Remote offer"));
        // Checked with no further wait: the picture must have been fetched, and just once, before
        // loadFinished was emitted.
        QCOMPARE(server.hits.value("/appad/pic.png"), 1);
        const QImage pic = dlg.webView()
                               ->document()
                               ->resource(QTextDocument::ImageResource, QUrl("pic.png"))
                               .value<QImage>();
        QCOMPARE(pic.pixelColor(0, 0), QColor(Qt::red));
        // The view fills the dialog under its title band once the bar is gone.
        QCOMPARE(dlg.webView()->geometry(), QRect(QPoint(4, 26), QPoint(383, 229)));
        // The give-up count stops at its next tick once the page is in.
        dlg.OnLoadOverTime();
        // The timer outlives the load itself; its own slot stops it on finding the page loaded.
        QVERIFY(!giveUpTimer(dlg)->isActive());
        // The late tick must not have started another load.
        QCOMPARE(server.hits.value("/appad/"), 1);
    }

    // While the page comes in: the buttons are off and the bar shows how much has arrived.
    void progressFollowsTheDownload()
    {
        PageServer server;
        PageServer::Answer slow;
        slow.headers << qMakePair(QByteArray("Content-Type"), QByteArray("text/html"));
        slow.body = QByteArray(1000, 'x');
        // The server is to stop after 500 of the 1000 bytes, which holds the load at a known point
        // while the checks below run.
        slow.stallAfter = 500;
        server.answers["/appad/"] = slow;
        AdWebDlg dlg;
        open(dlg, server.url("/appad/"));
        QTRY_VERIFY_WITH_TIMEOUT(bar(dlg)->getValue() > 0, TestWait::kMs);
        QVERIFY(bar(dlg)->isVisible());
        QVERIFY(buttonsDisabled(dlg));
        QVERIFY(giveUpTimer(dlg)->isActive());
        // With one tick a second, the 21 ticks that free the buttons of a hung page take about 21
        // seconds.
        QCOMPARE(giveUpTimer(dlg)->interval(), 1000);
        // Half the page is half of the page's share of the bar.
        QCOMPARE(qRound(bar(dlg)->getValue()), 40);
        // The bar lies over the view's bottom edge, which leaves it room.
        QCOMPARE(bar(dlg)->geometry(), QRect(QPoint(4, 226), QPoint(383, 229)));
        // One pixel above the bar's top edge at 226. When the bar hides, the view grows down to
        // 229.
        QCOMPARE(dlg.webView()->geometry().bottom(), 225);
    }

    // Every way the remote page can fail leads to the local page, loaded once.
    void remoteFailureShowsTheLocalPage_data()
    {
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QByteArray>("body");
        // The word "other" is a marker, not header text. The test replaces it with a Location
        // header that names the second server, whose port is known only at run time.
        QTest::addColumn<QByteArray>("extraHeader");
        QTest::addColumn<bool>("noLength");
        QTest::addColumn<bool>("closedPort");
        const QByteArray html = "<p>Remote offer</p>";
        // Uses an answer that would succeed, so the closed port alone makes this row fail.
        QTest::newRow("no server") << QByteArray("200 OK") << QByteArray("text/html") << html << QByteArray()
                                   << false << true;
        // The error comes with a readable page, whose text must not be shown: the status decides,
        // not the body.
        QTest::newRow("404") << QByteArray("404 Not Found") << QByteArray("text/html") << html << QByteArray()
                             << false << false;
        QTest::newRow("500") << QByteArray("500 Internal Server Error") << QByteArray("text/html") << html
                             << QByteArray() << false << false;
        // The length is passed because the bytes contain zeros, which would end a plain C string.
        // The literal is split after \x7f because the E that follows is a hex digit and would be
        // read as part of the escape.
        QTest::newRow("binary answer") << QByteArray("200 OK") << QByteArray("application/octet-stream")
                                       << QByteArray("\x7f"
                                                     "ELF\x02\x01\x01\0\0\0",
                                              10)
                                       << QByteArray() << false << false;
        // Here the declared type is acceptable and the zero bytes in the body are what gives it
        // away. The length of 7 keeps those bytes in.
        QTest::newRow("binary named html")
            << QByteArray("200 OK") << QByteArray("text/html") << QByteArray("<p>\0\0\0\x01", 7)
            << QByteArray() << false << false;
        QTest::newRow("picture instead of page") << QByteArray("200 OK") << QByteArray("image/png")
                                                 << png(Qt::blue) << QByteArray() << false << false;
        // The tags add 7 bytes to a filling that is exactly the cap, so the body is over it by 7.
        const QByteArray huge = "<p>" + QByteArray(MacWebView::kMaxPageBytes, 'x') + "</p>";
        QTest::newRow("over the cap, announced")
            << QByteArray("200 OK") << QByteArray("text/html") << huge << QByteArray() << false << false;
        // Differs from the row above in noLength alone. With no size announced, the limit has to
        // act on the bytes as they arrive.
        QTest::newRow("over the cap, unannounced")
            << QByteArray("200 OK") << QByteArray("text/html") << huge << QByteArray() << true << false;
        QTest::newRow("redirect to another host") << QByteArray("302 Found") << QByteArray("text/html")
                                                  << QByteArray() << QByteArray("other") << false << false;
    }

    void remoteFailureShowsTheLocalPage()
    {
        QFETCH(QByteArray, status);
        QFETCH(QByteArray, type);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, extraHeader);
        QFETCH(bool, noLength);
        QFETCH(bool, closedPort);
        PageServer server;
        // Runs in every row, but only the redirect row points to it. The check near the end that
        // it had no hits shows that the redirect was refused before a request went out.
        PageServer other;
        other.page("/appad/", "<p>Elsewhere</p>");
        PageServer::Answer answer;
        answer.status = status;
        answer.headers << qMakePair(QByteArray("Content-Type"), type);
        answer.body = body;
        answer.noLength = noLength;
        if (extraHeader == "other") {
            // Same path and port family, but another host name for the loopback.
            answer.headers << qMakePair(QByteArray("Location"),
                QString("http://localhost:%1/appad/").arg(other.serverPort()).toLatin1());
        }
        server.answers["/appad/"] = answer;
        QUrl remote = server.url("/appad/");
        if (closedPort) {
            // Listening on port 0 makes the system pick a free port. The number is read while the
            // probe still listens; the probe closes at the end of this block, so nothing answers
            // there when the dialog connects.
            QTcpServer probe;
            probe.listen(QHostAddress::LocalHost, 0);
            remote.setPort(probe.serverPort());
        }

        AdWebDlg dlg;
        // Both spies are attached before the dialog opens, so that the very first start is counted
        // as well.
        QSignalSpy started(dlg.webView(), &MacWebView::loadStarted);
        QSignalSpy finished(dlg.webView(), &MacWebView::loadFinished);
        open(dlg, remote);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, TestWait::kMs);
        // Two finishes have been seen; this gives a wrongly repeated load time to show up before
        // the counts are compared again.
        settle();
        QCOMPARE(started.count(), 2);
        QCOMPARE(finished.count(), 2);
        // The order matters: first the remote failure, then the local success.
        QCOMPARE(finished.at(0).first().toBool(), false);
        QCOMPARE(finished.at(1).first().toBool(), true);
        QCOMPARE(dlg.webView()->url(), m_local);
        QVERIFY(dlg.webView()->toPlainText().contains("Local page"));
        QVERIFY(!dlg.webView()->toPlainText().contains("Remote offer"));
        QVERIFY(buttonsEnabled(dlg));
        QVERIFY(bar(dlg)->isHidden());
        QCOMPARE(other.hits.value("/appad/"), 0);
        // The local page's own picture, read from beside it.
        const QImage dot = dlg.webView()
                               ->document()
                               ->resource(QTextDocument::ImageResource, QUrl("dot.png"))
                               .value<QImage>();
        QCOMPARE(dot.pixelColor(0, 0), QColor(Qt::green));
    }

    // A redirect within the site is followed; links then resolve against where the page came from.
    void redirectWithinTheSiteIsFollowed()
    {
        PageServer server;
        PageServer::Answer moved;
        moved.status = "301 Moved Permanently";
        moved.headers << qMakePair(QByteArray("Location"), QByteArray("/appad/home/index.html"));
        server.answers["/appad/"] = moved;
        // Only the page in /appad/home/ has a picture beside it. Resolved against the address
        // first asked for, pic.png would become /appad/pic.png, which this server was not given.
        server.page("/appad/home/index.html", "<p>Moved offer</p><img src=\"pic.png\">");
        server.page("/appad/home/pic.png", png(Qt::red), "image/png");
        AdWebDlg dlg;
        QSignalSpy finished(dlg.webView(), &MacWebView::loadFinished);
        open(dlg, server.url("/appad/"));
        // The redirect and the page it leads to count as one load, so there is one finish.
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, TestWait::kMs);
        QCOMPARE(finished.first().first().toBool(), true);
        QVERIFY(dlg.webView()->toPlainText().contains("Moved offer"));
        QCOMPARE(server.hits.value("/appad/home/pic.png"), 1);
    }

    // The mended fault: a local page that fails as well is not loaded again and again; the user may leave.
    void failingLocalPageFreesTheButtons()
    {
        // No page is registered on this server, so the remote load fails first and the dialog
        // turns to the missing local file.
        PageServer server;
        AdWebDlg dlg;
        QSignalSpy started(dlg.webView(), &MacWebView::loadStarted);
        QSignalSpy finished(dlg.webView(), &MacWebView::loadFinished);
        open(dlg, server.url("/appad/"), QUrl::fromLocalFile(m_dir.filePath("missing.html")));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, TestWait::kMs);
        settle();
        QCOMPARE(started.count(), 2);
        QCOMPARE(finished.count(), 2);
        QCOMPARE(finished.at(1).first().toBool(), false);
        // With neither page available the user must still be able to close the dialog, so the
        // second failure frees the buttons just as a success does.
        QVERIFY(buttonsEnabled(dlg));
        QVERIFY(bar(dlg)->isHidden());
        QCOMPARE(server.hits.value("/appad/"), 1);
    }

    // A page that never comes: the buttons stay off for 20 give-up ticks and come on at the 21st; the bar
    // stays up.
    void hungPageFreesTheButtonsAfter21Ticks()
    {
        PageServer server;
        PageServer::Answer hang;
        hang.silent = true;
        server.answers["/appad/"] = hang;
        AdWebDlg dlg;
        // The test gives the ticks by hand: the timer's own, a second apart, would add to the count
        // while a loaded machine takes its time to start the load.
        const QSignalBlocker handTicksOnly(giveUpTimer(dlg));
        open(dlg, server.url("/appad/"));
        // The give-up count restarts when a load starts. Ticks given before that would be lost and
        // the 21st would come too late.
        QTRY_VERIFY_WITH_TIMEOUT(giveUpTimer(dlg)->isActive(), TestWait::kMs);
        QTRY_COMPARE_WITH_TIMEOUT(server.hits.value("/appad/"), 1, TestWait::kMs);
        for (int tick = 1; tick <= 20; ++tick) {
            dlg.OnLoadOverTime();
            QVERIFY2(buttonsDisabled(dlg), qPrintable(QString("tick %1").arg(tick)));
        }
        // Twenty ticks have not stopped the timer; the next one both enables the buttons and stops
        // it.
        QVERIFY(giveUpTimer(dlg)->isActive());
        dlg.OnLoadOverTime();
        QVERIFY(buttonsEnabled(dlg));
        QVERIFY(!giveUpTimer(dlg)->isActive());
        QVERIFY(bar(dlg)->isVisible());
        // Giving up frees the user but does not cancel the load: the page would still be shown if
        // it came.
        QVERIFY(dlg.webView()->isLoading());
    }

    // Every load start counts from zero again, the local page's too.
    void everyLoadStartRestartsTheCount()
    {
        PageServer server;
        PageServer::Answer hang;
        hang.silent = true;
        server.answers["/appad/"] = hang;
        server.answers["/appad/again"] = hang;
        AdWebDlg dlg;
        // Ticks by hand only, as above.
        const QSignalBlocker handTicksOnly(giveUpTimer(dlg));
        open(dlg, server.url("/appad/"));
        QTRY_VERIFY_WITH_TIMEOUT(giveUpTimer(dlg)->isActive(), TestWait::kMs);
        for (int tick = 0; tick < 15; ++tick)
            dlg.OnLoadOverTime();
        // Made after the first load has started, so the one start it waits for is that of the
        // second load.
        QSignalSpy started(dlg.webView(), &MacWebView::loadStarted);
        dlg.webView()->load(server.url("/appad/again"));
        QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, TestWait::kMs);
        // Together with the 15 ticks before, this makes 35. Had the count gone on, the buttons
        // would have come on at the 6th tick of this loop; they stay off because the new load set
        // it back to zero.
        for (int tick = 0; tick < 20; ++tick)
            dlg.OnLoadOverTime();
        QVERIFY(buttonsDisabled(dlg));
        dlg.OnLoadOverTime();
        QVERIFY(buttonsEnabled(dlg));
    }

    // Links: away from the page to the desktop's browser; to the page itself into the view; within the
    // page a scroll; scripts nowhere.
    void links_data()
    {
        QTest::addColumn<QString>("href");
        QTest::addColumn<QString>("opened");
        // How often the page is requested in all, the first load included: 1 means that the click
        // loaded nothing, 2 that it loaded the page again.
        QTest::addColumn<int>("pageLoads");
        QTest::newRow("another site") << "https://www.example.org/offer"
                                      << "https://www.example.org/offer" << 1;
        // Being on the same site is not enough to stay in the view; any address other than the
        // page's own goes to the desktop.
        QTest::newRow("another page of the site") << "/appad/more.html"
                                                  << "server:/appad/more.html" << 1;
        QTest::newRow("mail") << "mailto:sales@example.org"
                              << "mailto:sales@example.org" << 1;
        QTest::newRow("the page itself") << "server:/appad/"
                                         << "" << 2;
        // Resolved against /appad/ this is the page's own address, so it must act like the full
        // address in the row above.
        QTest::newRow("the page itself, relative") << "./"
                                                   << "" << 2;
        QTest::newRow("a place on the page") << "#end"
                                             << "" << 1;
        QTest::newRow("script") << "javascript:alert(1)"
                                << "" << 1;
        // A page from the network must not get a local file opened, neither in the view nor on the
        // desktop.
        QTest::newRow("local file") << "file:///etc/passwd"
                                    << "" << 1;
    }

    void links()
    {
        QFETCH(QString, href);
        QFETCH(QString, opened);
        QFETCH(int, pageLoads);
        PageServer server;
        // The server's port is known only now, so the rows write "server:" in its place and it is
        // filled in here, in the link and in the expected address alike.
        const QString root = server.url("").toString();
        href.replace("server:", root);
        opened.replace("server:", root);
        server.page("/appad/",
            QString(
                "<html><body><p><a href=\"%1\">Go there</a></p><p><a name=\"end\">End</a></p></body></html>")
                .arg(href)
                .toUtf8());
        AdWebDlg dlg;
        QSignalSpy finished(dlg.webView(), &MacWebView::loadFinished);
        open(dlg, server.url("/appad/"));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, TestWait::kMs);
        const QPoint at = linkPosition(dlg.webView(), href);
        QVERIFY(at.x() >= 0);
        // Goes to the viewport, because that is the widget which receives the mouse in a scroll
        // area and the one whose coordinates linkPosition returns.
        QTest::mouseClick(dlg.webView()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        // Rows that expect a reload wait for it here. For the others settle() allows time in which
        // an unwanted load would appear.
        if (pageLoads > 1)
            QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, TestWait::kMs);
        settle();
        QCOMPARE(server.hits.value("/appad/"), pageLoads);
        QCOMPARE(finished.count(), pageLoads);
        QCOMPARE(m_opened, opened.isEmpty() ? QList<QUrl>() : QList<QUrl> { QUrl(opened) });
        // The view's address stays the page's own in every row, also after a click on a place
        // within the page.
        QCOMPARE(dlg.webView()->url(), server.url("/appad/"));
        QVERIFY(buttonsEnabled(dlg));
    }

    // Script text is neither run nor shown; the page around it is.
    void scriptsAreNotRun()
    {
        PageServer server;
        // Four ways to carry a script: in the head, in an upper-case tag with an attribute, in an
        // onclick handler, and in a last element that is never closed.
        server.page("/appad/",
            "<html><head><script>var seen = 'HEADCODE';</script></head><body><p>Before</p>"
            "<SCRIPT type=\"text/javascript\">document.write('WRITTEN');</SCRIPT>"
            "<p onclick=\"alert('CLICK')\">After</p><script>unclosed('TAILCODE')");
        AdWebDlg dlg;
        QSignalSpy finished(dlg.webView(), &MacWebView::loadFinished);
        open(dlg, server.url("/appad/"));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, TestWait::kMs);
        QCOMPARE(finished.first().first().toBool(), true);
        const QString text = dlg.webView()->toPlainText();
        QVERIFY(text.contains("Before"));
        QVERIFY(text.contains("After"));
        // "document" occurs only in the source of the second script, so finding it would mean that
        // code was shown as text. WRITTEN would turn up if the script were either shown or run.
        for (const char* code : { "HEADCODE", "WRITTEN", "document", "CLICK", "TAILCODE" })
            QVERIFY2(!text.contains(code), code);
    }

    // Pictures come only from the page's own site, each within its caps of bytes and pixels; those
    // refused leave the page shown with the others.
    void picturesStayWithinTheirLimits()
    {
        PageServer server;
        PageServer other;
        other.page("/track.png", png(Qt::blue), "image/png");
        // A valid picture padded past the byte cap (readers ignore what follows its end).
        const QByteArray padded = png(Qt::yellow) + QByteArray(MacWebView::kMaxImageBytes, '\0');
        // A small file announcing a picture over the pixel budget.
        QImage wide(5000, 5000, QImage::Format_Mono);
        // One even colour compresses very well, so 25 million pixels fit into a small file.
        wide.fill(0);
        QByteArray huge;
        QBuffer buffer(&huge);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(wide.save(&buffer, "PNG"));
        // Makes sure that the byte cap cannot be what refuses this picture, which leaves the pixel
        // budget as the reason.
        QVERIFY(huge.size() < MacWebView::kMaxImageBytes);
        // Six pictures, of which only ok.png may be shown: the others are on another host, too
        // many bytes, too many pixels, absent, and a local file named by a network page.
        server.page("/appad/",
            QString("<p>Offer</p><img src=\"http://localhost:%1/track.png\"><img src=\"padded.png\">"
                    "<img src=\"huge.png\"><img src=\"gone.png\"><img src=\"ok.png\"><img src=\"%2\">")
                .arg(other.serverPort())
                .arg(QUrl::fromLocalFile(m_dir.filePath("dot.png")).toString())
                .toUtf8());
        server.page("/appad/padded.png", padded, "image/png");
        server.page("/appad/huge.png", huge, "image/png");
        server.page("/appad/ok.png", png(Qt::red), "image/png");
        AdWebDlg dlg;
        QSignalSpy finished(dlg.webView(), &MacWebView::loadFinished);
        open(dlg, server.url("/appad/"));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, TestWait::kMs);
        // The refusals do not make the load fail, so the local page is not called in.
        QCOMPARE(finished.first().first().toBool(), true);
        // Refused by its address alone; the other host never learns that the page was opened.
        QCOMPARE(other.hits.value("/track.png"), 0);
        QCOMPARE(server.hits.value("/appad/gone.png"), 1);
        QCOMPARE(server.hits.value("/appad/huge.png"), 1);
        // What the page shows for a picture; a refused one is a single clear pixel that takes no room.
        auto picture = [&dlg](const QString& name) {
            const QImage image = dlg.webView()
                                     ->document()
                                     ->resource(QTextDocument::ImageResource, QUrl(name))
                                     .value<QImage>();
            // Turns the one-pixel replacement into a null image, so the loop below can test each
            // refused picture with isNull().
            return image.size() == QSize(1, 1) ? QImage() : image;
        };
        // Also proves that the lookup finds a picture that is there, without which the null
        // results below would say little.
        QCOMPARE(picture("ok.png").pixelColor(0, 0), QColor(Qt::red));
        for (const QString& refused : { QString("padded.png"), QString("huge.png"), QString("gone.png"),
                 QString("http://localhost:%1/track.png").arg(other.serverPort()),
                 QUrl::fromLocalFile(m_dir.filePath("dot.png")).toString() })
            QVERIFY2(picture(refused).isNull(), qPrintable(refused));
        QVERIFY(dlg.webView()->toPlainText().contains("Offer"));
        QVERIFY(buttonsEnabled(dlg));
    }

    // The title-bar close button ends the dialog once it is free.
    void closeButtonEndsTheDialog()
    {
        PageServer server;
        server.page("/appad/", "<p>Remote offer</p>");
        AdWebDlg dlg;
        dlg.setPages(server.url("/appad/"), m_local);
        QSignalSpy finished(dlg.webView(), &MacWebView::loadFinished);
        // exec() does not return until the dialog ends, so the waiting and the click are queued
        // beforehand and run inside its event loop. A check that fails in here leaves just this
        // function, and the fallback timer below then ends exec().
        QTimer::singleShot(0, &dlg, [&] {
            QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, TestWait::kMs);
            QVERIFY(buttonsEnabled(dlg));
            QTest::mouseClick(dlg.closeButton(), Qt::LeftButton);
        });
        // Should the click not come, the dialog ends anyway, with a result that fails the test.
        QTimer::singleShot(TestWait::kMs, &dlg, [&dlg] { dlg.done(-1); });
        // Rejected is 0, so the -1 of the fallback cannot be taken for a proper close.
        QCOMPARE(dlg.exec(), int(QDialog::Rejected));
        QVERIFY(!dlg.isVisible());
    }

    // Escape and Return leave the dialog open.
    void keysDoNotEndTheDialog()
    {
        PageServer server;
        server.page("/appad/", "<p>Remote offer</p>");
        AdWebDlg dlg;
        open(dlg, server.url("/appad/"));
        // The keys are sent while the buttons are usable, so disabled buttons cannot be the reason
        // that nothing happens.
        QTRY_VERIFY_WITH_TIMEOUT(buttonsEnabled(dlg), TestWait::kMs);
        // A plain QDialog closes on Escape, and Return presses its default button; this dialog has
        // to hold back both.
        QTest::keyClick(&dlg, Qt::Key_Escape);
        QTest::keyClick(&dlg, Qt::Key_Return);
        QVERIFY(dlg.isVisible());
    }

    // The shipped page, in the language in use, loads with all its pictures.
    void shippedPageLoads_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text");
        QTest::newRow("English") << "English"
                                 << "index.html"
                                 << "Keep only the parts you want";
        QTest::newRow("German") << "German"
                                << "index_de.html"
                                << "Nur die gewünschten Teile behalten";
        QTest::newRow("French") << "French"
                                << "index_fr.html"
                                << "Ne gardez que les parties voulues";
        QTest::newRow("Japanese") << "Japanese"
                                  << "index_ja.html"
                                  << "必要な部分だけを残す";
        QTest::newRow("Chinese") << "Chinese"
                                 << "index_zh_CN.html"
                                 << "只保留需要的片段";
    }

    void shippedPageLoads()
    {
        QFETCH(QString, language);
        QFETCH(QString, file);
        QFETCH(QString, text);
        // The local page's address depends on the language at the moment of the call. English is
        // set back straight after, before a check can leave the function, so a failure does not
        // carry the language into later tests.
        QConverterOperate::setLanguageType(language);
        const QUrl page = AdWebDlg::localPage();
        QConverterOperate::setLanguageType("English");
        QCOMPARE(page.fileName(), file);
        // Has no pages, so the remote load fails and the shipped page arrives as the second load.
        PageServer server;
        AdWebDlg dlg;
        dlg.setPages(server.url("/appad/"), page);
        QSignalSpy finished(dlg.webView(), &MacWebView::loadFinished);
        dlg.show();
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, TestWait::kMs);
        QCOMPARE(finished.at(1).first().toBool(), true);
        const QString shown = dlg.webView()->toPlainText();
        QVERIFY(shown.contains("Free Snipwell"));
        QVERIFY2(shown.contains(text), qPrintable(shown));
        for (const char* name :
            { "images/hero.png", "images/cut.png", "images/join.png", "images/edit.png" }) {
            const QImage image = dlg.webView()
                                     ->document()
                                     ->resource(QTextDocument::ImageResource, QUrl(name))
                                     .value<QImage>();
            // A picture that could not be loaded is one pixel wide, so anything wider is the real
            // one.
            QVERIFY2(image.width() > 1, name);
        }
        // The page fits the view: no scroll bar on the dialog's own size.
        QVERIFY(!dlg.webView()->verticalScrollBar()->isVisible());
    }
};

// Supplies main() with a QApplication for the widgets. The moc output is included below because
// the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(tst_AdWebDlg)
#include "tst_AdWebDlg.moc"

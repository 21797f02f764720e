// The plain information box, the skinned message box with its style word, and the small common dialog
// with its link; dialogs are run modally and answered from timers as a user would.

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QtTest/QTest>

#include "KitATestSupport.h"
#include "QImageButton.h"
#include "QMessageCommonDlg.h"
#include "QMessageLayout.h"
#include "QTextImageButton.h"
#include "QYWMessageDlg.h"
#include "ShowMessage.h"

using namespace KitATest;

// Receives the links the dialogs open instead of a browser.
class LinkCatcher : public QObject
{
    Q_OBJECT

public:
    // Links in the order they were opened, so a test can check how many calls arrived as well as
    // which address each one carried.
    QList<QUrl> urls;

public slots:
    // QDesktopServices finds this method by the name given to setUrlHandler and calls it through
    // the meta-object system. It therefore has to stay a slot named open that takes one QUrl.
    void open(const QUrl& url) { urls << url; }
};

// Modal tests share one pattern. A zero-delay timer is armed first, then the blocking call starts
// its own event loop, and the timer fires inside that loop to inspect and answer the dialog. What
// the handler sees goes into locals captured by reference and is compared once the call has
// returned. A failing QVERIFY or QCOMPARE inside a lambda leaves just the lambda, which is why
// some handlers also set a flag for the test to check. The layout tests need no window and call
// QMessageLayout directly.
class tst_MessageDialogs : public QObject
{
    Q_OBJECT

    QFont messageFont() const
    {
        // The size is set in pixels rather than points, so it does not vary with the screen's
        // resolution. Glyph widths still depend on the font the system supplies, so the layout
        // tests measure text instead of hard-coding widths.
        QFont font(QStringLiteral("Tahoma"));
        font.setPixelSize(12);
        return font;
    }

private slots:
    void showMessage_data()
    {
        QTest::addColumn<unsigned int>("number");
        QTest::newRow("0") << 0u;
        // Both rows expect the same box and the same result, so the number passed in must not
        // change either.
        QTest::newRow("any number") << 0x412u;
    }

    void showMessage()
    {
        QFETCH(unsigned int, number);
        QString title;
        QString text;
        QList<QMessageBox::StandardButton> buttons;
        bool parentless = false;
        // This has to be armed before ShowMessage, which does not return until the box is
        // answered. The box is not handed to the caller, so the handler fetches it as the active
        // modal widget.
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            parentless = box->parentWidget() == nullptr;
            for (QAbstractButton* b : box->buttons())
                buttons << box->standardButton(b);
            // Ok is the sole button, so QMessageBox treats it as the escape button and closing the
            // window counts as pressing it.
            box->close();
        });
        const int result = ShowMessage(QStringLiteral("Saved."), QStringLiteral("Title"), number);
        // 0x400 is the numeric value of QMessageBox::Ok.
        QCOMPARE(result, 0x400);
        QCOMPARE(title, QString("Title"));
        QCOMPARE(text, QString("Saved."));
        QVERIFY(parentless);
        QCOMPARE(buttons, QList<QMessageBox::StandardButton> { QMessageBox::Ok });
    }

    void showMessageFromCStrings()
    {
        // Starts non-empty so that the final comparison with an empty string proves the handler
        // really read the box.
        QString text = "unset";
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            text = box->text();
            // Return activates the default button, which covers the keyboard route; the previous
            // test closes the window instead.
            QTest::keyClick(box, Qt::Key_Return);
        });
        // A null text pointer must still give a working box with empty text and the usual result.
        QCOMPARE(ShowMessage(nullptr, "Title", 1u), 0x400);
        QCOMPARE(text, QString());
    }

    // Each row gives a style word, the button to press, and the result, labels and visibility
    // expected. Closing by the corner button gives the same result as the cancel button of that
    // style: 0x10000 for 0x412, and 0x400000 for 0.
    void styleWord_data()
    {
        QTest::addColumn<unsigned int>("style");
        QTest::addColumn<QString>("press"); // ok, cancel, close
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("okText");
        QTest::addColumn<QString>("cancelText");
        QTest::addColumn<bool>("cancelShown");
        QTest::newRow("0x412 yes") << 0x412u << "ok" << 0x4000 << "YES"
                                   << "NO" << true;
        QTest::newRow("0x412 no") << 0x412u << "cancel" << 0x10000 << "YES"
                                  << "NO" << true;
        QTest::newRow("0x412 close") << 0x412u << "close" << 0x10000 << "YES"
                                     << "NO" << true;
        QTest::newRow("0x100 ok") << 0x100u << "ok" << 0x400 << "OK"
                                  << "Stop" << true;
        QTest::newRow("0x100 stop") << 0x100u << "cancel" << 0x400000 << "OK"
                                    << "Stop" << true;
        // With one button the cancel button is hidden but keeps its "Stop" label, so the label
        // check holds for these rows too.
        QTest::newRow("0 one button") << 0u << "ok" << 0x400 << "OK"
                                      << "Stop" << false;
        QTest::newRow("0 close") << 0u << "close" << 0x400000 << "OK"
                                 << "Stop" << false;
        // This style is answered through cancel because its first button leaves the dialog open,
        // as restartDoesNotClose shows; pressing ok here would keep exec from returning.
        QTest::newRow("0x200 restart later") << 0x200u << "cancel" << 0x400000 << "Restart"
                                             << "Restart Later" << true;
    }

    void styleWord()
    {
        QFETCH(unsigned int, style);
        QFETCH(QString, press);
        QFETCH(int, result);
        QFETCH(QString, okText);
        QFETCH(QString, cancelText);
        QFETCH(bool, cancelShown);
        QYWMessageDlg dlg;
        dlg.SetMessage(QStringLiteral("Overwrite the file?"));
        dlg.SetMessageStyle(style);
        // The buttons are looked up by object name, so renaming them in the dialog makes these
        // lookups return null and the check below fail.
        auto* ok = dlg.findChild<QTextImageButton*>("m_btnOk");
        auto* cancel = dlg.findChild<QTextImageButton*>("m_btnCancel");
        auto* close = dlg.findChild<QImageButton*>("m_btnClose");
        QVERIFY(ok && cancel && close);
        // Set after the label and geometry checks in the handler, so a failed check there also
        // fails the QVERIFY after exec.
        bool shownRight = false;
        // The checks run while the dialog is open, because isVisible is false for any child of a
        // window that is not shown.
        QTimer::singleShot(0, this, [&] {
            QCOMPARE(ok->getBtnText(), okText);
            QCOMPARE(cancel->getBtnText(), cancelText);
            QCOMPARE(cancel->isVisible(), cancelShown);
            QCOMPARE(ok->size(), QSize(80, 25));
            // Buttons sit 20 pixels above the bottom, the last one 20 (two) or 25 (one) from the right.
            QCOMPARE(ok->y(), dlg.height() - 25 - 20);
            // In a window 307 wide, cancel starts at 207 and ok at 117. Ok ends at 197, which
            // leaves a gap of 10 between the two.
            if (cancelShown) {
                QCOMPARE(cancel->x(), dlg.width() - 80 - 20);
                QCOMPARE(ok->x(), dlg.width() - 80 - 80 - 30);
            } else {
                // A lone button in a window 307 wide starts at 202 and ends 25 short of the right
                // edge.
                QCOMPARE(ok->x(), dlg.width() - 80 - 25);
            }
            QCOMPARE(close->pos(), QPoint(dlg.width() - close->width() - 8, 8));
            shownRight = true;
            // The casts give the conditional expression one common type, since ok and cancel are
            // of a different class from close.
            QAbstractButton* target = press == "ok" ? static_cast<QAbstractButton*>(ok)
                : press == "cancel"                 ? static_cast<QAbstractButton*>(cancel)
                                                    : close;
            QTest::mouseClick(target, Qt::LeftButton);
        });
        QCOMPARE(dlg.exec(), result);
        QVERIFY(shownRight);
    }

    // The first button of style 0x200 must leave the dialog running; the cancel button then ends
    // it, so exec returns the cancel result.
    void restartDoesNotClose()
    {
        QYWMessageDlg dlg;
        dlg.SetMessageStyle(0x200);
        auto* ok = dlg.findChild<QTextImageButton*>("m_btnOk");
        auto* cancel = dlg.findChild<QTextImageButton*>("m_btnCancel");
        bool stillOpen = false;
        QTimer::singleShot(0, this, [&] {
            QTest::mouseClick(ok, Qt::LeftButton);
            // Lets queued events run, so that a close posted by the click would take effect before
            // visibility is read.
            QTest::qWait(10);
            stillOpen = dlg.isVisible();
            QTest::mouseClick(cancel, Qt::LeftButton);
        });
        QCOMPARE(dlg.exec(), 0x400000);
        QVERIFY(stillOpen);
    }

    void formAndSkin()
    {
        QYWMessageDlg dlg;
        QCOMPARE(dlg.objectName(), QString("QYWMessageDlg"));
        QCOMPARE(dlg.windowTitle(), QString("Dialog"));
        QVERIFY(dlg.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(dlg.testAttribute(Qt::WA_TranslucentBackground));
        dlg.SetMessage(QStringLiteral("Short."));
        dlg.SetMessageStyle(0x412);
        dlg.show();
        QCOMPARE(dlg.size(), QSize(307, 190));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // The expected place is the middle of the whole primary screen, not of the area left free
        // by panels. Using moveCenter applies Qt's own integer rounding for the odd width.
        QRect centred(QPoint(), QSize(307, 190));
        centred.moveCenter(screen.center());
        QCOMPARE(dlg.geometry(), centred);
        const QImage out = render(&dlg);
        // The warning icon (24 x 24) sits 10 pixels left of the message, centred on it and 4 lower.
        const QRect message = dlg.messageRect();
        // Ten pixels of gap plus half the icon's 24 give the horizontal centre: a message starting
        // at x 100 would put it at 78. The colour is then probed 6 pixels below that centre.
        const QPoint iconCentre(message.left() - 10 - 12, message.center().y() + 4);
        QVERIFY2(near(out.pixelColor(iconCentre + QPoint(0, 6)), QColor(232, 163, 61), 30),
            qPrintable(describe(out.pixelColor(iconCentre + QPoint(0, 6)))));
        // The skin is drawn: the body is opaque.
        QCOMPARE(out.pixelColor(150, 100).alpha(), 255);
        dlg.close();
    }

    void messageBoxDragsByItsTop_data()
    {
        QTest::addColumn<int>("offsetY");
        QTest::addColumn<bool>("moves");
        // These rows sit on either side of the limit: 38 is the last row that drags the window and
        // 39 the first that does not.
        QTest::newRow("38") << 38 << true;
        QTest::newRow("39") << 39 << false;
    }

    void messageBoxDragsByItsTop()
    {
        QFETCH(int, offsetY);
        QFETCH(bool, moves);
        QYWMessageDlg dlg;
        dlg.setMovePos(50, 60);
        dlg.show();
        // Read back after show, so the expected position is relative to wherever the window really
        // landed.
        const QPoint origin = dlg.geometry().topLeft();
        press(&dlg, origin + QPoint(100, offsetY));
        // The pointer travels 30 right and 20 down from the press point, and a dragged window has
        // to move by exactly that much.
        move(&dlg, origin + QPoint(130, offsetY + 20), Qt::LeftButton);
        release(&dlg, origin + QPoint(130, offsetY + 20));
        QCOMPARE(dlg.geometry().topLeft(), moves ? origin + QPoint(30, 20) : origin);
        dlg.close();
    }

    // A value of -1 means the number depends on the font: a height of -1 is not checked, and an x
    // of -1 switches to the centring check. Empty text has no width, so it starts at 306 / 2 =
    // 153. An icon moves the long word's left edge from 40 to 82 while the window stays 601 wide.
    void layout_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("icon");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("x");
        const QString word400(400, QLatin1Char('m'));
        QTest::newRow("empty") << QString() << false << QSize(307, 190) << 153;
        QTest::newRow("one short line") << "File saved." << false << QSize(307, 190) << -1;
        QTest::newRow("400-character word") << word400 << false << QSize(601, -1) << 40;
        QTest::newRow("400-character word, icon") << word400 << true << QSize(601, -1) << 82;
    }

    void layout()
    {
        QFETCH(QString, message);
        QFETCH(bool, icon);
        QFETCH(QSize, window);
        QFETCH(int, x);
        const QFont font = messageFont();
        // The last argument limits the window height, as manyLines shows; 1000 leaves ample room
        // for these messages.
        const QMessageLayout::Result r = QMessageLayout::compute(message, font, icon, 1000);
        QCOMPARE(r.window.width(), window.width());
        if (window.height() > 0)
            QCOMPARE(r.window.height(), window.height());
        if (x >= 0) {
            QCOMPARE(r.message.left(), x);
        } else {
            // Narrow single line: centred in the default 306 pixels.
            const int w = QMessageLayout::naturalWidth(message, font);
            // The natural width may exceed the plain advance but must not fall below it, or the
            // line would wrap in its own rectangle.
            QVERIFY(w >= QFontMetrics(font).horizontalAdvance(message));
            QCOMPARE(r.message.left(), (306 - w) / 2);
            QCOMPARE(r.message.width(), w);
        }
        // Everything laid out fits inside the window.
        QVERIFY(r.message.right() < r.window.width());
        QVERIFY(r.message.bottom() < r.window.height());
        QCOMPARE(r.message.height(), QMessageLayout::wrappedHeight(message, font, r.message.width()));
    }

    void longWordWraps()
    {
        // A word wider than the line is broken inside, so it never runs past the window.
        const QFont font = messageFont();
        const QString word(400, QLatin1Char('m'));
        const QMessageLayout::Result r = QMessageLayout::compute(word, font, false, 1000);
        QCOMPARE(r.message.width(), 520);
        const int line = QMessageLayout::wrappedHeight(QStringLiteral("m"), font, 520);
        // Three lines means the word needs more than two lines of 520, or 1040 pixels. With 400
        // letters that takes just over 2.6 pixels each, which any normal face at this size
        // exceeds.
        QVERIFY(r.message.height() >= 3 * line);
    }

    void manyLines_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("available");
        QTest::newRow("35 lines, room") << 35 << 2000;
        QTest::newRow("60 lines, room") << 60 << 2000;
        // The same text as the row above in less room, so the window stops at 600 and the message
        // at 600 - 105 = 495.
        QTest::newRow("60 lines, 600 available") << 60 << 600;
    }

    void manyLines()
    {
        QFETCH(int, lines);
        QFETCH(int, available);
        QStringList text;
        for (int i = 0; i < lines; ++i)
            text << QStringLiteral("Line %1").arg(i + 1);
        const QString message = text.join('\n');
        const QFont font = messageFont();
        const QMessageLayout::Result r = QMessageLayout::compute(message, font, false, available);
        // Measured at a width that holds the word on one line, giving the height of a single line.
        const int line = QMessageLayout::wrappedHeight(QStringLiteral("Line"), font, 300);
        const int needed = lines * line;
        QCOMPARE(QMessageLayout::wrappedHeight(message, font, r.message.width()), needed);
        QCOMPARE(r.message.top(), 36);
        // The 105 pixels are the 36 above the message and 69 below it. When the height is capped,
        // the message shrinks and those two bands keep their size.
        QCOMPARE(r.window.height(), std::min(needed + 105, available));
        QCOMPARE(r.message.height(), std::min(needed, available - 105));
        // The last line drawn is whole and the buttons' band stays clear.
        QImage canvas(r.window, QImage::Format_ARGB32_Premultiplied);
        // White text on black makes any stray drawing below the message show up as a pixel that is
        // not black.
        canvas.fill(Qt::black);
        QPainter p(&canvas);
        p.setPen(Qt::white);
        QMessageLayout::draw(p, r.message, message, font);
        p.end();
        // Starts on the first row under the message, since bottom() is still inside it, and
        // samples every third column down to the window's edge.
        for (int y = r.message.bottom() + 1; y < r.window.height(); ++y)
            for (int x = 0; x < r.window.width(); x += 3)
                QCOMPARE(canvas.pixelColor(x, y), QColor(Qt::black));
    }

    void commonDialog()
    {
        QMessageCommonDlg dlg;
        QCOMPARE(dlg.size(), QSize(380, 170));
        // Equal minimum and maximum sizes mean the user cannot resize the dialog.
        QCOMPARE(dlg.minimumSize(), dlg.maximumSize());
        QCOMPARE(dlg.objectName(), QString("QMessageCommonDlg"));
        QCOMPARE(dlg.title(), QString("Marloven Free Snipwell"));
        QVERIFY(dlg.closeButton() && dlg.minButton() && dlg.maxButton());
        QVERIFY(!dlg.minButton()->isEnabled());
        auto* ok = dlg.findChild<QTextImageButton*>("m_btnOk");
        auto* message = dlg.findChild<QLabel*>("m_labMsg");
        auto* link = dlg.findChild<QLabel*>("m_labLink");
        QVERIFY(ok && message && link);
        QCOMPARE(ok->getBtnText(), QString("OK"));
        QCOMPARE(ok->size(), QSize(75, 23));
        // The match is literal, including the spaces around the equals sign and the unquoted
        // address.
        QVERIFY(link->text().contains(QStringLiteral("href = %1>").arg(QMessageCommonDlg::downloadPage())));
        dlg.setMsgText(QStringLiteral("A new version is available."));
        dlg.show();
        QCOMPARE(ok->pos(), QPoint(380 - 75 - 24, 170 - 23 - 20));
        QCOMPARE(message->x(), (380 - message->width()) / 2);
        // A message 20 high would start at (170 - 20 - 60) / 2 + 22 = 67, and the link below it at
        // 67 + 20 + 4 = 91.
        QCOMPARE(message->y(), (170 - message->height() - 60) / 2 + 22);
        QCOMPARE(link->pos(), QPoint(message->x(), message->y() + message->height() + 4));
        // The dialog was opened with show, so the click is handled before mouseClick returns and
        // the result can be read directly.
        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
    }

    void commonDialogLongMessageWraps()
    {
        QMessageCommonDlg dlg;
        // An unbroken run of 400 letters followed by ordinary words tests both kinds of wrapping.
        // The dialog is not shown, so the width has to be settled by setMsgText itself.
        dlg.setMsgText(QString(400, QLatin1Char('x')) + QStringLiteral(" and a few more words to wrap"));
        auto* message = dlg.findChild<QLabel*>("m_labMsg");
        QVERIFY(message->width() <= 300);
    }

    void commonDialogCloses()
    {
        QMessageCommonDlg dlg;
        // The corner button has to end exec as a rejection, whereas OK accepts.
        QTimer::singleShot(0, this, [&] { QTest::mouseClick(dlg.closeButton(), Qt::LeftButton); });
        QCOMPARE(dlg.exec(), int(QDialog::Rejected));
    }

    void linkOpensTheDownloadPage()
    {
        LinkCatcher catcher;
        // The handler covers the https scheme alone; a link with another scheme would not reach
        // the catcher.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
        QMessageCommonDlg dlg;
        // The text passed in is ignored: an arbitrary string and an empty one both open the
        // download page.
        dlg.OnClickLink(QStringLiteral("something else"));
        dlg.OnClickLink(QString());
        // Unregistered before the comparisons, because a failing QCOMPARE returns at once and
        // would skip the clean-up.
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QCOMPARE(catcher.urls.size(), 2);
        QCOMPARE(catcher.urls.at(0), QUrl(QMessageCommonDlg::downloadPage()));
        QCOMPARE(catcher.urls.at(1), QUrl(QMessageCommonDlg::downloadPage()));
    }
};

// Creates the QApplication that widgets need and runs the private slots as tests. The moc include
// after it is required because the Q_OBJECT classes are defined in this source file.
QTEST_MAIN(tst_MessageDialogs)
#include "tst_MessageDialogs.moc"

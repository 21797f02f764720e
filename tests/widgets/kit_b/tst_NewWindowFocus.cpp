// A window that appears while the user works in another program leaves the keys there, and one that appears
// while the user stays with the application gets them at once: on a desktop with a real window manager,
// clicks through the X server, and another client's window beside the application's.

#include "NewWindowFocus.h"
#include "TestWait.h"
#include "XDesktop.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>

#include <functional>

namespace {

// The user's look at the screen a moment after a window came up: long enough for any focus change the
// window's appearance brings (the window manager and the toolkit answer within milliseconds).
constexpr int kGlanceMs = 500;

} // namespace

class tst_NewWindowFocus : public QObject
{
    Q_OBJECT

    XDesktop& m_desktop = *XDesktop::current();
    QWidget m_main;
    unsigned long m_other = 0;

    // A window of each kind the application shows: a modal dialog (the toolkit asks the window manager to
    // activate it) and a plain window (the window manager alone decides). Shows it, runs body once the
    // window manager has placed it, and closes it.
    void withWindow(
        bool modal, const std::function<void()>& beforeMap, const std::function<void(QWidget*)>& body)
    {
        QDialog window(modal ? &m_main : nullptr);
        window.setWindowTitle(QStringLiteral("New window"));
        window.resize(240, 160);
        struct BeforeMap : QObject
        {
            std::function<void()> act;
            bool eventFilter(QObject*, QEvent* event) override
            {
                if (event->type() == QEvent::Show && act)
                    std::exchange(act, nullptr)();
                return false;
            }
        } hook;
        hook.act = beforeMap;
        // On the toolkit's window, whose show comes after the application has looked where the keys are,
        // right before the server is asked to map it.
        window.winId();
        window.windowHandle()->installEventFilter(&hook);
        bool ran = false;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            if (!window.isVisible() || !window.windowHandle() || !window.windowHandle()->isExposed())
                return;
            poll.stop();
            m_desktop.settle();
            QCoreApplication::processEvents();
            m_desktop.settle();
            ran = true;
            body(&window);
            window.close();
        });
        poll.start(10);
        if (modal) {
            window.exec();
        } else {
            window.show();
            QTRY_VERIFY_WITH_TIMEOUT(ran || !window.isVisible(), TestWait::kMs);
        }
        QVERIFY2(ran, "the window never showed");
    }

    // The X focus stays in the other client's window for a user's glance, and the toolkit does not take
    // the new window for active either.
    bool keysStayAway(QWidget* window, QString* where)
    {
        QElapsedTimer glance;
        glance.start();
        while (glance.elapsed() < kGlanceMs) {
            if (!m_desktop.focusIn(m_other) || window->isActiveWindow()) {
                *where = m_desktop.describeFocus()
                    + (window->isActiveWindow() ? ", the toolkit's active window" : QString());
                return false;
            }
            QTest::qWait(20);
        }
        return true;
    }

private slots:
    void initTestCase()
    {
        NewWindowFocus::install();
        m_main.setWindowTitle(QStringLiteral("Application"));
        m_main.resize(400, 300);
        m_main.show();
        QVERIFY(m_desktop.waitForKeys(&m_main));
        m_other = m_desktop.showOtherWindow(QStringLiteral("Another program"));
        QVERIFY(m_other);
    }

    // The user works in the application's window before each case.
    void init()
    {
        m_desktop.click(&m_main);
        QVERIFY(m_desktop.waitForKeys(&m_main));
    }

    void windows_data()
    {
        QTest::addColumn<bool>("modal");
        QTest::newRow("modal dialog") << true;
        QTest::newRow("plain window") << false;
    }

    // A user who stays gets the keys in the new window at once.
    void stayingUserGetsTheKeys_data() { windows_data(); }
    void stayingUserGetsTheKeys()
    {
        QFETCH(bool, modal);
        bool held = false;
        withWindow(modal, nullptr, [&](QWidget* window) { held = m_desktop.waitForKeys(window); });
        QVERIFY2(held, qPrintable("the new window did not get the keys: " + m_desktop.describeFocus()));
    }

    // The user goes to another program and stays there while the window comes up (later than the window
    // manager's own half second of protection): the other program keeps the keys, and the window asks for
    // attention both ways a task bar reads it (_NET_WM_STATE and the urgency hint) until the user comes to
    // it, and takes the keys then.
    void userElsewhereKeepsTheKeys_data() { windows_data(); }
    void userElsewhereKeepsTheKeys()
    {
        QFETCH(bool, modal);
        QVERIFY(m_desktop.goTo(m_other));
        QTest::qWait(700);
        bool away = false;
        bool back = false;
        bool asked = false;
        bool askedAfterAGlance = false;
        bool cleared = false;
        QString where;
        withWindow(modal, nullptr, [&](QWidget* window) {
            const unsigned long id = window->winId();
            const auto asking = [&] { return m_desktop.demandsAttention(id) && m_desktop.urgent(id); };
            asked = QTest::qWaitFor(asking, TestWait::kMs);
            away = keysStayAway(window, &where);
            askedAfterAGlance = asking();
            m_desktop.click(window);
            back = m_desktop.waitForKeys(window);
            cleared = QTest::qWaitFor([&] { return !m_desktop.urgent(id); }, TestWait::kMs);
        });
        QVERIFY2(away, qPrintable("the new window took the keys: " + where));
        QVERIFY2(asked, "the new window did not ask for attention");
        QVERIFY2(askedAfterAGlance, "the new window stopped asking for attention while the user was away");
        QVERIFY2(back, "a click did not give the new window the keys");
        QVERIFY2(cleared, "the urgency stayed after the user came to the window");
    }

    // The user goes to another program just as the window is being shown, after the application looked
    // where the keys were: the toolkit's activation of a modal window must not take them back.
    void userLeavesWhileTheWindowMaps()
    {
        bool left = false;
        bool away = false;
        QString where;
        withWindow(
            true, [&] { left = m_desktop.goTo(m_other); },
            [&](QWidget* window) { away = keysStayAway(window, &where); });
        QVERIFY(left);
        QVERIFY2(away, qPrintable("the new window took the keys: " + where));
    }
};

XDESKTOP_TEST_MAIN(tst_NewWindowFocus)
#include "tst_NewWindowFocus.moc"

// A window the user asked for takes the keys even while another program's window holds the X focus, and a
// dialog gives them back to the window it came from as it closes: on a desktop with a real window manager,
// the main window on its real import, keys and clicks through the X server. Files dropped from another
// client's window (a file manager's, which keeps the X focus through the drag) open the import window with
// the keys, so Escape stops the import; Preferences and the format chooser, left for another program and
// come back to (a click, or a choice from a task bar), hand the keys to the main window as they close.

#include "FormatWidget.h"
#include "MainWindow.h"
#include "MainWindowTestSupport.h"
#include "EndlessSource.h"
#include "QLoadingDlg.h"
#include "QPreferencesDlg.h"
#include "QYWMessageBox.h"
#include "TestWait.h"
#include "XDesktop.h"
#include "XdndDrag.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

#include <functional>
#include <memory>

using namespace MainWindowTestSupport;

namespace {

// The user's look at the screen a moment after a window came up or went.
constexpr int kGlanceMs = 500;

// Runs body once on the next visible modal window of type Window, from the event loop (the window's own
// modal loop runs then), after open; false when none came or it stayed.
template <class Window> bool onModal(const std::function<void(Window*)>& body, const std::function<void()>& open)
{
    bool ran = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
        if (!window || !window->isVisible())
            return;
        poll.stop();
        ran = true;
        body(window);
    });
    poll.start();
    open();
    return QTest::qWaitFor([&] { return ran && !QApplication::activeModalWidget(); }, TestWait::kMs) && ran;
}

} // namespace

class tst_UserAskedKeys : public QObject
{
    Q_OBJECT

    XDesktop& m_desktop = *XDesktop::current();
    std::unique_ptr<MainWindow> m_window;
    unsigned long m_other = 0;

    QPoint centreOf(QWidget* w) const { return m_desktop.geometry(w->winId()).center(); }

private slots:
    void initTestCase()
    {
        freshHome();
        QApplication::setQuitOnLastWindowClosed(false);
        m_window = std::make_unique<MainWindow>();
        QVERIFY(shownWithRecord(*m_window));
        QVERIFY(m_desktop.waitForKeys(m_window.get()));
        m_other = m_desktop.showOtherWindow(QStringLiteral("Another program"));
        QVERIFY(m_other);
    }

    void cleanupTestCase() { m_window.reset(); }

    // The user works in the main window before each case.
    void init()
    {
        m_desktop.click(m_window.get(), QPoint(m_window->width() / 2, 12));
        QVERIFY(m_desktop.waitForKeys(m_window.get()));
    }

    // Files dragged from another program, whose window keeps the X focus through the drag, and dropped on the
    // main window: the import window that comes up has the keys, and Escape stops the import.
    void droppedFilesOpenTheImportWindowWithTheKeys()
    {
        QVERIFY(m_desktop.goTo(m_other));
        QTest::qWait(kGlanceMs);
        // A source whose open reads until it is stopped keeps the import window up.
        QTemporaryDir folder;
        EndlessSource slow(folder.path(), "slow.mpg", EndlessSource::dvdHead());
        QVERIFY(slow.isValid());
        // The message of the stopped import, answered by the user's key.
        bool boxKeys = true;
        QTimer answer;
        answer.setInterval(10);
        connect(&answer, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QYWMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            answer.stop();
            boxKeys = m_desktop.waitForKeys(box);
            const QPointer<QYWMessageBox> open(box);
            m_desktop.key(Qt::Key_Escape);
            if (open && open->isVisible())
                open->done(0);
        });
        answer.start();
        XdndDrag drag;
        bool keys = false;
        bool stopped = false;
        QString focus;
        const bool came = onModal<QLoadingDlg>(
            [&](QLoadingDlg* dialog) {
                keys = m_desktop.waitForKeys(dialog);
                focus = m_desktop.describeFocus();
                const QPointer<QLoadingDlg> import(dialog);
                m_desktop.key(Qt::Key_Escape);
                stopped = QTest::qWaitFor([&] { return !import || !import->isVisible(); }, TestWait::kMs);
                if (import && import->isVisible())
                    import->OnCloseStop();
            },
            [&] { drag.dropOn(m_window->winId(), centreOf(m_window.get()), { slow.path() }); });
        slow.release();
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->isImporting(), TestWait::kMs);
        QVERIFY2(came, qPrintable(QStringLiteral("no import window came up (the drag ended %1)")
                                      .arg(int(drag.outcome()))));
        QVERIFY2(keys, qPrintable("the import window had not the keys: the X focus on " + focus));
        QVERIFY2(stopped, "Escape did not stop the import");
        QVERIFY2(boxKeys, "the message of the stopped import had not the keys");
    }

    // Preferences and the format chooser, opened from the main window, left for another program and come
    // back to: as they close, the keys go back to the main window.
    void dialogsGiveTheKeysBackToTheMainWindow_data()
    {
        QTest::addColumn<bool>("chooser");
        QTest::addColumn<bool>("byClick");
        QTest::newRow("Preferences, back by a click") << false << true;
        QTest::newRow("Preferences, back from the task bar") << false << false;
        QTest::newRow("format chooser, back by a click") << true << true;
        QTest::newRow("format chooser, back from the task bar") << true << false;
    }

    void dialogsGiveTheKeysBackToTheMainWindow()
    {
        QFETCH(bool, chooser);
        QFETCH(bool, byClick);
        bool had = false;
        bool left = false;
        bool back = false;
        bool closed = false;
        const auto body = [&](QWidget* dialog) {
            had = m_desktop.waitForKeys(dialog);
            left = m_desktop.goTo(m_other);
            QTest::qWait(kGlanceMs);
            // The dialog's title band: a click there changes nothing in it.
            if (byClick)
                m_desktop.click(dialog, QPoint(dialog->width() / 2, 8));
            else
                m_desktop.activate(dialog->winId());
            back = m_desktop.waitForKeys(dialog);
            const QPointer<QWidget> open(dialog);
            m_desktop.key(Qt::Key_Escape);
            closed = QTest::qWaitFor([&] { return !open || !open->isVisible(); }, TestWait::kMs);
            if (open && open->isVisible())
                open->close();
        };
        bool ran = false;
        if (chooser) {
            ran = onModal<FormatWidget>(body, [this] { m_window->OnFormatDlg(); });
        } else {
            ran = onModal<QPreferencesDlg>(body, [this] { m_window->ActOnPreferDlg(); });
        }
        QVERIFY2(ran, "the dialog did not open");
        QVERIFY2(had, "the dialog had not the keys as it opened");
        QVERIFY2(left, "the other program did not get the keys");
        QVERIFY2(back, "the dialog did not get the keys back");
        QVERIFY2(closed, "Escape did not close the dialog");
        QVERIFY2(m_desktop.waitForKeys(m_window.get()),
            qPrintable("the keys did not come back to the main window: the X focus on " + m_desktop.describeFocus()));
    }
};

XDESKTOP_TEST_MAIN(tst_UserAskedKeys)
#include "tst_UserAskedKeys.moc"

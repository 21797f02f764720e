#pragma once

#include "QVideoEditingDlg.h"
#include "QWaitForDlg.h"
#include "TestWait.h"
#include "XDesktop.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <xcb/xcb.h>

#include <atomic>
#include <functional>

// The focus of the edit window's loading blocker brought late, as a busy machine brings it: the window
// manager comes to the blocker only once the load's end has been posted to the window, and the program
// reads what the manager and the server then send it only after the blocker has ended. The order is the
// events': the manager is held from the blocker's showing on, and the program handles nothing from there
// until the loader has posted the load's end; once that comes round, the manager goes on, the program
// handles nothing until the manager has focused the blocker and named it active, and only then does the
// load's end go on. Where the window is closed while it loads, the close comes in the blocker's first round,
// once the manager has focused the blocker. Nothing is waited for by a clock.
class LateBlockerFocus : public QObject, public QAbstractNativeEventFilter
{
public:
    enum End
    {
        LoadEnds, // the load ends, well or not
        WindowCloses, // the window is closed while it loads
    };

    explicit LateBlockerFocus(XDesktop& desktop, End end = LoadEnds)
        : m_desktop(desktop)
        , m_end(end)
    {
        qApp->installEventFilter(this);
        qApp->installNativeEventFilter(this);
    }
    ~LateBlockerFocus() override
    {
        qApp->removeNativeEventFilter(this);
        qApp->removeEventFilter(this);
        if (m_managerHeld)
            m_desktop.holdManager(false);
    }

    // Whether the order came about: the manager focused the blocker once the load's end was due, while
    // the program had read no focus of it; why not otherwise.
    bool arranged() const { return m_arranged; }
    QString why() const { return m_why; }
    // Whether the edit window has shown and gone again, and whether it had loaded as it went.
    bool windowWent() const { return m_went; }
    bool loadedAsItWent() const { return m_loadedAsItWent; }
    // Runs as the edit window hides, before the program goes on from it (a source that reads until it is
    // let go is let go there, or the window's end would wait for it).
    void onWent(std::function<void()> action) { m_onWent = std::move(action); }
    // Runs as the blocker is accepted, after the window's own answer to that: a user's key may come then.
    void onAccepted(std::function<void(QVideoEditingDlg*)> action) { m_onAccepted = std::move(action); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto* dlg = qobject_cast<QVideoEditingDlg*>(watched); dlg && !m_window) {
                m_window = dlg;
                connect(dlg, &QVideoEditingDlg::emitThreadComplete, this, [this] { m_loadEnded = true; },
                    Qt::DirectConnection);
            } else if (auto* blocker = qobject_cast<QWaitForDlg*>(watched); blocker && !m_blocker) {
                m_blocker = blocker;
                m_blockerId = blocker->winId();
                m_desktop.holdManager(true);
                m_managerHeld = true;
                // Before the blocker is mapped, its load's end is posted: whatever call to the window comes
                // round first, the load's end is in the same round.
                if (m_end == LoadEnds && !until([this] { return m_loadEnded.load(); }))
                    m_why = QStringLiteral("the load never ended");
                // The window's own answer to the blocker's end is connected before it shows.
                connect(blocker, &QDialog::accepted, this, [this] {
                    if (m_onAccepted && m_window)
                        m_onAccepted(m_window);
                });
                if (m_end == WindowCloses) {
                    // Closed from the blocker's loop, as the program closes a window that loads.
                    QTimer::singleShot(0, this, [this] {
                        if (arrange() && m_window)
                            m_window->reject();
                    });
                }
            }
        } else if (event->type() == QEvent::Hide && m_window && watched == m_window && !m_went) {
            m_went = true;
            m_loadedAsItWent = m_window->isLoaded();
            if (m_onWent)
                m_onWent();
        } else if (event->type() == QEvent::MetaCall && m_end == LoadEnds && watched == m_window && m_blocker
            && m_managerHeld && m_loadEnded) {
            // The load's end comes round: this call, or one after it in the same round.
            arrange();
        }
        return false;
    }

    bool nativeEventFilter(const QByteArray& type, void* message, long*) override
    {
        if (type != "xcb_generic_event_t" || !m_blockerId)
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & ~0x80) == XCB_FOCUS_IN
            && static_cast<const xcb_focus_in_event_t*>(message)->event == m_blockerId)
            ++m_blockerFocusRead;
        return false;
    }

private:
    // The manager goes on; the program waits, handling none of its events, until the manager has focused
    // the blocker.
    bool arrange()
    {
        m_desktop.holdManager(false);
        m_managerHeld = false;
        const bool focused = until([this] {
            return m_desktop.focusIn(m_blockerId) && m_desktop.activeWindow() == m_blockerId;
        });
        if (!focused)
            m_why = QStringLiteral("the window manager never focused the blocker: ") + m_desktop.describeKeys();
        else if (m_blockerFocusRead)
            m_why = QStringLiteral("the program had read the blocker's focus before the load's end was due");
        m_arranged = focused && !m_blockerFocusRead;
        return m_arranged;
    }

    // Waits without handling any of the program's events.
    static bool until(const std::function<bool()>& done)
    {
        QElapsedTimer waited;
        waited.start();
        while (!done()) {
            if (waited.elapsed() > TestWait::kMs)
                return false;
            QThread::msleep(2);
        }
        return true;
    }

    XDesktop& m_desktop;
    End m_end;
    QPointer<QVideoEditingDlg> m_window;
    QPointer<QWaitForDlg> m_blocker;
    WId m_blockerId = 0;
    std::atomic<bool> m_loadEnded { false };
    bool m_managerHeld = false;
    bool m_arranged = false;
    bool m_went = false;
    bool m_loadedAsItWent = false;
    int m_blockerFocusRead = 0;
    QString m_why = QStringLiteral("the load's end never came round");
    std::function<void(QVideoEditingDlg*)> m_onAccepted;
    std::function<void()> m_onWent;
};

#pragma once

#include "QVideoEditingDlg.h"
#include "QWaitForDlg.h"
#include "TestWait.h"
#include "XDesktop.h"

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QtTest/QTest>

#include <functional>

// Driving the modal edit window from a test: the window runs its own nested event loop, so the test acts
// from timers that poll whichever loop runs.

// Acts once the condition holds. The poll goes with its context, or once it has acted.
inline QTimer* whenTrue(QObject* context, std::function<bool()> condition, std::function<void()> action)
{
    auto* poll = new QTimer(context);
    QObject::connect(poll, &QTimer::timeout, context, [poll, condition, action] {
        if (!condition())
            return;
        poll->stop();
        poll->deleteLater();
        action();
    });
    poll->start(10);
    return poll;
}

// The edit window once it is up, has loaded its source and its loading blocker has gone; null before. On a
// desktop (a window manager runs) it is ready a user's moment (XDesktop::kUserMs) after the blocker went, as
// a user's first key comes, whether or not it holds the keys by then: the keys then show where they go.
// Without one nobody hands the window the activation; keys reach the focused control of an inactive window
// too, but its focus changes wait for the window to turn active, so it is asked once to turn active and
// waited for a while.
inline QVideoEditingDlg* loadedWindow()
{
    auto* dlg = qobject_cast<QVideoEditingDlg*>(QApplication::activeModalWidget());
    if (!dlg || !dlg->isLoaded() || dlg->findChild<QWaitForDlg*>())
        return nullptr;
    if (XDesktop* desktop = XDesktop::current()) {
        // Counted from the blocker's going (or the window's coming up), as the desktop saw it happen: a poll
        // that first looks later must not give the window longer.
        const qint64 wait = desktop->msUntilKey(dlg);
        if (wait >= 0)
            return wait == 0 ? dlg : nullptr;
    }
    const QVariant since = dlg->property("testLoadedSince");
    if (!since.isValid()) {
        dlg->setProperty("testLoadedSince", QDateTime::currentMSecsSinceEpoch());
        if (!XDesktop::current() && !dlg->isActiveWindow())
            dlg->activateWindow();
    }
    const qint64 waited = since.isValid() ? QDateTime::currentMSecsSinceEpoch() - since.toLongLong() : 0;
    if (XDesktop::current())
        return waited >= XDesktop::kUserMs ? dlg : nullptr;
    return dlg->isActiveWindow() || waited > TestWait::kMs / 4 ? dlg : nullptr;
}

// Opens the edit window by open (a click on a segment row's Edit), runs body on it once ready names it, and
// waits until the window has gone; a window the body leaves open is cancelled. What a failing body leaves
// open (the window, or a menu or dialog over it) is closed after a while, so that the case fails rather
// than hangs. False when the window did not get ready or did not go.
inline bool inEditWindow(QObject* context, const std::function<void()>& open,
    const std::function<QVideoEditingDlg*()>& ready, const std::function<void(QVideoEditingDlg*)>& body)
{
    bool ran = false;
    QPointer<QVideoEditingDlg> opened;
    QElapsedTimer since;
    QTimer guard;
    guard.setInterval(200);
    QObject::connect(&guard, &QTimer::timeout, context, [&] {
        if (!since.isValid() || since.elapsed() < TestWait::kMs)
            return;
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        else if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != opened)
            modal->close();
        else if (opened)
            opened->done(QDialog::Rejected);
    });
    guard.start();
    const QPointer<QTimer> poll = whenTrue(
        context, [&ready] { return ready() != nullptr; },
        [&] {
            opened = ready();
            ran = true;
            since.start();
            body(opened);
            if (opened && opened->isVisible())
                opened->reject();
        });
    open();
    const bool gone
        = QTest::qWaitFor([&ran] { return ran && !QApplication::activeModalWidget(); }, 2 * TestWait::kMs);
    // A window that never loaded leaves the poll behind: it must not act on this call's state later.
    delete poll;
    return gone;
}

// The same with a click on editButton (a segment row's Edit), the body run once the window has loaded.
inline bool inEditWindow(
    QObject* context, QWidget* editButton, const std::function<void(QVideoEditingDlg*)>& body)
{
    return inEditWindow(
        context, [editButton] { QTest::mouseClick(editButton, Qt::LeftButton); }, loadedWindow, body);
}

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
// desktop (a window manager runs) it is ready once the desktop has looked where the keys went after the
// blocker went, in the order of events (XDesktop::keysLookedAt), whether or not it holds them: the keys then
// show where they go, before any timer of the program could have moved them. Without one nobody hands the
// window the activation; keys reach the focused control of an inactive window too, but its focus changes
// wait for the window to turn active, so it is asked once to turn active and waited for a while.
inline QVideoEditingDlg* loadedWindow()
{
    auto* dlg = qobject_cast<QVideoEditingDlg*>(QApplication::activeModalWidget());
    if (!dlg || !dlg->isLoaded() || dlg->findChild<QWaitForDlg*>())
        return nullptr;
    if (XDesktop* desktop = XDesktop::current())
        return desktop->keysLookedAt(dlg) ? dlg : nullptr;
    const QVariant since = dlg->property("testLoadedSince");
    if (!since.isValid()) {
        dlg->setProperty("testLoadedSince", QDateTime::currentMSecsSinceEpoch());
        if (!dlg->isActiveWindow())
            dlg->activateWindow();
    }
    const qint64 waited = since.isValid() ? QDateTime::currentMSecsSinceEpoch() - since.toLongLong() : 0;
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

#pragma once

#include "QVideoEditingDlg.h"
#include "TestWait.h"

#include <QApplication>
#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <QVariant>
#include <QtTest/QTest>

#include <functional>

// Driving the modal edit window from a test: the window runs its own nested event loop, so the test acts
// from timers that poll whichever loop runs.

// Acts once the condition holds.
inline void whenTrue(QObject* context, std::function<bool()> condition, std::function<void()> action)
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
}

// The edit window once it is up, has loaded its source and is the active window; null before. Keys reach
// the focused control of an inactive window too, but its focus changes wait for the window to turn active,
// so a Tab would not end a typing; the loading blocker going can leave another window active for a while.
// The window is asked once to turn active; one that never does is driven all the same after the wait.
inline QVideoEditingDlg* loadedWindow()
{
    auto* dlg = qobject_cast<QVideoEditingDlg*>(QApplication::activeModalWidget());
    if (!dlg || !dlg->isLoaded())
        return nullptr;
    if (dlg->isActiveWindow())
        return dlg;
    const QVariant asked = dlg->property("testActivationAsked");
    if (!asked.isValid()) {
        dlg->setProperty("testActivationAsked", QDateTime::currentMSecsSinceEpoch());
        dlg->activateWindow();
        return nullptr;
    }
    return QDateTime::currentMSecsSinceEpoch() - asked.toLongLong() > TestWait::kMs ? dlg : nullptr;
}

// Opens the edit window with a click on editButton (a segment row's Edit), runs body on it once it has
// loaded, and waits until the window has gone; a window the body leaves open is cancelled. False when it
// did not load or did not go.
inline bool inEditWindow(
    QObject* context, QWidget* editButton, const std::function<void(QVideoEditingDlg*)>& body)
{
    bool ran = false;
    whenTrue(
        context, [] { return loadedWindow() != nullptr; },
        [&ran, body] {
            QVideoEditingDlg* dlg = loadedWindow();
            body(dlg);
            ran = true;
            if (dlg->isVisible())
                dlg->reject();
        });
    QTest::mouseClick(editButton, Qt::LeftButton);
    return QTest::qWaitFor([&ran] { return ran && !QApplication::activeModalWidget(); }, 2 * TestWait::kMs);
}

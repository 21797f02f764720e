#pragma once

#include "QVideoEditingDlg.h"

#include <QApplication>
#include <QObject>
#include <QTimer>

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
// the focused control of an inactive window too, but its focus changes send no focus events there, so a
// Tab would not end a typing; the loading blocker going can leave another window active for a while.
inline QVideoEditingDlg* loadedWindow()
{
    auto* dlg = qobject_cast<QVideoEditingDlg*>(QApplication::activeModalWidget());
    if (!dlg || !dlg->isLoaded())
        return nullptr;
    if (!dlg->isActiveWindow()) {
        dlg->activateWindow();
        return nullptr;
    }
    return dlg;
}

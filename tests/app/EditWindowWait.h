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

// The edit window once it is up and has loaded its source; null before.
inline QVideoEditingDlg* loadedWindow()
{
    auto* dlg = qobject_cast<QVideoEditingDlg*>(QApplication::activeModalWidget());
    return dlg && dlg->isLoaded() ? dlg : nullptr;
}

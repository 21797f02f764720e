#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

// Runs `act` on the next modal widget of type D once it is active (Qt's own file, font and colour dialogs
// and the kit's message boxes run nested event loops the test cannot reach otherwise).
template <class D>
void whenModal(std::function<void(D*)> act)
{
    auto* timer = new QTimer(qApp);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
        // The active modal widget, else any visible one of the type (offscreen windows need not
        // become active).
        D* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!dialog && w->isVisible())
                dialog = qobject_cast<D*>(w);
        }
        if (dialog) {
            timer->stop();
            timer->deleteLater();
            act(dialog);
        }
    });
    timer->start();
}

#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <functional>

// Runs `act` on the next modal widget of type D once it is active (Qt's own file, font and colour dialogs
// and the kit's message boxes run nested event loops the test cannot reach otherwise).
template <class D>
void whenModal(std::function<void(D*)> act)
{
    auto* timer = new QTimer(qApp);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
        if (auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(dialog);
        }
    });
    timer->start();
}

#include "RetiredWidgets.h"

#include <QElapsedTimer>
#include <QWidget>

namespace {

// A turn of its own between two batches: the event loop draws and handles input in between.
const int kTurnGapMs = 10;

} // namespace

RetiredWidgets::RetiredWidgets(QObject* parent)
    : QObject(parent)
{
    m_timer.setInterval(kTurnGapMs);
    connect(&m_timer, &QTimer::timeout, this, &RetiredWidgets::deleteSome);
}

RetiredWidgets::~RetiredWidgets()
{
    deleteAll();
}

void RetiredWidgets::retire(QWidget* widget)
{
    if (!widget)
        return;
    // Not disconnect(): that would cut destroyed too, and with it the clean-up of whoever caches by
    // widget. A widget being deleted emits destroyed even while blocked.
    widget->blockSignals(true);
    widget->hide();
    m_waiting.append(widget);
    if (!m_timer.isActive())
        m_timer.start();
}

int RetiredWidgets::pending() const
{
    int n = 0;
    for (const QPointer<QWidget>& widget : m_waiting)
        n += widget ? 1 : 0;
    return n;
}

void RetiredWidgets::deleteAll()
{
    m_timer.stop();
    // Taken first: a widget's destruction may run code that retires another.
    while (!m_waiting.isEmpty())
        delete m_waiting.takeLast().data();
}

void RetiredWidgets::deleteSome()
{
    QElapsedTimer spent;
    spent.start();
    while (!m_waiting.isEmpty()) {
        delete m_waiting.takeLast().data();
        if (spent.elapsed() >= kTurnBudgetMs)
            break;
    }
    if (m_waiting.isEmpty())
        m_timer.stop();
}

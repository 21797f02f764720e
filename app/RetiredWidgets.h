#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QWidget;

// Widgets let go of in bulk (a list's rows before a new list) and deleted a few at a time over later
// event-loop turns, so that the turn letting go of them does not pay for destroying them all. A widget
// handed over is hidden and its signals are blocked at once (all but destroyed, which Qt's own caches
// listen to), so nothing it emits reaches anyone; whoever connected to it also disconnects its side.
// One deleted meanwhile (with its parent) is skipped; what is left when this goes is deleted then.
class RetiredWidgets : public QObject
{
    Q_OBJECT

public:
    explicit RetiredWidgets(QObject* parent = nullptr);
    ~RetiredWidgets() override;

    void retire(QWidget* widget);
    // Widgets handed over and not yet deleted (by this or by their parent).
    int pending() const;
    // Deletes every widget still waiting.
    void deleteAll();

    // Milliseconds of deleting per turn: at least one widget goes each turn.
    static const int kTurnBudgetMs = 4;

private:
    void deleteSome();

    QList<QPointer<QWidget>> m_waiting;
    QTimer m_timer;
};

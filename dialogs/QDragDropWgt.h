#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;

// A drop area for files dragged from the desktop: reports the dropped files' local paths, unless the
// embedder says it is busy (a conversion running). It accepts drops by itself.
class QDragDropWgt : public QWidget
{
    Q_OBJECT

public:
    // True while drops must be ignored. This folder cannot see the main window, so its embedder hands
    // the test in; without one the widget is never busy.
    using BusyTest = std::function<bool()>;

    explicit QDragDropWgt(QWidget* parent = nullptr);

    void setBusyTest(BusyTest busy) { m_busy = std::move(busy); }

    // The last drop: one entry per dropped URL (empty for one that is not a local file), and the last.
    QStringList droppedPaths() const { return m_paths; }
    QString lastDroppedPath() const { return m_lastPath; }

signals:
    void emitAddFileName(const QString& path);
    void emitAddFileNames(const QStringList& paths);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    // Moving over the widget keeps the answer of the enter; without it a refused move would cancel an
    // accepted drag on platforms that ask again on every move.
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool isBusy() const { return m_busy && m_busy(); }

    BusyTest m_busy;
    QString m_lastPath;
    QStringList m_paths;
};

#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <thread>

class QPlayObject;

// Opens an imported file in a new player on a thread of its own, so that the window goes on drawing and
// answering its Stop while the open reads (a broken or slow file can take seconds to refuse). The player
// is made on the GUI thread and handed back there once the open has ended; finished() reports it, queued
// on the GUI thread. One open at a time.
class ImportOpen : public QObject
{
    Q_OBJECT

public:
    explicit ImportOpen(QObject* parent = nullptr);
    // Waits for an open still under way (the caller cuts it short with the library's abort switch first).
    ~ImportOpen() override;

    // Starts opening path; false when no player could be made or an open is under way.
    bool start(const QString& path);
    bool isRunning() const { return m_thread.joinable() && !m_done; }
    // Waits until the open under way has ended; its finished() still comes.
    void wait();
    // After finished(): the player the file opened in, or null when it did not open.
    std::unique_ptr<QPlayObject> take();

signals:
    void finished();

private:
    std::unique_ptr<QPlayObject> m_player;
    bool m_opened = false;
    bool m_done = false;
    std::thread m_thread;
};

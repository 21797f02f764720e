#pragma once

#include <QImage>
#include <QList>
#include <QRect>

#include <atomic>
#include <memory>
#include <thread>

// What the screen of the test's X server shows in a rectangle, frame by frame, as a screen recorder sees it:
// a thread of its own reads the rectangle back through a connection of its own, as fast as the server
// answers, whatever the program's GUI thread is doing, and keeps each picture that differs from the one
// before with the time it was read. Without a compositing manager what it reads is what the user sees.
class ScreenRecorder
{
public:
    struct Frame
    {
        QImage image;
        // Since the recording started.
        qint64 ms = 0;
    };

    // area: in the screen's coordinates. At most limit frames are kept; the recording ends there.
    explicit ScreenRecorder(const QRect& area, int limit = 400);
    ~ScreenRecorder();

    // False when there is no X server to read, or the recording runs already.
    bool start();
    // Ends the recording; the frames in the order read, the first being the screen at the start.
    QList<Frame> stop();
    QRect area() const { return m_area; }

private:
    void record();

    QRect m_area;
    int m_limit;
    std::atomic<bool> m_stop { false };
    std::unique_ptr<std::thread> m_thread;
    QList<Frame> m_frames;
    struct Connection;
    std::unique_ptr<Connection> m_connection;
};

/*
 * Captures an area of the X root window on a worker thread and keeps a timed frame whenever the
 * picture differs from the last one kept. start() opens the connection and launches the thread,
 * record() fills the frame list, and stop() joins the thread before handing the list over. The
 * list belongs to the worker until that join.
 */
#include "ScreenRecorder.h"

#include <QElapsedTimer>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

struct ScreenRecorder::Connection
{
    xcb_connection_t* xcb = nullptr;
    xcb_window_t root = 0;

    ~Connection()
    {
        // xcb_connect returns an object even when connecting fails, and that too must be released
        // with xcb_disconnect.
        if (xcb)
            xcb_disconnect(xcb);
    }
};

ScreenRecorder::ScreenRecorder(const QRect& area, int limit)
    : m_area(area)
    , m_limit(limit)
{
}

ScreenRecorder::~ScreenRecorder()
{
    stop();
}

bool ScreenRecorder::start()
{
    // A recording that ended by itself still holds its thread object, so stop() must come before
    // another start().
    if (m_thread || m_area.isEmpty())
        return false;
    auto connection = std::make_unique<Connection>();
    int screenNumber = 0;
    connection->xcb = xcb_connect(nullptr, &screenNumber);
    if (!connection->xcb || xcb_connection_has_error(connection->xcb))
        return false;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection->xcb));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    if (screens.rem == 0 || screens.data->root_depth != 24)
        return false;
    connection->root = screens.data->root;
    m_connection = std::move(connection);
    m_frames.clear();
    m_stop = false;
    m_thread = std::make_unique<std::thread>([this] { record(); });
    return true;
}

QList<ScreenRecorder::Frame> ScreenRecorder::stop()
{
    if (m_thread) {
        m_stop = true;
        // Joining comes before the connection is dropped, because record() uses its raw pointer
        // until it returns.
        m_thread->join();
        m_thread.reset();
        m_connection.reset();
    }
    return m_frames;
}

void ScreenRecorder::record()
{
    QElapsedTimer clock;
    clock.start();
    xcb_connection_t* xcb = m_connection->xcb;
    // The limit counts kept frames, so an unchanging screen is polled until stop().
    while (!m_stop && m_frames.size() < m_limit) {
        const xcb_get_image_cookie_t cookie = xcb_get_image(xcb, XCB_IMAGE_FORMAT_Z_PIXMAP, m_connection->root,
            int16_t(m_area.x()), int16_t(m_area.y()), uint16_t(m_area.width()), uint16_t(m_area.height()),
            ~0u);
        xcb_get_image_reply_t* reply = xcb_get_image_reply(xcb, cookie, nullptr);
        if (!reply)
            break;
        const qint64 at = clock.elapsed();
        // A 24-bit true-colour screen comes as 32 bits a pixel, the order of Qt's RGB32.
        const int bytes = xcb_get_image_data_length(reply);
        if (bytes == m_area.width() * m_area.height() * 4) {
            const uchar* data = xcb_get_image_data(reply);
            // Comparing and copying in one block works because RGB32 rows take exactly 4 bytes a
            // pixel, with no padding.
            if (m_frames.isEmpty()
                || std::memcmp(m_frames.last().image.constBits(), data, size_t(bytes)) != 0) {
                QImage image(m_area.size(), QImage::Format_RGB32);
                std::memcpy(image.bits(), data, size_t(bytes));
                m_frames << Frame { image, at };
            }
        }
        std::free(reply);
    }
}

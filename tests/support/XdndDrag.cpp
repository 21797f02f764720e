/*
 * Plays the source side of one XDND drag over an xcb connection of its own, on a worker thread
 * that dropOn starts and the destructor joins. The thread moves through three steps: it obtains a
 * server time, announces the drag and its position, and drops once the target accepts. Requests
 * for the selection's data are answered in the same loop, whichever step it is in. The two threads
 * share only the atomic outcome and drop time, which the worker writes and the owner reads.
 */
#include "XdndDrag.h"

#include "TestWait.h"

#include <QUrl>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;
template <typename Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

// Waits for the server's reply; the 0 lets the server create a name it doesn't know yet, so None
// comes back only when the request fails.
xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    const Owned<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_NONE);
}

// Takes at most five values, the size of data32; those left out stay zero. With an empty event
// mask the server delivers the message to the client that created the window.
void send(xcb_connection_t* c, xcb_window_t to, xcb_atom_t type, std::initializer_list<uint32_t> data)
{
    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = to;
    message.type = type;
    int i = 0;
    for (uint32_t value : data)
        message.data.data32[i++] = value;
    xcb_send_event(c, 0, to, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    xcb_flush(c);
}

} // namespace

XdndDrag::~XdndDrag()
{
    if (m_thread.joinable())
        m_thread.join();
}

bool XdndDrag::dropOn(unsigned long target, const QPoint& global, const QStringList& files)
{
    // A thread that has run to its end stays joinable until joined, so an object carries one drag
    // in its lifetime, even after the outcome is known.
    if (m_thread.joinable())
        return false;
    QByteArray uris;
    for (const QString& file : files)
        uris += QUrl::fromLocalFile(file).toEncoded() + "\r\n";
    m_thread = std::thread([this, target, global, uris] { run(target, global, uris); });
    return true;
}

void XdndDrag::run(unsigned long target, QPoint global, QByteArray uris)
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        m_outcome = Failed;
        return;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_atom_t enter = atom(c, "XdndEnter");
    const xcb_atom_t position = atom(c, "XdndPosition");
    const xcb_atom_t status = atom(c, "XdndStatus");
    const xcb_atom_t drop = atom(c, "XdndDrop");
    const xcb_atom_t finished = atom(c, "XdndFinished");
    const xcb_atom_t leave = atom(c, "XdndLeave");
    const xcb_atom_t selection = atom(c, "XdndSelection");
    const xcb_atom_t copy = atom(c, "XdndActionCopy");
    const xcb_atom_t uriList = atom(c, "text/uri-list");

    // The drag source's window: it owns the drag's selection and hears the target's answers.
    const xcb_window_t source = xcb_generate_id(c);
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, source, screen->root, 0, 0, 1, 1, 0,
        XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
    // A property change comes back stamped with the server's time: the time of the button's release.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, source, atom(c, "XDND_DRAG_TIME"), XCB_ATOM_STRING, 8, 0,
        nullptr);
    xcb_flush(c);

    // One deadline for the whole drag, not for each step. The loop polls instead of blocking so
    // that a silent target can't hold it past this.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(TestWait::kMs);
    xcb_timestamp_t time = 0;
    Outcome outcome = Failed;
    enum Step { Stamping, Positioning, Dropped } step = Stamping;
    while (Clock::now() < deadline && outcome == Failed) {
        xcb_generic_event_t* event = xcb_poll_for_event(c);
        if (!event) {
            if (xcb_connection_has_error(c))
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        const Owned<xcb_generic_event_t> owned(event, &std::free);
        // The server sets the top bit on events sent by another client, as the target's answers
        // are; left in, they would match no kind below.
        const int kind = event->response_type & ~0x80;
        if (kind == XCB_PROPERTY_NOTIFY && step == Stamping) {
            time = reinterpret_cast<xcb_property_notify_event_t*>(event)->time;
            // The selection is owned before the target hears of the drag, so a request for the
            // data can reach this window from the first message on.
            xcb_set_selection_owner(c, source, selection, time);
            send(c, target, enter, { source, 5u << 24, uriList, 0, 0 });
            // The point is packed with x in the high 16 bits and y in the low: (300, 200) gives
            // 300 * 65536 + 200 = 19661000. The mask keeps a negative y from overwriting x.
            send(c, target, position,
                { source, 0, uint32_t(global.x() << 16 | (global.y() & 0xffff)), time, copy });
            step = Positioning;
        } else if (kind == XCB_CLIENT_MESSAGE) {
            const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
            if (message->type == status && step == Positioning) {
                if (!(message->data.data32[1] & 1)) {
                    send(c, target, leave, { source, 0, 0, 0, 0 });
                    outcome = Refused;
                    break;
                }
                // Stored before the message goes out, so whoever sees the drop arrive already
                // finds its time here.
                m_dropTime = time;
                send(c, target, drop, { source, 0, time, 0, 0 });
                step = Dropped;
            } else if (message->type == finished && step == Dropped) {
                outcome = Finished;
            }
        } else if (kind == XCB_SELECTION_REQUEST) {
            // The target asks for the files, as the drop's data.
            const auto* request = reinterpret_cast<xcb_selection_request_event_t*>(event);
            xcb_selection_notify_event_t answer {};
            answer.response_type = XCB_SELECTION_NOTIFY;
            answer.time = request->time;
            answer.requestor = request->requestor;
            answer.selection = request->selection;
            answer.target = request->target;
            // None tells the requestor that the conversion was refused; it stands for any target
            // other than the URI list.
            answer.property = XCB_NONE;
            if (request->target == uriList) {
                const xcb_atom_t property = request->property ? request->property : request->target;
                // The data must be in place before the notification below, since the requestor
                // reads the property on receiving it.
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, request->requestor, property, uriList, 8,
                    uint32_t(uris.size()), uris.constData());
                answer.property = property;
            }
            xcb_send_event(c, 0, request->requestor, XCB_EVENT_MASK_NO_EVENT,
                reinterpret_cast<const char*>(&answer));
            xcb_flush(c);
        }
    }
    xcb_destroy_window(c, source);
    xcb_disconnect(c);
    // Set last, so an outcome other than Running means the connection is already closed.
    m_outcome = outcome;
}

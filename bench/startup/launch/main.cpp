// bench_startup_launch [application] [rounds] [reference]
//
// Starts the application as a child process and measures from the start to its main window mapped on
// the X display and painted (the title band's pixel no longer black), then how it answers for the next
// 2 s: a _NET_WM_PING is sent every 10 ms (one at a time) and the window's GUI thread answers it, so the
// first answer is the first moment the window reacts to input and the longest wait is the longest stall.
// Each round also starts the reference program (a bare Qt Widgets window of the same size and title), in
// alternating order, so a load that comes and goes weighs on both alike. Prints every round, the medians
// and the paired ratios ours/reference (min, median, max). Needs an X display: run it under xvfb-run.

#include "BenchStats.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

const char* kTitle = "Marloven Free Snipwell";

std::string windowName(xcb_connection_t* c, xcb_window_t w)
{
    xcb_get_property_cookie_t cookie
        = xcb_get_property(c, 0, w, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr);
    std::string name;
    if (reply) {
        name.assign(static_cast<const char*>(xcb_get_property_value(reply)),
            size_t(xcb_get_property_value_length(reply)));
        free(reply);
    }
    return name;
}

// One pixel of the window, as 0xRRGGBB; 0 when it cannot be read.
unsigned pixel(xcb_connection_t* c, xcb_window_t w, int x, int y)
{
    xcb_get_image_cookie_t cookie
        = xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, w, int16_t(x), int16_t(y), 1, 1, ~0u);
    xcb_get_image_reply_t* reply = xcb_get_image_reply(c, cookie, nullptr);
    unsigned value = 0;
    if (reply) {
        if (xcb_get_image_data_length(reply) >= 4)
            std::memcpy(&value, xcb_get_image_data(reply), 4);
        free(reply);
    }
    return value & 0xffffff;
}

// Processor seconds (user and system, all threads) the process has used so far; its share of a loaded
// machine does not count here, so this figure holds still where the wall time does not.
double processorSeconds(pid_t pid)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/stat", int(pid));
    FILE* file = std::fopen(path, "r");
    if (!file)
        return -1;
    char line[1024];
    const size_t n = std::fread(line, 1, sizeof line - 1, file);
    std::fclose(file);
    line[n] = 0;
    // The fields after the command name, which may hold spaces, start past its closing parenthesis.
    const char* rest = std::strrchr(line, ')');
    unsigned long user = 0;
    unsigned long system = 0;
    if (!rest || std::sscanf(rest + 1, " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &user, &system) != 2)
        return -1;
    return double(user + system) / double(sysconf(_SC_CLK_TCK));
}

struct Launch {
    double seconds = -1; // from the start of the child to its window painted; negative on failure
    double processor = -1; // the child's processor time up to then
    double answered = -1; // from the start to the first answer to a ping after the paint
    double longestWait = -1; // the longest a ping waited for its answer in the 2 s after the paint
    int stalls = 0; // pings that waited over 50 ms
};

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* reply
        = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return value;
}

// Pings the window every 10 ms for `span` from now, one ping at a time, each answered by the window's
// GUI thread (its answer goes to the root window, which we listen on).
void pingFor(xcb_connection_t* c, xcb_window_t window, Clock::time_point start, Clock::duration span, Launch& out)
{
    static const xcb_atom_t protocols = atom(c, "WM_PROTOCOLS");
    static const xcb_atom_t ping = atom(c, "_NET_WM_PING");
    const Clock::time_point end = Clock::now() + span;
    uint32_t id = 0;
    out.longestWait = 0;
    while (Clock::now() < end) {
        xcb_client_message_event_t message {};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = protocols;
        message.data.data32[0] = ping;
        message.data.data32[1] = ++id;
        message.data.data32[2] = window;
        const Clock::time_point sent = Clock::now();
        xcb_send_event(c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
        xcb_flush(c);
        bool answered = false;
        while (!answered && Clock::now() < sent + std::chrono::seconds(10)) {
            xcb_generic_event_t* event = xcb_poll_for_event(c);
            if (!event) {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                continue;
            }
            if ((event->response_type & ~0x80) == XCB_CLIENT_MESSAGE) {
                auto* reply = reinterpret_cast<xcb_client_message_event_t*>(event);
                answered = reply->data.data32[0] == ping && reply->data.data32[1] == id;
            }
            free(event);
        }
        const Clock::time_point back = Clock::now();
        if (!answered)
            return;
        const double wait = std::chrono::duration<double>(back - sent).count();
        if (out.answered < 0)
            out.answered = std::chrono::duration<double>(back - start).count();
        out.longestWait = std::max(out.longestWait, wait);
        out.stalls += wait > 0.050 ? 1 : 0;
        std::this_thread::sleep_until(sent + std::chrono::milliseconds(10));
    }
}

Launch launchOnce(xcb_connection_t* c, xcb_window_t root, const char* app, const std::string& home)
{
    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        setenv("HOME", home.c_str(), 1);
        unsetenv("XDG_DATA_HOME");
        unsetenv("XDG_CONFIG_HOME");
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        execl(app, app, static_cast<char*>(nullptr));
        _exit(127);
    }
    Launch result;
    if (child < 0)
        return result;

    double& seconds = result.seconds;
    xcb_window_t window = XCB_WINDOW_NONE;
    const Clock::time_point deadline = start + std::chrono::seconds(20);
    while (Clock::now() < deadline && seconds < 0) {
        if (window == XCB_WINDOW_NONE) {
            xcb_generic_event_t* event = xcb_poll_for_event(c);
            if (!event) {
                std::this_thread::sleep_for(std::chrono::microseconds(500));
                continue;
            }
            if ((event->response_type & ~0x80) == XCB_MAP_NOTIFY) {
                auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
                if (map->event == root && windowName(c, map->window) == kTitle)
                    window = map->window;
            }
            free(event);
            continue;
        }
        // Mapped; painted once the dark title band shows.
        if (pixel(c, window, 360, 10) != 0) {
            seconds = std::chrono::duration<double>(Clock::now() - start).count();
            result.processor = processorSeconds(child);
            pingFor(c, window, start, std::chrono::seconds(2), result);
        } else
            std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    // Drop what the closed window left in the queue.
    while (xcb_generic_event_t* event = xcb_poll_for_event(c))
        free(event);
    return result;
}

using BenchStats::median;

} // namespace

int main(int argc, char** argv)
{
    const char* app = argc > 1 ? argv[1] : NORVA_APP_DEFAULT;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
    const char* reference = argc > 3 ? argv[3] : NORVA_REFERENCE_DEFAULT;

    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (!c || xcb_connection_has_error(c)) {
        std::fprintf(stderr, "no X display: run under xvfb-run\n");
        return 2;
    }
    xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    // Maps of new windows, and the answers to pings (sent to the root with the structure mask).
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);

    char homeTemplate[] = "/tmp/bench_startup_launch.XXXXXX";
    const char* home = mkdtemp(homeTemplate);
    if (!home) {
        std::perror("mkdtemp");
        return 2;
    }

    // The first start writes the settings and folders, as a user's first start does; not counted. The
    // reference's first start warms the same shared libraries and fonts.
    std::printf("first start (settings created): %.3f s\n", launchOnce(c, root, app, home).seconds);
    std::printf("reference first start: %.3f s\n", launchOnce(c, root, reference, home).seconds);
    std::vector<double> ours, theirs, oursCpu, theirCpu, paintRatios, answerRatios, oursAnswer, theirAnswer,
        oursWait, theirWait;
    int oursStalls = 0;
    for (int i = 0; i < rounds; ++i) {
        const bool oursFirst = i % 2 == 0;
        Launch t[2];
        for (int k = 0; k < 2; ++k) {
            const bool isOurs = (k == 0) == oursFirst;
            t[isOurs ? 0 : 1] = launchOnce(c, root, isOurs ? app : reference, home);
        }
        if (t[0].seconds < 0 || t[1].seconds < 0 || t[0].answered < 0 || t[1].answered < 0) {
            std::fprintf(stderr, "round %d: %s window did not appear or answer\n", i + 1,
                t[0].seconds < 0 || t[0].answered < 0 ? "the application's" : "the reference's");
            return 1;
        }
        std::printf("round %2d: painted ours %.3f s (cpu %.2f), reference %.3f s (cpu %.2f), ratio %.2f; "
                    "answers ours %.3f s, reference %.3f s, ratio %.2f; longest wait ours %.0f ms "
                    "(%d over 50 ms), reference %.0f ms\n",
            i + 1, t[0].seconds, t[0].processor, t[1].seconds, t[1].processor, t[0].seconds / t[1].seconds,
            t[0].answered, t[1].answered, t[0].answered / t[1].answered, t[0].longestWait * 1000, t[0].stalls,
            t[1].longestWait * 1000);
        ours.push_back(t[0].seconds);
        theirs.push_back(t[1].seconds);
        oursCpu.push_back(t[0].processor);
        theirCpu.push_back(t[1].processor);
        paintRatios.push_back(t[0].seconds / t[1].seconds);
        answerRatios.push_back(t[0].answered / t[1].answered);
        oursAnswer.push_back(t[0].answered);
        theirAnswer.push_back(t[1].answered);
        oursWait.push_back(t[0].longestWait);
        theirWait.push_back(t[1].longestWait);
        oursStalls += t[0].stalls;
    }
    const auto range = [](const std::vector<double>& v) {
        return std::make_pair(*std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end()));
    };
    std::printf("start to window painted, median of %d rounds: ours %.3f s (min %.3f, max %.3f), "
                "reference %.3f s (min %.3f, max %.3f)\n",
        rounds, median(ours), range(ours).first, range(ours).second, median(theirs), range(theirs).first,
        range(theirs).second);
    std::printf("start to first answer, median: ours %.3f s, reference %.3f s\n", median(oursAnswer),
        median(theirAnswer));
    std::printf("processor time up to the paint, median: ours %.2f s, reference %.2f s, ratio %.2f\n",
        median(oursCpu), median(theirCpu), median(oursCpu) / median(theirCpu));
    std::printf("longest wait for an answer in the 2 s after the paint: ours median %.0f ms (max %.0f), "
                "reference median %.0f ms (max %.0f); ours over 50 ms: %d pings in all; target none\n",
        median(oursWait) * 1000, range(oursWait).second * 1000, median(theirWait) * 1000,
        range(theirWait).second * 1000, oursStalls);
    std::printf("paired ratio ours/reference, painted: min %.2f, median %.2f, max %.2f; target median <= 1.50\n",
        range(paintRatios).first, median(paintRatios), range(paintRatios).second);
    std::printf("paired ratio ours/reference, first answer: min %.2f, median %.2f, max %.2f; target median <= "
                "1.50\n",
        range(answerRatios).first, median(answerRatios), range(answerRatios).second);
    std::string cleanup = std::string("rm -rf '") + home + "'";
    std::system(cleanup.c_str());
    xcb_disconnect(c);
    return 0;
}

// bench_startup_launch [application] [runs]
//
// Starts the application as a child process, runs times, and measures from the start to its main
// window mapped on the X display and painted (the title band's pixel no longer black). Prints every run
// and the median. Needs an X display: run it under xvfb-run.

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

// Seconds from the start of the child to its window painted; negative on failure.
double launchOnce(xcb_connection_t* c, xcb_window_t root, const char* app, const std::string& home)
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
    if (child < 0)
        return -1;

    double seconds = -1;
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
        if (pixel(c, window, 360, 10) != 0)
            seconds = std::chrono::duration<double>(Clock::now() - start).count();
        else
            std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    // Drop what the closed window left in the queue.
    while (xcb_generic_event_t* event = xcb_poll_for_event(c))
        free(event);
    return seconds;
}

} // namespace

int main(int argc, char** argv)
{
    const char* app = argc > 1 ? argv[1] : NORVA_APP_DEFAULT;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;

    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (!c || xcb_connection_has_error(c)) {
        std::fprintf(stderr, "no X display: run under xvfb-run\n");
        return 2;
    }
    xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);

    char homeTemplate[] = "/tmp/bench_startup_launch.XXXXXX";
    const char* home = mkdtemp(homeTemplate);
    if (!home) {
        std::perror("mkdtemp");
        return 2;
    }

    // The first start writes the settings and folders, as a user's first start does; not counted.
    const double first = launchOnce(c, root, app, home);
    std::printf("first start (settings created): %.3f s\n", first);
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const double t = launchOnce(c, root, app, home);
        if (t < 0) {
            std::fprintf(stderr, "run %d: the window did not appear\n", i + 1);
            return 1;
        }
        std::printf("run %2d: %.3f s\n", i + 1, t);
        times.push_back(t);
    }
    std::sort(times.begin(), times.end());
    const size_t n = times.size();
    const double median = n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
    std::printf(
        "start to window painted: median %.3f s of %zu runs (min %.3f, max %.3f); target <= 0.800 s\n",
        median, n, times.front(), times.back());
    std::string cleanup = std::string("rm -rf '") + home + "'";
    std::system(cleanup.c_str());
    xcb_disconnect(c);
    return 0;
}

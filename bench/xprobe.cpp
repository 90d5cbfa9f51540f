// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Measures X programs from the outside, as a user sees them.
//
//   xprobe startup RUNS -- COMMAND...   milliseconds from exec to the first
//                                       window mapped, and to its first
//                                       complete picture, one line per run
//   xprobe ticks TITLE SECONDS          when the picture of the window named
//                                       TITLE changes, against the clock's seconds
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

double RealSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

double MonotonicMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// What a look at a window saw: whether it shows more than one colour (a
// window just mapped is one flat colour until the program first paints it),
// and its pixels as a hash.
struct Look {
    bool painted = false;
    uint64_t hash = 0;
};

uint64_t Hash(const XImage *image)
{
    uint64_t hash = 1469598103934665603ull;
    const size_t bytes = size_t(image->bytes_per_line) * size_t(image->height);
    size_t i = 0;
    for (uint64_t word = 0; i + sizeof word <= bytes; i += sizeof word) {
        std::memcpy(&word, image->data + i, sizeof word);
        hash = (hash ^ word) * 1099511628211ull;
    }
    for (; i < bytes; ++i)
        hash = (hash ^ uint8_t(image->data[i])) * 1099511628211ull;
    return hash;
}

Look LookAt(Display *display, Window window)
{
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes))
        return {};
    XImage *image
        = XGetImage(display, window, 0, 0, unsigned(attributes.width), unsigned(attributes.height), AllPlanes, ZPixmap);
    if (!image)
        return {};
    const unsigned long first = XGetPixel(image, 0, 0);
    Look look;
    for (int y = 0; y < image->height && !look.painted; ++y) {
        for (int x = 0; x < image->width && !look.painted; ++x)
            look.painted = XGetPixel(image, x, y) != first;
    }
    look.hash = Hash(image);
    XDestroyImage(image);
    return look;
}

// When the window's first complete picture showed: the first painted look
// that the next look, half a millisecond on, finds unchanged, so that a
// picture caught while its pixels were still coming in does not count.
// -1 when there is none within 5 s.
double FirstCompletePicture(Display *display, Window window, double mapped)
{
    double paintedAt = -1;
    uint64_t paintedHash = 0;
    while (MonotonicMs() - mapped < 5000) {
        const double at = MonotonicMs();
        const Look look = LookAt(display, window);
        if (paintedAt >= 0 && look.hash == paintedHash)
            return paintedAt;
        paintedAt = look.painted ? at : -1;
        paintedHash = look.hash;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return -1;
}

int Startup(Display *display, int runs, char **command)
{
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, True);
    for (int run = 0; run < runs; ++run) {
        const double start = MonotonicMs();
        const pid_t child = fork();
        if (child == 0) {
            execvp(command[0], command);
            std::perror("xprobe: exec");
            _exit(127);
        }
        double mapped = -1;
        Window window = 0;
        // A program that ends, or never maps a window, would leave the probe
        // waiting for an event that never comes.
        while (mapped < 0) {
            if (!XPending(display)) {
                pollfd connection{ConnectionNumber(display), POLLIN, 0};
                poll(&connection, 1, 100);
                int status = 0;
                if (waitpid(child, &status, WNOHANG) == child) {
                    if (WIFSIGNALED(status))
                        std::fprintf(stderr, "xprobe: the program ended on signal %d before it mapped a window\n",
                                     WTERMSIG(status));
                    else
                        std::fprintf(stderr, "xprobe: the program ended with status %d before it mapped a window\n",
                                     WEXITSTATUS(status));
                    return 1;
                }
                if (MonotonicMs() - start > 10000) {
                    std::fprintf(stderr, "xprobe: no window mapped within 10 s\n");
                    kill(child, SIGKILL);
                    waitpid(child, nullptr, 0);
                    return 1;
                }
                continue;
            }
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect) {
                mapped = MonotonicMs();
                window = event.xmap.window;
            }
        }
        const double pictured = FirstCompletePicture(display, window, mapped);
        std::printf("%.2f %.2f\n", mapped - start, pictured < 0 ? -1.0 : pictured - start);
        std::fflush(stdout);
        kill(child, SIGTERM);
        waitpid(child, nullptr, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        XSync(display, True); // drop the unmap and destroy events of this run
    }
    return 0;
}

Window FindByTitle(Display *display, Window window, const std::string &title)
{
    char *name = nullptr;
    if (XFetchName(display, window, &name) && name) {
        const bool match = title == name;
        XFree(name);
        if (match)
            return window;
    }
    Window rootReturn = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display, window, &rootReturn, &parent, &children, &count)) {
        for (unsigned i = 0; i < count && !found; ++i)
            found = FindByTitle(display, children[i], title);
        if (children)
            XFree(children);
    }
    return found;
}

// The picture of the window as a hash, and when it was taken. The server
// takes the picture as the request comes in, so that is the moment it was
// asked for: the time to send it back and to hash it grows with the
// window's size and would count against the larger window. But when the
// probe or the server was held up, so that a whole second passed before the
// answer came, the picture may be of either second; it is then timed at the
// answer, the latest it can have been taken, rather than counted in the
// second before.
uint64_t PictureHash(Display *display, Window window, int width, int height, double &takenAt)
{
    const double askedAt = RealSeconds();
    XImage *image = XGetImage(display, window, 0, 0, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    const double answeredAt = RealSeconds();
    takenAt = long(askedAt) == long(answeredAt) ? askedAt : answeredAt;
    if (!image)
        return 0;
    const uint64_t hash = Hash(image);
    XDestroyImage(image);
    return hash;
}

int Ticks(Display *display, const std::string &title, double seconds)
{
    const Window window = FindByTitle(display, DefaultRootWindow(display), title);
    if (!window) {
        std::fprintf(stderr, "xprobe: no window \"%s\"\n", title.c_str());
        return 1;
    }
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);

    std::vector<double> changes;
    double seenAt = 0;
    uint64_t last = PictureHash(display, window, attributes.width, attributes.height, seenAt);
    const double end = RealSeconds() + seconds;
    // Looks every half millisecond on a fixed schedule, so that a larger
    // window, slower to fetch, is not looked at less often.
    const auto period = std::chrono::microseconds(500);
    auto next = std::chrono::steady_clock::now();
    for (double now = RealSeconds(); now < end; now = RealSeconds()) {
        const uint64_t hash = PictureHash(display, window, attributes.width, attributes.height, seenAt);
        if (hash != last) {
            changes.push_back(seenAt);
            last = hash;
        }
        next += period;
        const auto current = std::chrono::steady_clock::now();
        if (next < current)
            next = current;
        std::this_thread::sleep_until(next);
    }
    if (changes.size() < 3) {
        std::fprintf(stderr, "xprobe: only %zu changes\n", changes.size());
        return 1;
    }

    // Each whole second between the first and the last change should show
    // exactly one change.
    std::map<long, int> perSecond;
    std::vector<double> phases;
    for (const double change : changes) {
        const long second = long(change);
        ++perSecond[second];
        phases.push_back((change - double(second)) * 1000.0);
    }
    const long first = long(changes.front());
    const long lastSecond = long(changes.back());
    int skipped = 0, twice = 0;
    for (long second = first + 1; second < lastSecond; ++second) {
        const int count = perSecond.count(second) ? perSecond[second] : 0;
        skipped += count == 0;
        twice += std::max(0, count - 1);
    }
    std::sort(phases.begin(), phases.end());
    std::printf("changes=%zu min_ms=%.1f median_ms=%.1f max_ms=%.1f skipped=%d twice=%d\n", changes.size(),
                phases.front(), phases[phases.size() / 2], phases.back(), skipped, twice);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "xprobe: cannot open the display\n");
        return 1;
    }
    int status = 2;
    if (argc >= 5 && std::strcmp(argv[1], "startup") == 0 && std::strcmp(argv[3], "--") == 0)
        status = Startup(display, std::atoi(argv[2]), argv + 4);
    else if (argc == 4 && std::strcmp(argv[1], "ticks") == 0)
        status = Ticks(display, argv[2], std::atof(argv[3]));
    else
        std::fprintf(stderr, "usage: xprobe startup RUNS -- COMMAND... | xprobe ticks TITLE SECONDS\n");
    // Closed, so that a sanitizer build of the tests finds nothing left over.
    XCloseDisplay(display);
    return status;
}

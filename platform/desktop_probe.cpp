// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop_probe.h"

#include <QtGlobal>
#include <X11/Xauth.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <memory>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <wayland-client.h>
#include <xcb/xcb.h>

namespace {

// How long to let an X server that hung up reset before trying again.
constexpr std::chrono::milliseconds ResetPause{10};

struct OutputProbe {
    wl_output *output = nullptr;
    WaylandOutput described;
    bool done = false;
};

void OnGlobal(void *data, wl_registry *registry, uint32_t name, const char *interface, uint32_t version)
{
    auto *probe = static_cast<OutputProbe *>(data);
    if (probe->output || std::strcmp(interface, wl_output_interface.name) != 0)
        return;
    // Version 2 brings the scale and the done event.
    if (version < 2)
        return;
    probe->output = static_cast<wl_output *>(wl_registry_bind(registry, name, &wl_output_interface, 2));
}

void OnGlobalRemove(void *, wl_registry *, uint32_t) {}

const wl_registry_listener RegistryListener = {OnGlobal, OnGlobalRemove};

void OnGeometry(void *data, wl_output *, int32_t, int32_t, int32_t, int32_t, int32_t, const char *, const char *,
                int32_t transform)
{
    auto *probe = static_cast<OutputProbe *>(data);
    probe->described.turned = transform == WL_OUTPUT_TRANSFORM_90 || transform == WL_OUTPUT_TRANSFORM_270
        || transform == WL_OUTPUT_TRANSFORM_FLIPPED_90 || transform == WL_OUTPUT_TRANSFORM_FLIPPED_270;
}

void OnMode(void *data, wl_output *, uint32_t flags, int32_t width, int32_t height, int32_t)
{
    if (flags & WL_OUTPUT_MODE_CURRENT)
        static_cast<OutputProbe *>(data)->described.mode = QSize(width, height);
}

void OnDone(void *data, wl_output *)
{
    static_cast<OutputProbe *>(data)->done = true;
}

void OnScale(void *data, wl_output *, int32_t factor)
{
    static_cast<OutputProbe *>(data)->described.scale = factor;
}

void OnText(void *, wl_output *, const char *) {}

const wl_output_listener OutputListener = {OnGeometry, OnMode, OnDone, OnScale, OnText, OnText};

void OnSyncDone(void *data, wl_callback *, uint32_t)
{
    *static_cast<bool *>(data) = true;
}

const wl_callback_listener SyncListener = {OnSyncDone};

// wl_display_roundtrip, but giving up at the deadline; an error (the
// compositor hung up) is a Refused: Qt learns of it at once too.
DisplayAnswer Roundtrip(wl_display *display, Deadline deadline)
{
    bool answered = false;
    wl_callback *sync = wl_display_sync(display);
    wl_callback_add_listener(sync, &SyncListener, &answered);
    DisplayAnswer answer = DisplayAnswer::Answered;
    while (!answered) {
        while (wl_display_prepare_read(display) != 0)
            wl_display_dispatch_pending(display);
        if (wl_display_flush(display) < 0 && errno != EAGAIN) {
            wl_display_cancel_read(display);
            answer = DisplayAnswer::Refused;
            break;
        }
        if (!WaitReadable(wl_display_get_fd(display), deadline)) {
            wl_display_cancel_read(display);
            answer = DisplayAnswer::Silent;
            break;
        }
        if (wl_display_read_events(display) < 0 || wl_display_dispatch_pending(display) < 0) {
            answer = DisplayAnswer::Refused;
            break;
        }
    }
    wl_callback_destroy(sync);
    return answer;
}

// Where libwayland looks for the compositor of WAYLAND_DISPLAY.
QByteArray WaylandSocketPath()
{
    QByteArray name = qgetenv("WAYLAND_DISPLAY");
    if (name.isEmpty())
        name = "wayland-0";
    if (name.startsWith('/'))
        return name;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    return runtime.isEmpty() ? QByteArray() : runtime + '/' + name;
}

constexpr size_t Padded(size_t length)
{
    return (length + 3) & ~size_t(3);
}

// The size of screen `number` in the greeting `setup`, read within the
// greeting's own length: a server may announce more screens, depths or
// visuals than it sends, and every one is walked, as Qt walks them all.
std::optional<QSize> ScreenSize(const xcb_setup_t *setup, int number)
{
    // Eight bytes of status, versions and length, then `length` words.
    const size_t length = 8 + size_t(setup->length) * 4;
    const auto *bytes = reinterpret_cast<const char *>(setup);
    size_t at = sizeof(xcb_setup_t) + Padded(setup->vendor_len) + setup->pixmap_formats_len * sizeof(xcb_format_t);
    if (length < sizeof(xcb_setup_t))
        return std::nullopt;
    std::optional<QSize> size;
    for (int index = 0; index < setup->roots_len; ++index) {
        if (at > length || length - at < sizeof(xcb_screen_t))
            return std::nullopt;
        const auto *screen = reinterpret_cast<const xcb_screen_t *>(bytes + at);
        if (index == number)
            size = QSize(screen->width_in_pixels, screen->height_in_pixels);
        at += sizeof(xcb_screen_t);
        for (int depthIndex = 0; depthIndex < screen->allowed_depths_len; ++depthIndex) {
            if (at > length || length - at < sizeof(xcb_depth_t))
                return std::nullopt;
            const auto *depth = reinterpret_cast<const xcb_depth_t *>(bytes + at);
            at += sizeof(xcb_depth_t) + depth->visuals_len * sizeof(xcb_visualtype_t);
        }
        if (at > length)
            return std::nullopt;
    }
    return size;
}

QByteArray RootProperty(xcb_connection_t *connection, const char *name)
{
    const auto cookie = xcb_intern_atom(connection, true, uint16_t(std::strlen(name)), name);
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> atom(
        xcb_intern_atom_reply(connection, cookie, nullptr), &free);
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return {};
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> property(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, false, root, atom->atom, XCB_ATOM_STRING, 0, 1024), nullptr),
        &free);
    if (!property || property->type != XCB_ATOM_STRING || property->format != 8)
        return {};
    return QByteArray(static_cast<const char *>(xcb_get_property_value(property.get())),
                      xcb_get_property_value_length(property.get()));
}

// The greeting and the property, through `fd`; on its own thread, since
// libxcb waits for the server without a limit. Refused, with no
// connection, when the server hung up.
XProbe GreetX(int fd, int screenNumber, xcb_auth_info_t *authority)
{
    std::shared_ptr<xcb_connection_t> connection(xcb_connect_to_fd(fd, authority), &xcb_disconnect);
    if (xcb_connection_has_error(connection.get()))
        return {DisplayAnswer::Refused, {}, {}, {}};
    XProbe probe;
    probe.screen = ScreenSize(xcb_get_setup(connection.get()), screenNumber);
    // A greeting that does not hold what it announces would be read out of
    // bounds by Qt.
    if (!probe.screen)
        return {DisplayAnswer::Silent, {}, {}, {}};
    probe.answer = DisplayAnswer::Answered;
    probe.accessibilityBus = RootProperty(connection.get(), "AT_SPI_BUS");
    probe.connection = std::move(connection);
    return probe;
}

struct AuthorityFree {
    void operator()(Xauth *authority) const { XauDisposeAuth(authority); }
};

// The cookie for display `number` on this machine, as libxcb itself finds it.
std::unique_ptr<Xauth, AuthorityFree> LocalAuthority(int number)
{
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    const QByteArray display = QByteArray::number(number);
    static char cookieName[] = "MIT-MAGIC-COOKIE-1";
    char *names[] = {cookieName};
    int nameLengths[] = {int(sizeof cookieName - 1)};
    return std::unique_ptr<Xauth, AuthorityFree>(XauGetBestAuthByAddr(FamilyLocal, uint16_t(std::strlen(host)), host,
                                                                      uint16_t(display.size()), display.constData(), 1,
                                                                      names, nameLengths));
}

} // namespace

WaylandProbe ProbeWayland(Deadline deadline)
{
    const QByteArray path = WaylandSocketPath();
    if (qEnvironmentVariableIsSet("WAYLAND_SOCKET") || path.isEmpty())
        return {};
    const SocketConnection socket = ConnectUnixSocket(path, false, deadline);
    if (socket.state != SocketConnection::State::Connected)
        return {socket.state == SocketConnection::State::TimedOut ? DisplayAnswer::Silent : DisplayAnswer::Refused, {}};
    // From here the display owns the socket, and closes it.
    wl_display *display = wl_display_connect_to_fd(socket.fd);
    if (!display)
        return {DisplayAnswer::Refused, {}};
    OutputProbe probe;
    wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &RegistryListener, &probe);
    WaylandProbe found{Roundtrip(display, deadline), {}};
    if (found.answer == DisplayAnswer::Answered && probe.output) {
        wl_output_add_listener(probe.output, &OutputListener, &probe);
        found.answer = Roundtrip(display, deadline);
        if (found.answer == DisplayAnswer::Answered && probe.done && probe.described.mode.isValid())
            found.output = probe.described;
    }
    if (probe.output)
        wl_output_destroy(probe.output);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return found;
}

namespace {

// One try at the X server's socket `path`; `hungUp` says whether it took
// the connection and then dropped it.
XProbe TryX(const QByteArray &path, int number, int screenNumber, Deadline deadline, bool &hungUp)
{
    hungUp = false;
    // libxcb's order: the abstract socket, then the file.
    SocketConnection socket = ConnectUnixSocket(path, true, deadline);
    if (socket.state == SocketConnection::State::Refused)
        socket = ConnectUnixSocket(path, false, deadline);
    if (socket.state != SocketConnection::State::Connected)
        return {socket.state == SocketConnection::State::TimedOut ? DisplayAnswer::Silent : DisplayAnswer::Refused,
                {},
                {},
                {}};

    const auto authority = LocalAuthority(number);
    xcb_auth_info_t cookie{};
    if (authority)
        cookie = {authority->name_length, authority->name, authority->data_length, authority->data};
    // libxcb gets a copy of the socket and closes it; this one stays open to
    // be shut down, which ends libxcb's wait, at the deadline.
    const int copy = fcntl(socket.fd, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) {
        close(socket.fd);
        return {DisplayAnswer::Refused, {}, {}, {}};
    }
    auto greeting = std::async(std::launch::async, GreetX, copy, screenNumber, authority ? &cookie : nullptr);
    const bool inTime = greeting.wait_until(deadline) == std::future_status::ready;
    if (!inTime)
        shutdown(socket.fd, SHUT_RDWR);
    XProbe probe = greeting.get();
    close(socket.fd);
    if (!inTime)
        return {DisplayAnswer::Silent, {}, {}, {}};
    hungUp = probe.answer == DisplayAnswer::Refused;
    return probe;
}

} // namespace

XProbe ProbeX(Deadline deadline)
{
    char *host = nullptr;
    int number = 0, screenNumber = 0;
    if (!xcb_parse_display(nullptr, &host, &number, &screenNumber))
        return {DisplayAnswer::Refused, {}, {}, {}};
    const bool local = !host || !*host || std::strcmp(host, "unix") == 0;
    std::free(host);
    if (!local)
        return {};
    const QByteArray path = "/tmp/.X11-unix/X" + QByteArray::number(number);
    for (;;) {
        bool hungUp = false;
        XProbe probe = TryX(path, number, screenNumber, deadline, hungUp);
        // A server that hung up may be resetting, its last client gone: it
        // takes connections again in a moment.
        if (!hungUp || std::chrono::steady_clock::now() + ResetPause >= deadline)
            return probe;
        std::this_thread::sleep_for(ResetPause);
    }
}

// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "wayland_activation.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h> // a window's surface has no public API

#if ORLAVO_WAYLAND_ACTIVATION
#include "xdg-activation-v1-client-protocol.h"

#include <cstring>
#include <wayland-client.h>
#endif

namespace {

QByteArray launcherToken;

} // namespace

void KeepLauncherActivationToken()
{
    launcherToken = qgetenv("XDG_ACTIVATION_TOKEN");
    qunsetenv("XDG_ACTIVATION_TOKEN");
}

#if ORLAVO_WAYLAND_ACTIVATION

namespace {

bool OnWayland()
{
    return QGuiApplication::platformName().startsWith(u"wayland");
}

// The compositor's connection and the seat and serial of the user's last
// input: public since Qt 6.5, from Qt's Wayland plugin by name before.
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
QNativeInterface::QWaylandApplication *WaylandApplication()
{
    return qGuiApp->nativeInterface<QNativeInterface::QWaylandApplication>();
}

wl_display *Display()
{
    auto *wayland = WaylandApplication();
    return wayland ? wayland->display() : nullptr;
}

wl_seat *LastInputSeat()
{
    auto *wayland = WaylandApplication();
    return wayland ? wayland->lastInputSeat() : nullptr;
}

uint32_t LastInputSerial()
{
    auto *wayland = WaylandApplication();
    return wayland ? wayland->lastInputSerial() : 0;
}
#else
void *Resource(const char *name)
{
    return QGuiApplication::platformNativeInterface()->nativeResourceForIntegration(name);
}

wl_display *Display()
{
    return static_cast<wl_display *>(Resource("wl_display"));
}

wl_seat *LastInputSeat()
{
    return static_cast<wl_seat *>(Resource("wl_seat"));
}

uint32_t LastInputSerial()
{
    return uint32_t(reinterpret_cast<quintptr>(Resource("serial")));
}
#endif

wl_surface *SurfaceOf(QWidget *widget)
{
    QWindow *window = widget->windowHandle();
    if (!window)
        return nullptr;
    return static_cast<wl_surface *>(
        QGuiApplication::platformNativeInterface()->nativeResourceForWindow("surface", window));
}

// The compositor's xdg_activation_v1, bound on an event queue of the
// program's own, so that waiting for its answers dispatches nothing of Qt's.
class Activation {
public:
    Activation()
    {
        m_display = Display();
        if (!m_display)
            return;
        m_queue = wl_display_create_queue(m_display);
        m_wrapper = static_cast<wl_display *>(wl_proxy_create_wrapper(m_display));
        wl_proxy_set_queue(reinterpret_cast<wl_proxy *>(m_wrapper), m_queue);
        m_registry = wl_display_get_registry(m_wrapper);
        wl_registry_add_listener(m_registry, &RegistryListener, this);
        wl_display_roundtrip_queue(m_display, m_queue);
    }
    ~Activation()
    {
        if (m_activation)
            xdg_activation_v1_destroy(m_activation);
        if (m_registry)
            wl_registry_destroy(m_registry);
        if (m_wrapper)
            wl_proxy_wrapper_destroy(m_wrapper);
        if (m_queue)
            wl_event_queue_destroy(m_queue);
    }
    Activation(const Activation &) = delete;
    Activation &operator=(const Activation &) = delete;

    bool Available() const { return m_activation; }

    QByteArray TokenFor(wl_surface *surface)
    {
        xdg_activation_token_v1 *request = xdg_activation_v1_get_activation_token(m_activation);
        QByteArray token;
        xdg_activation_token_v1_add_listener(request, &TokenListener, &token);
        // The user's last input (a key press or click in `surface`), which
        // tells the compositor the request comes from the user's own window.
        if (wl_seat *seat = LastInputSeat())
            xdg_activation_token_v1_set_serial(request, LastInputSerial(), seat);
        xdg_activation_token_v1_set_surface(request, surface);
        xdg_activation_token_v1_set_app_id(request, qUtf8Printable(QGuiApplication::desktopFileName()));
        xdg_activation_token_v1_commit(request);
        // A compositor answers within a round trip or two; one that never
        // sends `done` must not hold the arrival.
        for (int trip = 0; token.isEmpty() && trip < MaxTokenRoundtrips; ++trip) {
            if (wl_display_roundtrip_queue(m_display, m_queue) < 0)
                break;
        }
        xdg_activation_token_v1_destroy(request);
        return token;
    }

    void Activate(const QByteArray &token, wl_surface *surface)
    {
        xdg_activation_v1_activate(m_activation, token.constData(), surface);
        wl_display_flush(m_display);
    }

private:
    static void OnGlobal(void *data, wl_registry *registry, uint32_t name, const char *interface, uint32_t)
    {
        auto *self = static_cast<Activation *>(data);
        if (!self->m_activation && std::strcmp(interface, xdg_activation_v1_interface.name) == 0)
            self->m_activation
                = static_cast<xdg_activation_v1 *>(wl_registry_bind(registry, name, &xdg_activation_v1_interface, 1));
    }
    static void OnGlobalRemove(void *, wl_registry *, uint32_t) {}
    static void OnDone(void *data, xdg_activation_token_v1 *, const char *token)
    {
        *static_cast<QByteArray *>(data) = token;
    }
    static constexpr int MaxTokenRoundtrips = 8;
    static constexpr wl_registry_listener RegistryListener = {OnGlobal, OnGlobalRemove};
    static constexpr xdg_activation_token_v1_listener TokenListener = {OnDone};

    wl_display *m_display = nullptr;
    wl_event_queue *m_queue = nullptr;
    wl_display *m_wrapper = nullptr;
    wl_registry *m_registry = nullptr;
    xdg_activation_v1 *m_activation = nullptr;
};

} // namespace

QByteArray ActivationTokenFrom(QWidget *focused)
{
    if (!OnWayland())
        return {};
    wl_surface *surface = focused->isVisible() ? SurfaceOf(focused) : nullptr;
    if (surface) {
        Activation activation;
        if (activation.Available()) {
            const QByteArray token = activation.TokenFor(surface);
            if (!token.isEmpty())
                return token;
        }
    }
    return launcherToken;
}

namespace {

void ActivateNow(QWidget *window, const QByteArray &token)
{
    wl_surface *surface = SurfaceOf(window);
    Activation activation;
    if (surface && activation.Available())
        activation.Activate(token, surface);
}

// Activates its window once the compositor has the window's first picture:
// wlroots' compositors (sway) drop an activation for a surface that is not
// mapped yet, and a window's surface is mapped by the commit of its first
// picture, which Qt draws and commits while it handles the first expose.
// The activation, queued behind that, reaches the compositor after it.
class ActivationOnceShown : public QObject {
public:
    ActivationOnceShown(QWidget *window, const QByteArray &token) : QObject(window), m_window(window), m_token(token)
    {
        m_window->windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(
                this,
                [this] {
                    ActivateNow(m_window, m_token);
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget *m_window;
    QByteArray m_token;
};

} // namespace

void ActivateWithToken(QWidget *window, const QByteArray &token)
{
    if (token.isEmpty() || !OnWayland() || !window->windowHandle())
        return;
    if (window->windowHandle()->isExposed())
        ActivateNow(window, token);
    else
        new ActivationOnceShown(window, token);
}

#else

QByteArray ActivationTokenFrom(QWidget *)
{
    return {};
}

void ActivateWithToken(QWidget *, const QByteArray &) {}

#endif

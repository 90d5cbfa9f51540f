// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop_probe.h"

#include <QtGlobal>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <wayland-client.h>
#include <xcb/xcb.h>

namespace {

// A compositor that accepts the connection but never answers must not hold
// the program's start; Qt would then meet the same compositor and say so.
constexpr int AnswerTimeoutMs = 1000;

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

// wl_display_roundtrip, but giving up when the compositor stays silent.
bool Roundtrip(wl_display *display)
{
    bool answered = false;
    wl_callback *sync = wl_display_sync(display);
    wl_callback_add_listener(sync, &SyncListener, &answered);
    bool failed = false;
    while (!answered && !failed) {
        while (wl_display_prepare_read(display) != 0)
            wl_display_dispatch_pending(display);
        if (wl_display_flush(display) < 0 && errno != EAGAIN) {
            wl_display_cancel_read(display);
            failed = true;
            break;
        }
        pollfd readable{wl_display_get_fd(display), POLLIN, 0};
        if (poll(&readable, 1, AnswerTimeoutMs) <= 0) {
            wl_display_cancel_read(display);
            failed = true;
            break;
        }
        failed = wl_display_read_events(display) < 0 || wl_display_dispatch_pending(display) < 0;
    }
    wl_callback_destroy(sync);
    return answered;
}

} // namespace

std::optional<WaylandOutput> ProbeWaylandOutput()
{
    if (qEnvironmentVariableIsSet("WAYLAND_SOCKET"))
        return std::nullopt;
    wl_display *display = wl_display_connect(nullptr);
    if (!display)
        return std::nullopt;
    OutputProbe probe;
    wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &RegistryListener, &probe);
    std::optional<WaylandOutput> found;
    if (Roundtrip(display) && probe.output) {
        wl_output_add_listener(probe.output, &OutputListener, &probe);
        if (Roundtrip(display) && probe.done && probe.described.mode.isValid())
            found = probe.described;
    }
    if (probe.output)
        wl_output_destroy(probe.output);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return found;
}

std::optional<QSize> ProbeXScreen()
{
    int screenNumber = 0;
    xcb_connection_t *connection = xcb_connect(nullptr, &screenNumber);
    std::optional<QSize> size;
    if (!xcb_connection_has_error(connection)) {
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
        for (int skipped = 0; screens.rem > 0 && skipped < screenNumber; ++skipped)
            xcb_screen_next(&screens);
        if (screens.rem > 0)
            size = QSize(screens.data->width_in_pixels, screens.data->height_in_pixels);
    }
    xcb_disconnect(connection);
    return size;
}

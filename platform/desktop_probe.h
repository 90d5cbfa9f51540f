// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform_choice.h"
#include "socket_connect.h"

#include <QSize>
#include <memory>
#include <optional>

// Short-lived connections that ask the desktop what the platform choice
// needs, and close again before Qt opens its own. Each gives up at its
// deadline, connecting included, and says so: Qt would wait on the same
// display without end.

struct WaylandProbe {
    DisplayAnswer answer = DisplayAnswer::Unasked;
    // The first output the compositor announces, when it answered.
    std::optional<WaylandOutput> output;
};

// The compositor of WAYLAND_DISPLAY. Unasked when a launcher handed over
// its connection (WAYLAND_SOCKET), which only Qt may take.
WaylandProbe ProbeWayland(Deadline deadline);

struct XProbe {
    DisplayAnswer answer = DisplayAnswer::Unasked;
    // The size in pixels of the screen of DISPLAY, as the greeting gives it.
    std::optional<QSize> screen;
    // The root window's AT_SPI_BUS property: where the accessibility bus
    // is, for Qt's bridge on X.
    QByteArray accessibilityBus;
    // The connection, when the server answered, to be let go once Qt has its
    // own: an X server left without clients resets, and drops whatever
    // connection comes meanwhile (Qt's, with xvfb-run).
    std::shared_ptr<void> connection;
};

// The X server of DISPLAY, when it is on this machine (a server elsewhere is
// left to Qt: looking its name up alone has no limit).
XProbe ProbeX(Deadline deadline);

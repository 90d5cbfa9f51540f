// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform_choice.h"

#include <QSize>
#include <optional>

// Short-lived connections that ask the desktop what the platform choice
// needs, and close again before Qt opens its own. Each answers nothing when
// its display does not answer within a moment.

// The first output the Wayland compositor of WAYLAND_DISPLAY announces.
// Nothing when a launcher handed over its connection (WAYLAND_SOCKET), which
// only Qt may take.
std::optional<WaylandOutput> ProbeWaylandOutput();

// The size in pixels of the screen of DISPLAY, as the X server's greeting
// gives it: no request is sent.
std::optional<QSize> ProbeXScreen();

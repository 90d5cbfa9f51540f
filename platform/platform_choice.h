// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QSize>
#include <optional>

// Qt 6.4 runs on Wayland whenever WAYLAND_DISPLAY is set, where a program
// may neither place its window nor keep a message above other programs'
// windows. Through XWayland it can do both, so X is preferred, as long as
// the compositor shows X programs pixel for pixel. Where it enlarges them
// instead (the XWayland screen has fewer pixels than the output it stands
// on: weston, sway and KWin by default at a scale above 1), every picture of
// the window would be blurred or blocky, and native Wayland is preferred.
// Wayland alone is the fallback for a session without any X server.

// A Wayland output as the compositor describes it.
struct WaylandOutput {
    QSize mode;          // its current mode in pixels, as the compositor sends it
    int scale = 1;       // the whole-number scale it asks clients to draw at
    bool turned = false; // shown turned by 90 or 270 degrees
};

// What the program knows of the desktop when it chooses.
struct DesktopFacts {
    QByteArray xDisplay;       // DISPLAY
    QByteArray waylandDisplay; // WAYLAND_DISPLAY
    // The first output the compositor announced (the one Qt on Wayland takes
    // as its primary screen), when it answered; and the X screen's size in
    // pixels, when the X server answered.
    std::optional<WaylandOutput> waylandOutput;
    std::optional<QSize> xScreen;
};

// Whether the X screen has fewer pixels than `output` in either direction,
// so that the compositor must enlarge X windows to fill it. The X screen
// spans every output, so with several it is at least as large as each when
// X is drawn 1:1.
bool XScreenIsEnlarged(QSize xScreen, const WaylandOutput &output);

// Whether choosing needs the displays probed: both are named, so that the
// Wayland output and the X screen decide between them.
bool ChoiceNeedsProbe(const QByteArray &xDisplay, const QByteArray &waylandDisplay);
// Whether, with `output` probed, the X screen must be probed too: only an
// output drawn at a scale above 1 can show X programs enlarged.
bool ChoiceNeedsXScreen(const WaylandOutput &output);

// The platforms to try, in order, for QT_QPA_PLATFORM; empty when neither
// display is named (Qt's own choice then stands).
QByteArray PreferredPlatforms(const DesktopFacts &facts);

// Sets QT_QPA_PLATFORM to the preferred platforms, probing the displays
// where both are named; unless the user has set it.
void ChoosePlatform();

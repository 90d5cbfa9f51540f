// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QSize>
#include <chrono>
#include <memory>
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

// How a display met the program's first look at it.
enum class DisplayAnswer {
    Unasked,
    Answered,
    Refused, // nothing listens, or it hung up: Qt gives up on it at once too
    Silent,  // it took no connection, or did not answer it, within the limit,
             // or it answered what no client can read: Qt would hang on it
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
    DisplayAnswer xAnswer = DisplayAnswer::Unasked;
    DisplayAnswer waylandAnswer = DisplayAnswer::Unasked;
};

// Whether the X screen has fewer pixels than `output` in either direction,
// so that the compositor must enlarge X windows to fill it. The X screen
// spans every output, so with several it is at least as large as each when
// X is drawn 1:1.
bool XScreenIsEnlarged(QSize xScreen, const WaylandOutput &output);

// Whether, with `output` probed, the X screen decides: only an output drawn
// at a scale above 1 can show X programs enlarged.
bool ChoiceNeedsXScreen(const WaylandOutput &output);

// The platforms to try, in order, for QT_QPA_PLATFORM; a silent display is
// left out. Empty when neither display is named (Qt's own choice then
// stands), or when every one named is silent.
QByteArray PreferredPlatforms(const DesktopFacts &facts);

// How long each display has to answer: a local one answers in well under a
// millisecond.
inline constexpr std::chrono::milliseconds DisplayAnswerWait{1000};

struct PlatformChoice {
    // The displays named that did not answer in time (such as ":0" or
    // "wayland-0"); when all did so, there is nothing to start Qt on.
    QByteArrayList silentDisplays;
    bool noDisplayLeft = false;
    // Where the X server Qt is going to use says the accessibility bus is.
    QByteArray xAccessibilityBus;
    // The look's own connection to that server, to be let go once Qt has
    // its own: a server left without clients resets meanwhile, and drops
    // Qt's connection.
    std::shared_ptr<void> xConnection;
};

// Looks at each display named, each for `wait` at most, and sets
// QT_QPA_PLATFORM to the preferred platforms, unless the user has set it.
PlatformChoice ChoosePlatform(std::chrono::milliseconds wait = DisplayAnswerWait);

// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>

// Qt's bridge to screen readers (AT-SPI) starts with the first widget's
// text. It asks the session bus's org.a11y.Bus whether a screen reader is on
// and where the accessibility bus is, connects to that bus and registers
// there, each time on the user-interface thread and waiting up to D-Bus's
// 25 s for the answer. A bus that takes the connection but never answers
// (its daemon stopped, say), or never takes it, so holds back the window and
// every tick after it. The guard asks the same questions first, each with a
// short wait; when one goes unanswered, or the accessibility bus is named by
// an address that is no unix socket (libdbus would run the command of a
// unixexec: address, which any client of the X display can set), it keeps
// Qt's bridge off the accessibility bus for this run, and the window shows
// without it.

// How long each question waits: the answers take well under a millisecond,
// on a busy machine a few.
inline constexpr std::chrono::milliseconds AccessibilityBusWait{500};

// Why the bridge is kept off, if it is.
struct BridgeKeptOff {
    enum class Why {
        NotKeptOff,
        Silent,        // `silent` did not answer in time
        NotUnixSocket, // `address` names no unix socket
    } why
        = Why::NotKeptOff;
    enum class Silent { Bus, SessionBus, Launcher } silent = Silent::Bus;
    QByteArray address; // the accessibility bus's, for Bus and NotUnixSocket
    // Not kept off, and Qt's bridge is to connect: a screen reader is on,
    // or the bus is named outright, and the bus answers.
    bool bridgeComing = false;
};

// Asks the buses, each for `wait` at most, and where one is silent or
// refused keeps Qt's bridge off by naming an accessibility bus that is
// none. `addressFromX` is where the X server Qt is to use says the bus is
// (its screen's AT_SPI_BUS property). Call it before the QGuiApplication:
// it may change the environment, which Qt's threads read.
BridgeKeptOff GuardAccessibilityBus(const QByteArray &addressFromX,
                                    std::chrono::milliseconds wait = AccessibilityBusWait);

// The one line that says the bridge is off and why; empty when it is not.
// After the translators are installed.
QString BridgeKeptOffLine(const char *programName, const BridgeKeptOff &keptOff,
                          std::chrono::milliseconds wait = AccessibilityBusWait);

// Whether a D-Bus bus at `address` answers within `wait`.
enum class BusAnswer {
    Answers,
    Unreachable,   // no bus takes the connection: Qt gives up on it at once too
    Silent,        // it took no connection, or no question, in time
    NotUnixSocket, // the address is none this program connects to
};
BusAnswer AskBus(const QByteArray &address, std::chrono::milliseconds wait);

// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <memory>

// Qt's bridge to screen readers (AT-SPI) starts with the first widget's
// text. It asks the session bus's org.a11y.Bus whether a screen reader is on
// and where the accessibility bus is, connects to that bus and registers
// there, each time on the user-interface thread and waiting up to D-Bus's
// 25 s for the answer. A bus that takes the connection but never answers
// (its daemon stopped, say) so holds back the window and every tick after
// it. The guard asks the same questions first, each with a short wait; when
// one goes unanswered, it keeps Qt's bridge off the accessibility bus for
// this run, and the window shows without it.

// How long each question waits: the answers take well under a millisecond,
// on a busy machine a few.
inline constexpr std::chrono::milliseconds AccessibilityBusWait{500};

// Made before the QGuiApplication, the guard sends its questions; their
// answers come in while the application starts.
class AccessibilityBusGuard {
public:
    explicit AccessibilityBusGuard(std::chrono::milliseconds wait = AccessibilityBusWait);
    ~AccessibilityBusGuard();

    AccessibilityBusGuard(const AccessibilityBusGuard &) = delete;
    AccessibilityBusGuard &operator=(const AccessibilityBusGuard &) = delete;

    // Call it once, after the QGuiApplication is made (X keeps one way to the
    // bus in a property of its screen) and before the first widget. Returns
    // the one line that says the bridge is off and why; empty when every bus
    // answered, or when there is none for the bridge to use.
    QString Verdict(const char *programName);

private:
    struct Questions;
    std::chrono::milliseconds m_wait;
    std::unique_ptr<Questions> m_questions;
};

// The guard made and asked at once.
QString GuardAccessibilityBus(const char *programName, std::chrono::milliseconds wait = AccessibilityBusWait);

// Whether a D-Bus bus at `address` answers within `wait`.
enum class BusAnswer {
    Answers,
    Unreachable, // no bus takes the connection: Qt gives up on it at once too
    Silent,      // it took the connection but did not answer in time
};
BusAnswer AskBus(const QByteArray &address, std::chrono::milliseconds wait);

// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <chrono>

// Connecting to a local server (an X server, a Wayland compositor, a D-Bus
// bus) with a limit. A plain connect() to a socket whose server has stopped
// accepting waits for room in its listen queue without end; here it waits
// until a deadline, and the connected socket is handed to the library that
// speaks the server's protocol.

using Deadline = std::chrono::steady_clock::time_point;

struct SocketConnection {
    enum class State {
        Connected,
        Refused,  // nothing listens there: a client learns that at once
        TimedOut, // something listens but took no connection by the deadline
    };
    State state = State::Refused;
    int fd = -1; // a blocking socket, the caller's to close, when Connected
};

// Connects to the unix socket at `path`, or, when `abstract`, to the
// abstract socket of that name (Linux's, without a file).
SocketConnection ConnectUnixSocket(const QByteArray &path, bool abstract, Deadline deadline);

// Whether `fd` has something to read (or has been hung up on) by the deadline.
bool WaitReadable(int fd, Deadline deadline);

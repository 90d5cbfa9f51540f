// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "socket_connect.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// While the queue is full, how often to try again: a server that is only
// busy takes the connection within a few tries.
constexpr std::chrono::milliseconds FullQueueRetry{5};

int MillisecondsUntil(Deadline deadline)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return int(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

} // namespace

bool WaitReadable(int fd, Deadline deadline)
{
    for (;;) {
        pollfd readable{fd, POLLIN, 0};
        const int ready = poll(&readable, 1, MillisecondsUntil(deadline));
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

SocketConnection ConnectUnixSocket(const QByteArray &path, bool abstract, Deadline deadline)
{
    sockaddr_un name{};
    name.sun_family = AF_UNIX;
    const qsizetype offset = abstract ? 1 : 0;
    // A path must end with its NUL inside sun_path; an abstract name need not.
    if (path.isEmpty() || path.size() + offset + (abstract ? 0 : 1) > qsizetype(sizeof name.sun_path))
        return {};
    std::memcpy(name.sun_path + offset, path.constData(), size_t(path.size()));
    const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + size_t(offset + path.size()) + (abstract ? 0 : 1));

    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return {};
    SocketConnection connection;
    for (;;) {
        if (connect(fd, reinterpret_cast<const sockaddr *>(&name), length) == 0) {
            connection.state = SocketConnection::State::Connected;
            break;
        }
        if (errno == EINTR)
            continue;
        // A unix socket's full listen queue: no connection is under way,
        // so trying again is the only way to learn when there is room.
        if (errno != EAGAIN) {
            connection.state = SocketConnection::State::Refused;
            break;
        }
        const int left = MillisecondsUntil(deadline);
        if (left == 0) {
            connection.state = SocketConnection::State::TimedOut;
            break;
        }
        poll(nullptr, 0, std::min(left, int(FullQueueRetry.count())));
    }
    if (connection.state != SocketConnection::State::Connected) {
        close(fd);
        return connection;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    connection.fd = fd;
    return connection;
}

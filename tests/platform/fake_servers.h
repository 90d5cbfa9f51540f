// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Servers that misbehave, on unix sockets of the test's own: one that takes
// connections and never answers, one whose listen queue is full, and an X
// server that sends a greeting of the test's choosing.

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

class FakeServer {
public:
    enum class Kind {
        Silent,    // the kernel queues connections; nothing takes them
        FullQueue, // no room for another connection
    };
    // At `path` in a folder of its own, or, when `abstract` is given, at that abstract name.
    explicit FakeServer(Kind kind, const QByteArray &abstract = {})
    {
        sockaddr_un name{};
        name.sun_family = AF_UNIX;
        socklen_t length = sizeof name;
        if (abstract.isEmpty()) {
            m_path = QFile::encodeName(m_folder.filePath(QStringLiteral("socket")));
            qstrncpy(name.sun_path, m_path.constData(), sizeof name.sun_path);
        } else {
            std::memcpy(name.sun_path + 1, abstract.constData(), size_t(abstract.size()));
            length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(abstract.size()));
        }
        m_socket = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (bind(m_socket, reinterpret_cast<const sockaddr *>(&name), length) != 0
            || listen(m_socket, kind == Kind::FullQueue ? 0 : 8) != 0)
            return;
        m_listening = true;
        // Fills the queue: a unix socket's non-blocking connect says EAGAIN once it is full.
        for (int tries = 0; kind == Kind::FullQueue && tries < 64; ++tries) {
            const int client = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            if (connect(client, reinterpret_cast<const sockaddr *>(&name), length) != 0) {
                close(client);
                break;
            }
            m_queued.push_back(client);
        }
    }
    ~FakeServer()
    {
        for (const int client : m_queued)
            close(client);
        close(m_socket);
    }
    FakeServer(const FakeServer &) = delete;
    FakeServer &operator=(const FakeServer &) = delete;

    bool Listening() const { return m_listening; }
    QByteArray Path() const { return m_path; }
    int Socket() const { return m_socket; }

private:
    QTemporaryDir m_folder;
    QByteArray m_path;
    int m_socket = -1;
    bool m_listening = false;
    std::vector<int> m_queued;
};

// An X server on display `number`'s abstract socket that answers the first
// client's connection setup with `greeting` and then waits for it to go.
class FakeXServer {
public:
    FakeXServer(int number, QByteArray greeting)
        : m_server(FakeServer::Kind::Silent, "/tmp/.X11-unix/X" + QByteArray::number(number))
    {
        if (!m_server.Listening())
            return;
        m_thread = std::thread([fd = m_server.Socket(), greeting = std::move(greeting), stop = m_stop[0]] {
            pollfd waiting[2] = {{fd, POLLIN, 0}, {stop, POLLIN, 0}};
            if (poll(waiting, 2, 10000) <= 0 || waiting[1].revents)
                return;
            const int client = accept(fd, nullptr, nullptr);
            char request[512];
            // The setup request, cookie and all, comes in one piece.
            if (read(client, request, sizeof request) > 0) [[maybe_unused]]
                const auto written = write(client, greeting.constData(), size_t(greeting.size()));
            pollfd gone[2] = {{client, POLLIN, 0}, {stop, POLLIN, 0}};
            poll(gone, 2, 10000);
            close(client);
        });
    }
    ~FakeXServer()
    {
        [[maybe_unused]] const auto written = write(m_stop[1], "x", 1);
        if (m_thread.joinable())
            m_thread.join();
        close(m_stop[0]);
        close(m_stop[1]);
    }
    FakeXServer(const FakeXServer &) = delete;
    FakeXServer &operator=(const FakeXServer &) = delete;

    bool Listening() const { return m_server.Listening(); }

private:
    int m_stop[2] = {-1, -1};
    bool m_piped = pipe2(m_stop, O_CLOEXEC) == 0;
    FakeServer m_server;
    std::thread m_thread;
};

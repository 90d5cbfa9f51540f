// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session_bus.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QtGlobal>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#include <dbus/dbus.h>
#include <sys/stat.h>

// Looks up the session bus in the environment, then in the runtime directory, and names a dead
// address when neither that nor a launcher can provide one. An address already found is left
// untouched. On other systems the lookup reads the variable alone and the skipping does nothing.
QByteArray SessionBusAddress()
{
    if (const QByteArray named = qgetenv("DBUS_SESSION_BUS_ADDRESS"); !named.isEmpty())
        return named;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray path = runtime + "/bus";
    struct stat socket {};
    // An unset runtime directory would otherwise make the path "/bus".
    if (runtime.isEmpty() || stat(path.constData(), &socket) != 0 || !S_ISSOCK(socket.st_mode))
        return {};
    // Address syntax reserves some characters: a space in the path becomes "%20".
    char *escaped = dbus_address_escape_value(path.constData());
    const QByteArray address = "unix:path=" + QByteArray(escaped);
    dbus_free(escaped);
    return address;
}

void SkipHopelessSessionBusLaunch()
{
    SkipHopelessSessionBusLaunch(QStringLiteral(ORLAVO_DBUS_LAUNCH));
}

void SkipHopelessSessionBusLaunch(const QString &installedLauncher)
{
    if (!SessionBusAddress().isEmpty())
        return;
    const QFileInfo launcher(installedLauncher);
    // A launcher at either the given path or under its bare name on the PATH keeps the environment
    // unchanged.
    if (launcher.isExecutable() || !QStandardPaths::findExecutable(launcher.fileName()).isEmpty())
        return;
    qputenv("DBUS_SESSION_BUS_ADDRESS", NoBusAddress);
}

#else

QByteArray SessionBusAddress()
{
    return qgetenv("DBUS_SESSION_BUS_ADDRESS");
}

void SkipHopelessSessionBusLaunch() {}

void SkipHopelessSessionBusLaunch(const QString &) {}

#endif

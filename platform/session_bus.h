// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

// Where libdbus finds the session bus without starting one: the address
// DBUS_SESSION_BUS_ADDRESS names, else the socket $XDG_RUNTIME_DIR/bus;
// empty when there is neither.
QByteArray SessionBusAddress();

// Where no session bus is found, libdbus forks to run dbus-launch, which on
// X finds the display's bus or starts one. Without dbus-launch that fork
// finds nothing, and holds Qt's accessibility bridge, and so the window,
// back by some 3 ms: Qt is then told outright that there is no bus. Called
// before QApplication, as it changes the environment.
void SkipHopelessSessionBusLaunch();
// The same, with libdbus's own place for dbus-launch, where it looks before
// the PATH, given.
void SkipHopelessSessionBusLaunch(const QString &installedLauncher);

// An address where no bus can listen: Qt gives up on it at once.
inline constexpr char NoBusAddress[] = "unix:path=/dev/null";

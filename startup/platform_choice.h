#pragma once

#include <QByteArray>

// Qt 6.4 runs on Wayland whenever WAYLAND_DISPLAY is set, where a program
// may neither place its window nor keep a message above other programs'
// windows. Through XWayland it can do both, so X is preferred and Wayland
// is only the fallback for a session without any X server.

// The platforms to try, in order, for the displays named by DISPLAY and
// WAYLAND_DISPLAY; empty when neither is named (Qt's own choice then stands).
QByteArray PreferredPlatforms(const QByteArray &xDisplay, const QByteArray &waylandDisplay);

// Sets QT_QPA_PLATFORM to the preferred platforms, unless the user has set it.
void PreferXPlatform();

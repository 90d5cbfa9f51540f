// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>

class QWidget;

// On native Wayland a window takes the keyboard and comes forward only with
// a token from the compositor (xdg-activation-v1), which a compositor that
// prevents focus stealing hands out only on behalf of the window the user
// is using, for the user's last input. Qt 6.4 asks for one only from the
// focused window at the moment of activation, and the arrival hides the
// counting window before its message shows, so the program asks itself.
// Elsewhere these do nothing.

// Takes the token a launcher hands a program it starts (XDG_ACTIVATION_TOKEN)
// out of the environment, for the program's first activation, before Qt
// or a child sees it. Call before QApplication is made.
void KeepLauncherActivationToken();

// A token asked for on behalf of `focused`, while it still has the user's
// focus; the launcher's kept token when the compositor gives none (or
// `focused` was never shown); empty when there is neither, or not on Wayland.
QByteArray ActivationTokenFrom(QWidget *focused);

// Asks the compositor to activate the shown `window` with `token`, at once
// if the window is on the screen, else as soon as its first picture is.
void ActivateWithToken(QWidget *window, const QByteArray &token);

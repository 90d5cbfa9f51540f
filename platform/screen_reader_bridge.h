// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>

// Qt's bridge to screen readers asks the session bus where the
// accessibility bus is and connects only once the event loop has the
// answer. A window shown before that is activated and focused unseen: on a
// busy machine the screen reader then says nothing of it until the user
// presses a key. Where the bridge is to connect, this waits for it, at most
// `limit`, before the first window shows. After the first widget is made.
void AwaitScreenReaderBridge(std::chrono::milliseconds limit);

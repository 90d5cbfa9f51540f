// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The program's end with `status`, for main to return. On Wayland the
// process ends here, without Qt's teardown of its Wayland connection, whose
// event thread can wait for ever in Qt 6.4 (docs/qt-versions.md); the
// program keeps nothing, so nothing is lost. Elsewhere it returns `status`.
int EndProgram(int status);

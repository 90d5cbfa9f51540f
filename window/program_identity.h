// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Names the program to Qt, and through it to the desktop: maker, product,
// version, desktop entry and the clock-face icon, at first only at the sizes
// a title bar draws: Qt converts and sends the program's icon as each
// window is made, before that window's own, which for every size would hold
// the main window back by 3 ms.
void SetProgramIdentity();

// The program's icon at every size, for task bars, docks and window
// switchers; once the main window has shown its first picture, or a
// message comes first.
void CarryEveryIconSize();

// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCursor>
#include <QIcon>
#include <span>

// The clock face, the window's and the program's icon, listing `sizes`: by
// default every size a title bar, task bar or dock of a scaled screen asks
// for, 16 and 32 px as drawn, and 48, 64, 128 and 256 px enlarged from them
// pixel for pixel (48 from 16, the rest from 32), so that they keep the
// picture's own pixels and colours, as the installed icons do. Any other
// size asked for (a scaled screen's) is enlarged the same way.
inline constexpr int ClockFaceSizes[] = {16, 32, 48, 64, 128, 256};
QIcon ClockFaceIcon(std::span<const int> sizes = ClockFaceSizes);
// The sizes a title bar draws.
inline constexpr int TitleBarClockFaceSizes[] = {16, 32};

// The two pointers, drawn at 32 x 32: the hourglass over the window, and the
// arrow with an hourglass over the "?" button.
enum class Pointer { Hourglass, ArrowHourglass };

// The pointer `pointer`, its hot spot at the top-left pixel. For a screen
// of a device pixel ratio of 1.5 or more it is doubled pixel for pixel to
// 64 x 64 at a ratio of 2: as large on the screen as elsewhere, and as
// sharp as the screen's pixels allow.
QCursor PointerCursor(Pointer pointer, qreal devicePixelRatio);

// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "moment.h"

namespace Countdown {

// The units of a calendar difference; each is named by the one-letter text
// in the comment, as date arithmetic usually names them.
enum class CalendarUnit {
    Second, // "s"
    Minute, // "n"
    Hour,   // "h"
    Day,    // "d"
    Month,  // "m"
};

// The number of unit boundaries that the clock passes on the way from `start`
// to `end`: from 10:59:59 to 11:00:00 is one second, one minute and one hour.
// Negative when `end` lies before `start`.
qint64 CalendarDifference(CalendarUnit unit, const Moment &start, const Moment &end);

} // namespace Countdown

// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calendar_difference.h"

namespace Countdown {

namespace {

// The Moment's place on a count of the unit from a fixed origin; only
// differences of it mean anything.
qint64 Ordinal(CalendarUnit unit, const Moment &moment)
{
    const qint64 dayNumber = moment.Date().toJulianDay();
    switch (unit) {
    case CalendarUnit::Second:
        return ((dayNumber * 24 + moment.hour) * 60 + moment.minute) * 60 + moment.second;
    case CalendarUnit::Minute:
        return (dayNumber * 24 + moment.hour) * 60 + moment.minute;
    case CalendarUnit::Hour:
        return dayNumber * 24 + moment.hour;
    case CalendarUnit::Day:
        return dayNumber;
    case CalendarUnit::Month:
        return qint64(moment.year) * 12 + moment.month;
    }
    Q_UNREACHABLE();
}

} // namespace

qint64 CalendarDifference(CalendarUnit unit, const Moment &start, const Moment &end)
{
    return Ordinal(unit, end) - Ordinal(unit, start);
}

} // namespace Countdown

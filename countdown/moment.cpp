// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "moment.h"

namespace Countdown {

Moment Moment::FromDateAndTime(QDate date, QTime time)
{
    return Moment{date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second()};
}

} // namespace Countdown

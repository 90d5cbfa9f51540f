// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tick_schedule.h"

namespace Countdown {

qint64 NextTickAt(qint64 nowMs, int periodMs)
{
    Q_ASSERT(periodMs > 0);
    // Floored, so that moments before the epoch keep the same phase.
    const qint64 intoPeriod = (nowMs % periodMs + periodMs) % periodMs;
    return nowMs - intoPeriod + periodMs;
}

bool TickIsEarly(qint64 nowMs, qint64 dueMs, int periodMs)
{
    return nowMs < dueMs && nowMs >= dueMs - periodMs;
}

} // namespace Countdown

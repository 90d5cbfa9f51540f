// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

namespace Countdown {

// The one-second timer runs on the monotonic clock, the figures on the wall
// clock. Each tick is armed afresh for the wall clock's next whole period,
// so that the figures change on the second and a clock change is caught by
// the next tick. Times are milliseconds since the epoch, negative before 1970.

// The first whole multiple of `periodMs` after `nowMs`: a tick that lands on
// the second itself aims at the next one.
qint64 NextTickAt(qint64 nowMs, int periodMs);

// Whether a tick due at `dueMs` that finds the wall clock at `nowMs` has come
// before its period began: the clock still shows the period before, whose
// figures are already on the screen. A clock set back by more than that is
// no early tick but a change to show at once.
bool TickIsEarly(qint64 nowMs, qint64 dueMs, int periodMs);

} // namespace Countdown

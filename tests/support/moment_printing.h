// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "moment.h"

#include <QTest>
#include <optional>

// Lets QCOMPARE show the moments it compares.
namespace Countdown {
inline char *toString(const Moment &moment)
{
    return QTest::toString(QDateTime(moment.Date(), moment.TimeOfDay()).toString(Qt::ISODate));
}
} // namespace Countdown

namespace QTest {
template <>
inline char *toString(const std::optional<Countdown::Moment> &moment)
{
    return moment ? Countdown::toString(*moment) : qstrdup("(no moment)");
}
} // namespace QTest

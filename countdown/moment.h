// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDate>
#include <QTime>

namespace Countdown {

// A local wall-clock date and time of day to the whole second, with no time
// zone: every day is 24 hours long, whatever daylight saving does to clocks.
struct Moment {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    static Moment FromDateAndTime(QDate date, QTime time);
    QDate Date() const { return QDate(year, month, day); }
    QTime TimeOfDay() const { return QTime(hour, minute, second); }
    bool IsValid() const { return Date().isValid() && TimeOfDay().isValid(); }

    friend bool operator==(const Moment &, const Moment &) = default;
};

} // namespace Countdown

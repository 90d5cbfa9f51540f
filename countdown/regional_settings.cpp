// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "regional_settings.h"

#include "locale_calendar.h"

namespace Countdown {

RegionalSettings RegionalSettings::FromLocale(const QLocale &locale)
{
    return RegionalSettings{locale,
                            locale.dateFormat(QLocale::ShortFormat),
                            locale.timeFormat(QLocale::LongFormat),
                            locale.groupSeparator(),
                            locale.zeroDigit(),
                            locale.negativeSign(),
                            DefaultCalendarOf(locale.territory()),
                            locale,
                            locale.textDirection()};
}

RegionalSettings RegionalSettings::FromSystem()
{
    // Qt's system locale answers for each category from its own variable,
    // but names only one locale (that of the messages); the calendar and the
    // direction go with the formats.
    RegionalSettings settings = FromLocale(QLocale::system());
    settings.calendarLocale = SystemTimeLocale();
    settings.calendar = DefaultCalendarOf(settings.calendarLocale.territory());
    settings.textDirection = settings.calendarLocale.textDirection();
    return settings;
}

} // namespace Countdown

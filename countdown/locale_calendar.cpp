// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "locale_calendar.h"

namespace Countdown {

QString DefaultCalendarOf(QLocale::Territory region)
{
    switch (region) {
    case QLocale::Thailand:
        return CalendarName::Buddhist.toString();
    case QLocale::Iran:
    case QLocale::Afghanistan:
        return CalendarName::Persian.toString();
    case QLocale::SaudiArabia:
        return CalendarName::UmmAlQura.toString();
    default:
        return CalendarName::Gregorian.toString();
    }
}

QLocale SystemTimeLocale()
{
    for (const char *variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        const QString name = qEnvironmentVariable(variable);
        if (!name.isEmpty())
            return QLocale(name);
    }
    return QLocale::c();
}

} // namespace Countdown

// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "locale_calendar.h"

#include <unicode/ucal.h>
#include <unicode/uenum.h>

namespace Countdown {

QString DefaultCalendarOf(QLocale::Territory region)
{
    switch (region) {
    case QLocale::Thailand:
    case QLocale::Iran:
    case QLocale::Afghanistan:
    case QLocale::SaudiArabia:
        break;
    default:
        return CalendarName::Gregorian.toString();
    }
    // CLDR has changed its mind about these regions (Saudi Arabia's first
    // calendar became the Gregorian one in CLDR 43), so ICU's data decides.
    const QByteArray icuName = "und_" + QLocale::territoryToCode(region).toLatin1();
    UErrorCode status = U_ZERO_ERROR;
    UEnumeration *calendars = ucal_getKeywordValuesForLocale("calendar", icuName.constData(), true, &status);
    const char *first = uenum_next(calendars, nullptr, &status);
    const QString calendar = U_SUCCESS(status) && first ? QString::fromLatin1(first) : QString();
    uenum_close(calendars);
    for (const QStringView known : {CalendarName::Buddhist, CalendarName::Persian, CalendarName::UmmAlQura}) {
        if (calendar == known)
            return calendar;
    }
    return CalendarName::Gregorian.toString();
}

QLocale SystemTimeLocale()
{
    // A variable that is set but empty counts as unset: with LC_ALL empty and LC_TIME at th_TH,
    // the result is the Thai locale. When all three are empty, the C locale is used.
    for (const char *variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        const QString name = qEnvironmentVariable(variable);
        if (!name.isEmpty())
            return QLocale(name);
    }
    return QLocale::c();
}

} // namespace Countdown

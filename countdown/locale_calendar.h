// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>

namespace Countdown {

// The calendars a date line may be written in, by CLDR's names.
namespace CalendarName {
inline constexpr QStringView Gregorian = u"gregorian";
inline constexpr QStringView Buddhist = u"buddhist";
inline constexpr QStringView Persian = u"persian";
inline constexpr QStringView UmmAlQura = u"islamic-umalqura";
} // namespace CalendarName

// The calendar that the locale's region writes its dates in, as CLDR's
// calendar preference puts first: the Buddhist one in Thailand, the Persian
// one in Iran and Afghanistan, Umm al-Qura or the Gregorian one in Saudi
// Arabia by the CLDR version, the Gregorian one everywhere else. Asked of the
// region alone, as ICU does, and of ICU only for those four regions: its
// first answer costs half a millisecond, which the other regions should not
// pay (a test holds this to ICU's answer for every region Qt knows).
QString DefaultCalendarOf(QLocale::Territory region);

// The locale whose date and time formats the system's settings have: that
// of LC_ALL, else LC_TIME, else LANG, as Qt reads them.
QLocale SystemTimeLocale();

} // namespace Countdown

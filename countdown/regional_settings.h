// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLocale>
#include <QString>

namespace Countdown {

// The user's regional formats as the countdown uses them. They are read from a
// locale by default; a caller may replace any of them, for instance with a
// time format that shows no seconds.
//
// The last three are how numbers are written. For the system locale they come
// from LC_NUMERIC and the formats from LC_TIME, as Qt reads them; Qt then
// writes the date line in LC_NUMERIC's digits too, and so do the figures.
//
// The calendar comes with the formats: the one the region of the formats'
// locale writes its dates in (see DefaultCalendarOf); for the system's
// settings, LC_TIME's. Outside the Gregorian
// calendar the date is written as ICU writes it in that calendar, with the
// locale's own short pattern for it and its era names, in place of
// shortDateFormat; the time of day keeps longTimeFormat.
struct RegionalSettings {
    QLocale locale;
    QString shortDateFormat;
    QString longTimeFormat;
    QString groupSeparator;
    QString zeroDigit;      // the locale's digit zero; its other digits follow it
    QString negativeSign;   // with the direction marks some locales give it
    QString calendar;       // CLDR's name of it: "gregorian", "buddhist", "persian", "islamic-umalqura"
    QLocale calendarLocale; // whose pattern and era names of that calendar the date takes
    // The direction the formats' language is written in: the date line reads
    // right to left where it is, even when its text holds no letter.
    Qt::LayoutDirection textDirection = Qt::LeftToRight;

    static RegionalSettings FromLocale(const QLocale &locale);
    // The system's settings: formats, calendar and their direction from
    // LC_TIME, numbers from LC_NUMERIC.
    static RegionalSettings FromSystem();
};

} // namespace Countdown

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
struct RegionalSettings {
    QLocale locale;
    QString shortDateFormat;
    QString longTimeFormat;
    QString groupSeparator;
    QString zeroDigit;     // the locale's digit zero; its other digits follow it
    QString negativeSign;  // with the direction marks some locales give it

    static RegionalSettings FromLocale(const QLocale &locale);
};

} // namespace Countdown

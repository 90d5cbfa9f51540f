#pragma once

#include <QLocale>
#include <QString>

namespace Countdown {

// The user's regional formats as the countdown uses them. They are read from a
// locale by default; a caller may replace any of them, for instance with a
// time format that shows no seconds.
struct RegionalSettings {
    QLocale locale;
    QString shortDateFormat;
    QString longTimeFormat;
    QString groupSeparator;

    static RegionalSettings FromLocale(const QLocale &locale);
};

} // namespace Countdown

// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "icu_date_format_p.h"

#include <unicode/timezone.h>

namespace Countdown::detail {

QByteArray IcuLocaleName(const QLocale &locale)
{
    QByteArray name = QLocale::languageToCode(locale.language()).toLatin1();
    if (locale.script() != QLocale::AnyScript)
        name += '_' + QLocale::scriptToCode(locale.script()).toLatin1();
    if (locale.territory() != QLocale::AnyTerritory)
        name += '_' + QLocale::territoryToCode(locale.territory()).toLatin1();
    return name;
}

std::unique_ptr<icu::SimpleDateFormat> MakeShortDateFormat(const QLocale &locale, QStringView calendar)
{
    // ASCII digits, so that the date takes the digits of the settings'
    // numbers, as the Gregorian date line does.
    const QByteArray name = IcuLocaleName(locale) + "@calendar=" + calendar.toLatin1() + ";numbers=latn";
    std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createDateInstance(icu::DateFormat::kShort, icu::Locale(name.constData())));
    // ICU makes every short date a SimpleDateFormat; none at all means its data is missing.
    auto *simple = dynamic_cast<icu::SimpleDateFormat *>(format.get());
    if (!simple)
        qFatal("ICU writes no short date for %s", name.constData());
    format.release();
    simple->setTimeZone(*icu::TimeZone::getGMT());
    return std::unique_ptr<icu::SimpleDateFormat>(simple);
}

} // namespace Countdown::detail

// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "regional_settings.h"

#include <QLocale>
#include <QRegularExpression>
#include <QString>

namespace TestSupport {

// The regional settings a user of the locale named `localeName` ("de_DE") has.
inline Countdown::RegionalSettings SettingsFor(const QString &localeName)
{
    return Countdown::RegionalSettings::FromLocale(QLocale(localeName));
}

// `text` ("4/14/98 11:17:13 AM") with the space before its AM or PM as the
// long time format of `locale` has it: a plain space in older CLDR data,
// a narrow no-break space since CLDR 42. The Qt at hand decides, not the test.
inline QString WithAmPmGap(QString text, const QLocale &locale = QLocale(QStringLiteral("en_US")))
{
    const QString format = locale.timeFormat(QLocale::LongFormat);
    const qsizetype amPm = format.indexOf(QLatin1String("AP"), 0, Qt::CaseInsensitive);
    if (amPm < 1)
        return text;
    static const QRegularExpression beforeAmPm(QStringLiteral(" (?=[AP]M)"));
    return text.replace(beforeAmPm, format.mid(amPm - 1, 1));
}

} // namespace TestSupport

// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "regional_settings.h"

#include <QLocale>
#include <QString>

namespace TestSupport {

// The regional settings a user of the locale named `localeName` ("de_DE") has.
inline Countdown::RegionalSettings SettingsFor(const QString &localeName)
{
    return Countdown::RegionalSettings::FromLocale(QLocale(localeName));
}

} // namespace TestSupport

// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Private to the countdown library: the one place that makes ICU date
// formatters. The first one in a process costs milliseconds, so only the
// locales whose calendar Qt cannot write come here.

#include <QLocale>
#include <QStringView>
#include <memory>
#include <unicode/smpdtfmt.h>

namespace Countdown::detail {

// The locale's short date in `calendar` (CLDR's name), in ASCII digits, on
// Greenwich time: it is given noon of the wall-clock day it is to write.
std::unique_ptr<icu::SimpleDateFormat> MakeShortDateFormat(const QLocale &locale, QStringView calendar);

// ICU's name of a Qt locale: language, script and region ("az_Arab_IR").
QByteArray IcuLocaleName(const QLocale &locale);

} // namespace Countdown::detail

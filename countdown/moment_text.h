#pragma once

#include "moment.h"
#include "regional_settings.h"

#include <QString>
#include <optional>

namespace Countdown {

// The date in the short-date format, one blank, the time of day in the long
// time format less its time-zone field; the time is written at midnight too.
QString MomentText(QDate date, QTime time, const RegionalSettings &settings);

// Reads a date-and-time text back into a Moment: every text MomentText makes
// under the same settings, and any text in plain numbers such as
// "01/01/2000 00:00:00". A two-digit year is the one nearest to
// `referenceYear`. Nothing when the text names no moment.
std::optional<Moment> MomentFromText(QStringView text, const RegionalSettings &settings, int referenceYear);

} // namespace Countdown

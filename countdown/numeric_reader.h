#pragma once

#include "date_time_format.h"
#include "locale_words.h"
#include "moment.h"

#include <optional>

namespace Countdown {

// The order of day ('d'), month ('M') and year ('y') in a tokenised date
// format; a field the format lacks goes at the end.
QList<QChar> DateFieldOrder(const QList<FormatToken> &shortDateFormat);

// Reads a folded date-and-time text written in plain numbers with any
// separators: day, month and year in `dateFieldOrder` (a number of three or
// more digits is always the year), then hours, minutes and optional seconds,
// with an optional morning or afternoon marker.
std::optional<Moment> ReadMomentFromNumbers(QStringView foldedText, const QList<QChar> &dateFieldOrder,
                                            const LocaleWords &words, int referenceYear);

} // namespace Countdown

#pragma once

#include "locale_words.h"
#include "moment.h"

#include <optional>

namespace Countdown {

// Reads a folded date-and-time text written in plain numbers with any
// separators: day, month and year in the order of `shortDateFormat` (a number of
// three or more digits is always the year), then hours, minutes and optional
// seconds, with an optional morning or afternoon marker.
std::optional<Moment> ReadMomentFromNumbers(QStringView foldedText, QStringView shortDateFormat,
                                            const LocaleWords &words, int referenceYear);

} // namespace Countdown

#pragma once

#include "date_time_format.h"
#include "locale_words.h"
#include "moment.h"

#include <optional>

namespace Countdown {

// Reads a folded text (see FoldForMatching) field by field as `format`
// describes it: the exact form that QLocale::toString gives for that format.
std::optional<Moment> ReadMomentByFormat(QStringView foldedText, const QList<FormatToken> &format,
                                         const LocaleWords &words, int referenceYear);

} // namespace Countdown

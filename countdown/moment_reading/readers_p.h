// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Private to the countdown library: the two readers of a folded date-time
// text (see FoldForMatching), and the figures they take out of it.

#include "calendar_dates/calendar_dates_p.h"
#include "format_tokens_p.h"
#include "moment.h"
#include "text_matching_p.h"

#include <optional>

namespace Countdown::detail {

// The figures a reader has taken out of a date-time text, before they are
// checked and made into a Moment.
struct MomentFields {
    std::optional<int> era; // only in a calendar other than the Gregorian one
    std::optional<int> year;
    std::optional<int> month;
    std::optional<int> day;
    std::optional<int> hour;
    std::optional<int> minute;
    std::optional<int> second; // a time without seconds is at second 0
    std::optional<AmPmMarker> amPmMarker;
    bool twelveHourClock = false;

    // The Moment these figures name, or nothing when they name none
    // (31 April, 13 PM, a missing field). The date's figures are of
    // `calendar`'s days, or Gregorian ones where it is null.
    std::optional<Moment> ToMoment(const CalendarDates *calendar = nullptr) const;
};

// The year whose last two digits are `twoDigitYear`, nearest to `referenceYear`.
int YearNearest(int twoDigitYear, int referenceYear);

// Reads a folded text field by field as `format` describes it: the exact form
// that QLocale::toString gives for that format. The format's literals are
// folded already; `twelveHourClock` says whether its "h" counts to 12.
// With a `calendar`, the date is written in that calendar's short pattern
// (its year may be negative and have five digits, and it may have an era),
// and `referenceYear` is one of its years.
std::optional<Moment> ReadMomentByFormat(QStringView foldedText, const QList<FormatToken> &format, bool twelveHourClock,
                                         const LocaleWords &words, int referenceYear,
                                         const CalendarDates *calendar = nullptr);

// Reads a folded text written in plain numbers with any separators: day,
// month and year in `dateFieldOrder` (a number of three or more digits is
// always the year), then hours, minutes and optional seconds, with an
// optional AM/PM marker.
std::optional<Moment> ReadMomentFromNumbers(QStringView foldedText, const QList<QChar> &dateFieldOrder,
                                            const LocaleWords &words, int referenceYear);

} // namespace Countdown::detail

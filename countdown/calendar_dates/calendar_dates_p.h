// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Private to the countdown library: dates in a calendar other than the
// Gregorian one, written by ICU and turned back into Gregorian dates.

#include "moment_reading/format_tokens_p.h"
#include "moment_reading/text_matching_p.h"

#include <QDate>
#include <QList>
#include <QLocale>
#include <memory>
#include <optional>
#include <unicode/calendar.h>
#include <unicode/smpdtfmt.h>

namespace Countdown::detail {

// The short date of one locale in one calendar. Made once for a set of
// settings; it keeps the last day it wrote, the last it read and the last
// year it was asked about, as a refresh asks about the same day all day
// long and ICU's Umm al-Qura calendar takes some 10 µs for each.
//
// Not for use on two threads at once: ICU's formatters are not.
class CalendarDates {
public:
    CalendarDates(const QLocale &locale, QStringView calendar);
    ~CalendarDates();
    CalendarDates(const CalendarDates &) = delete;
    CalendarDates &operator=(const CalendarDates &) = delete;

    // The date as the locale writes it in this calendar, in ASCII digits.
    QString DateText(QDate date) const;

    // The locale's short pattern for this calendar in pieces: fields "d",
    // "dd", "M", "MM", "y", "yy" (two digits), "G" (era) and literals.
    const QList<FormatToken> &DateTokens() const { return m_tokens; }

    // The calendar's era names as the pattern may write them, folded, with
    // the era each stands for.
    const QList<Word<int>> &EraWords() const { return m_eraWords; }

    // The Gregorian date of a day named in this calendar (month 1 to 12 or
    // 13); nothing when the calendar has no such day (30 Esfand in a common year).
    std::optional<QDate> GregorianDate(std::optional<int> era, int year, int month, int day) const;

    // The calendar's year at the middle of a Gregorian one: what a two-digit
    // year is read near.
    int YearAtMiddleOf(int gregorianYear) const;

private:
    struct LastRead {
        std::optional<int> era;
        int year, month, day;
        std::optional<QDate> date;
    };

    std::unique_ptr<icu::SimpleDateFormat> m_format;
    std::unique_ptr<icu::Calendar> m_calendar;
    QList<FormatToken> m_tokens;
    QList<Word<int>> m_eraWords;
    mutable QDate m_lastWritten;
    mutable QString m_lastWrittenText;
    mutable std::optional<LastRead> m_lastRead;
    mutable std::optional<std::pair<int, int>> m_lastYear; // Gregorian, then this calendar's
};

// Splits an ICU date pattern ("d/M/y G", "y 'г'."): runs of one ASCII
// letter are fields, quoted text and '' are literals.
QList<FormatToken> TokeniseIcuPattern(QStringView pattern);

} // namespace Countdown::detail

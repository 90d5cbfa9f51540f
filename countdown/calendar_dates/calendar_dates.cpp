// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calendar_dates_p.h"

#include "icu_date_format_p.h"

#include <cmath>
#include <unicode/dtfmtsym.h>

namespace Countdown::detail {

namespace {

// Turns Gregorian days into a locale's short date in another calendar, and year, month and day
// fields of that calendar back into Gregorian days. Construction builds the ICU formatter, clones
// its calendar, and derives the pattern tokens and era words from the formatter. Days cross to ICU
// and back as noon moments. The const methods still write to the cached results and the shared
// calendar, so each call sets that calendar afresh before reading it.
constexpr qint64 UnixEpochJulianDay = 2440588;
constexpr double MillisecondsPerDay = 86400000.0;

// Noon of the day, on Greenwich time: the formatter's and the calendar's zone.
UDate NoonOf(QDate date)
{
    // 1 January 1970 gives 43200000; noon leaves half a day on either side before the moment falls
    // into another day.
    return double(date.toJulianDay() - UnixEpochJulianDay) * MillisecondsPerDay + MillisecondsPerDay / 2;
}

QDate DayOf(UDate moment)
{
    // Floor, not truncation, keeps days before 1970 right: noon on 31 December 1969 is -0.5 days,
    // which must become -1, not 0.
    return QDate::fromJulianDay(qint64(std::floor(moment / MillisecondsPerDay)) + UnixEpochJulianDay);
}

QString FromIcu(const icu::UnicodeString &text)
{
    // Both sides hold UTF-16, so the units are copied as they are, and the result outlives the ICU
    // string.
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

using EraNames = const icu::UnicodeString *(icu::DateFormatSymbols::*)(int32_t &) const;

void AddEraWords(QList<Word<int>> &words, const icu::DateFormatSymbols &symbols, EraNames names)
{
    int32_t count = 0;
    // A name's index in ICU's array is the era number that UCAL_ERA takes.
    const icu::UnicodeString *name = (symbols.*names)(count);
    for (int32_t era = 0; era < count; ++era)
        words.append({FoldForMatching(FromIcu(name[era])), era});
}

} // namespace

QList<FormatToken> TokeniseIcuPattern(QStringView pattern)
{
    QList<FormatToken> tokens;
    const auto appendLiteral = [&tokens](QStringView text) {
        // Neighbouring literals are joined, so a quoted word and the space after it make one
        // token.
        if (!tokens.isEmpty() && tokens.back().kind == FormatToken::Kind::Literal)
            tokens.back().text += text;
        else
            tokens.append(FormatToken{FormatToken::Kind::Literal, text.toString()});
    };
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        if (c == u'\'') {
            if (i + 1 < pattern.size() && pattern[i + 1] == u'\'') {
                appendLiteral(u"'");
                i += 2;
                continue;
            }
            QString quoted;
            for (++i; i < pattern.size(); ++i) {
                if (pattern[i] != u'\'') {
                    quoted += pattern[i];
                } else if (i + 1 < pattern.size() && pattern[i + 1] == u'\'') {
                    quoted += u'\'';
                    ++i;
                } else {
                    ++i;
                    break;
                }
            }
            // A quote that is never closed runs to the end of the pattern.
            appendLiteral(quoted);
        } else if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) {
            qsizetype end = i + 1;
            while (end < pattern.size() && pattern[end] == c)
                ++end;
            tokens.append(FormatToken{FormatToken::Kind::Field, pattern.sliced(i, end - i).toString()});
            i = end;
        } else {
            appendLiteral(pattern.sliced(i, 1));
            ++i;
        }
    }
    return tokens;
}

CalendarDates::CalendarDates(const QLocale &locale, QStringView calendar)
    : m_format(MakeShortDateFormat(locale, calendar)), m_calendar(m_format->getCalendar()->clone())
{
    icu::UnicodeString pattern;
    m_format->toPattern(pattern);
    m_tokens = TokeniseIcuPattern(FromIcu(pattern));
    const icu::DateFormatSymbols &symbols = *m_format->getDateFormatSymbols();
    for (const EraNames names : {&icu::DateFormatSymbols::getEras, &icu::DateFormatSymbols::getEraNames,
                                 &icu::DateFormatSymbols::getNarrowEras})
        AddEraWords(m_eraWords, symbols, names);
}

CalendarDates::~CalendarDates() = default;

QString CalendarDates::DateText(QDate date) const
{
    // The empty check matters before the first write, when a null date would equal the initial
    // m_lastWritten.
    if (date != m_lastWritten || m_lastWrittenText.isEmpty()) {
        icu::UnicodeString text;
        m_format->format(NoonOf(date), text);
        m_lastWritten = date;
        m_lastWrittenText = FromIcu(text);
    }
    return m_lastWrittenText;
}

std::optional<QDate> CalendarDates::GregorianDate(std::optional<int> era, int year, int month, int day) const
{
    // A failed reading is remembered too, as an empty date, so an impossible day is not worked out
    // again.
    if (m_lastRead && m_lastRead->era == era && m_lastRead->year == year && m_lastRead->month == month
        && m_lastRead->day == day)
        return m_lastRead->date;

    // Leniently, and then the other way back: a day the calendar does not
    // have (the 31st of a 30-day month) rolls over into another, which then
    // names other fields.
    icu::Calendar &calendar = *m_calendar;
    UErrorCode status = U_ZERO_ERROR;
    // Drops the fields left by an earlier reading or by YearAtMiddleOf, which uses the same
    // calendar.
    calendar.clear();
    if (era)
        calendar.set(UCAL_ERA, *era);
    calendar.set(UCAL_YEAR, year);
    // ICU counts months from 0, so month 4 is set as 3.
    calendar.set(UCAL_MONTH, month - 1);
    calendar.set(UCAL_DATE, day);
    calendar.set(UCAL_HOUR_OF_DAY, 12);
    const UDate moment = calendar.getTime(status);
    std::optional<QDate> date;
    if (U_SUCCESS(status)) {
        calendar.setTime(moment, status);
        // Day 31 of a 30-day month comes back as day 1 of the next, so the comparison fails and
        // the date stays empty.
        const bool same = calendar.get(UCAL_YEAR, status) == year && calendar.get(UCAL_MONTH, status) == month - 1
            && calendar.get(UCAL_DATE, status) == day && (!era || calendar.get(UCAL_ERA, status) == *era);
        if (U_SUCCESS(status) && same && DayOf(moment).isValid())
            date = DayOf(moment);
    }
    m_lastRead = LastRead{era, year, month, day, date};
    return date;
}

int CalendarDates::YearAtMiddleOf(int gregorianYear) const
{
    if (!m_lastYear || m_lastYear->first != gregorianYear) {
        UErrorCode status = U_ZERO_ERROR;
        // For 1998 the Buddhist calendar gives 2541 here.
        m_calendar->setTime(NoonOf(QDate(gregorianYear, 7, 1)), status);
        m_lastYear.emplace(gregorianYear, m_calendar->get(UCAL_YEAR, status));
    }
    return m_lastYear->second;
}

} // namespace Countdown::detail

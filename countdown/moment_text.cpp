// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "moment_text.h"

#include "calendar_dates/calendar_dates_p.h"
#include "locale_calendar.h"
#include "moment_reading/format_tokens_p.h"
#include "moment_reading/readers_p.h"
#include "moment_reading/text_matching_p.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Countdown {

using namespace detail;

// A moment's format taken apart once: the short-date format, one blank and
// the time format without its zone, with the literals folded for matching.
struct MomentReader::Formats {
    QString timeFormatWithoutZone;
    QList<FormatToken> tokens;
    QList<QChar> dateFieldOrder;
    // As in QLocale::toString, "h" counts to 12 only where the format has an AM/PM marker.
    bool twelveHourClock = false;
    LocaleWords words;
    // Where the date is not Gregorian: its writer and reader, and whether
    // its year has two digits.
    std::shared_ptr<const CalendarDates> calendar;
    bool twoDigitCalendarYear = false;
};

namespace {

// An ASCII-digit text in the digits that `zeroDigit` begins.
QString WithDigitsOf(QString text, QStringView zeroDigit)
{
    const char32_t zero = zeroDigit.isEmpty() ? U'0' : CodePointAt(zeroDigit, 0).value;
    if (zero == U'0')
        return text;
    QString digits;
    digits.reserve(text.size() * 2);
    for (const QChar c : std::as_const(text)) {
        if (IsAsciiDigit(c))
            AppendCodePoint(digits, zero + char32_t(c.unicode() - u'0'));
        else
            digits += c;
    }
    return digits;
}

} // namespace

MomentReader::MomentReader(const RegionalSettings &settings)
    : m_locale(settings.locale), m_shortDateFormat(settings.shortDateFormat), m_longTimeFormat(settings.longTimeFormat),
      m_calendar(settings.calendar), m_calendarLocale(settings.calendarLocale)
{
    auto formats = std::make_shared<Formats>();
    QList<FormatToken> dateTokens = TokeniseDateTimeFormat(settings.shortDateFormat);
    // Plain numbers, as the target text is, are always Gregorian: their
    // order is that of the Gregorian short date.
    formats->dateFieldOrder = DateFieldOrder(dateTokens);
    if (!settings.calendar.isEmpty() && settings.calendar != CalendarName::Gregorian) {
        formats->calendar = std::make_shared<const CalendarDates>(settings.calendarLocale, settings.calendar);
        dateTokens = formats->calendar->DateTokens();
        formats->twoDigitCalendarYear
            = std::any_of(dateTokens.cbegin(), dateTokens.cend(),
                          [](const FormatToken &token) { return token.IsField(u'y') && token.text.size() == 2; });
    }
    const QList<FormatToken> timeTokens
        = WithDayPeriodsAsAmPm(WithoutZoneField(TokeniseDateTimeFormat(settings.longTimeFormat)));
    formats->timeFormatWithoutZone = FormatFromTokens(timeTokens);
    formats->tokens = dateTokens + QList<FormatToken>{{FormatToken::Kind::Literal, u" "_s}} + timeTokens;
    for (FormatToken &token : formats->tokens) {
        if (token.kind == FormatToken::Kind::Literal)
            token.text = FoldForMatching(token.text);
    }
    const auto hasField = [&formats](auto isThatField) {
        return std::any_of(formats->tokens.cbegin(), formats->tokens.cend(), isThatField);
    };
    formats->twelveHourClock = hasField([](const FormatToken &token) { return token.IsAmPmField(); });
    // Month and day names are only collected for the formats that show them.
    formats->words = hasField([](const FormatToken &token) { return token.IsNameField(); })
        ? LocaleWords::All(settings.locale)
        : LocaleWords::AmPmOnly(settings.locale);
    if (formats->calendar)
        formats->words.eras = formats->calendar->EraWords();
    m_formats = std::move(formats);
}

bool MomentReader::IsFor(const RegionalSettings &settings) const
{
    return settings.locale == m_locale && settings.shortDateFormat == m_shortDateFormat
        && settings.longTimeFormat == m_longTimeFormat && settings.calendar == m_calendar
        && settings.calendarLocale == m_calendarLocale;
}

QString MomentReader::MomentText(QDate date, QTime time) const
{
    const QString dateText = m_formats->calendar
        ? WithDigitsOf(m_formats->calendar->DateText(date), m_locale.zeroDigit())
        : m_locale.toString(date, m_shortDateFormat);
    return dateText + u' ' + m_locale.toString(time, m_formats->timeFormatWithoutZone);
}

std::optional<Moment> MomentReader::MomentFromText(QStringView text, int referenceYear) const
{
    const Formats &formats = *m_formats;
    const QString folded = FoldForMatching(text);
    const CalendarDates *calendar = formats.calendar.get();
    const int formatReferenceYear
        = calendar && formats.twoDigitCalendarYear ? calendar->YearAtMiddleOf(referenceYear) : referenceYear;
    if (std::optional<Moment> moment = ReadMomentByFormat(folded, formats.tokens, formats.twelveHourClock,
                                                          formats.words, formatReferenceYear, calendar))
        return moment;
    return ReadMomentFromNumbers(folded, formats.dateFieldOrder, formats.words, referenceYear);
}

} // namespace Countdown

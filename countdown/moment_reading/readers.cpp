// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "readers_p.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Countdown::detail {

std::optional<Moment> MomentFields::ToMoment(const CalendarDates *calendar) const
{
    // Seconds are not required; a missing second becomes 0 below.
    if (!year || !month || !day || !hour || !minute)
        return std::nullopt;

    int hourOfDay = *hour;
    if (twelveHourClock) {
        // On a twelve-hour clock an hour without a marker is ambiguous, and 0 or 13 does not
        // exist, so each of these names no moment.
        if (!amPmMarker || *hour < 1 || *hour > 12)
            return std::nullopt;
        // The remainder turns 12 into 0 before the half day is added: 12 AM is 0, 12 PM is 12 and
        // 1 PM is 13.
        hourOfDay = *hour % 12 + (*amPmMarker == AmPmMarker::Pm ? 12 : 0);
    }

    // With a calendar, the date in here is still in that calendar's figures and must not be
    // checked as a Gregorian one. Only its time of day is used before the converted date replaces
    // it.
    Moment moment{*year, *month, *day, hourOfDay, *minute, second.value_or(0)};
    if (calendar) {
        const std::optional<QDate> date = calendar->GregorianDate(era, *year, *month, *day);
        if (!date)
            return std::nullopt;
        // An impossible time such as 25:00 makes an invalid QTime, whose parts are -1, so the
        // validity check below still refuses it.
        moment = Moment::FromDateAndTime(*date, moment.TimeOfDay());
    }
    if (!moment.IsValid())
        return std::nullopt;
    return moment;
}

int YearNearest(int twoDigitYear, int referenceYear)
{
    // The result lies in the hundred years from 50 before the reference to 49 after it. For 2026
    // they run from 1976 to 2075: 76 gives 1976 and 75 gives 2075. Adding 100 before the second
    // remainder is needed because % keeps a negative sign: (75 - 1976) % 100 is -1, which becomes
    // 99.
    const int earliest = referenceYear - 50;
    return earliest + ((twoDigitYear - earliest) % 100 + 100) % 100;
}

namespace {

// Walks through a folded text from left to right.
class TextCursor {
public:
    // Keeps a view, so the text must outlive the cursor. A read that fails may leave the position
    // moved; ReadMomentByFormat gives up at the first failure and does not go back.
    explicit TextCursor(QStringView text) : m_text(text) {}

    bool AtEnd() const { return m_position == m_text.size(); }

    void SkipBlanks()
    {
        while (!AtEnd() && m_text[m_position] == u' ')
            ++m_position;
    }

    // A number with an optional minus sign in front, hyphen or U+2212.
    std::optional<int> SignedNumber(int fewestDigits, int mostDigits)
    {
        const bool negative = !AtEnd() && (m_text[m_position] == u'-' || m_text[m_position] == QChar(0x2212));
        if (negative)
            ++m_position;
        const std::optional<int> number = Number(fewestDigits, mostDigits);
        return number && negative ? std::optional(-*number) : number;
    }

    std::optional<int> Number(int fewestDigits, int mostDigits)
    {
        int value = 0;
        int digits = 0;
        // Stops at `mostDigits` even when more digits follow, so fields without separators can be
        // told apart: for "ddMMyyyy", "31122026" is read as 31, 12 and 2026.
        while (digits < mostDigits && !AtEnd() && IsAsciiDigit(m_text[m_position])) {
            value = value * 10 + (m_text[m_position].unicode() - u'0');
            ++digits;
            ++m_position;
        }
        if (digits < fewestDigits)
            return std::nullopt;
        return value;
    }

    // A blank of the literal stands for any number of blanks, none included.
    bool Literal(QStringView foldedLiteral)
    {
        for (const QChar c : foldedLiteral) {
            if (c == u' ') {
                SkipBlanks();
            } else if (!AtEnd() && m_text[m_position] == c) {
                ++m_position;
            } else {
                return false;
            }
        }
        return true;
    }

    // What the longest of `words` that stands here stands for.
    template <typename Value>
    std::optional<Value> TakeWord(const QList<Word<Value>> &words)
    {
        const QStringView rest = m_text.sliced(m_position);
        // The longest word has to win: if "mar" were taken from "march", the "ch" left over would
        // fail the next token.
        const Word<Value> *word = LongestWord(words, [rest](QStringView text) { return rest.startsWith(text); });
        if (!word)
            return std::nullopt;
        m_position += word->text.size();
        return word->value;
    }

    void SkipWord()
    {
        // Stops at the blank without taking it, so that a blank in the next literal still finds
        // it. The skipped text is not checked.
        while (!AtEnd() && m_text[m_position] != u' ')
            ++m_position;
    }

private:
    QStringView m_text;
    qsizetype m_position = 0;
};

template <typename Value>
bool Keep(std::optional<Value> &field, std::optional<Value> read)
{
    // Also overwrites an earlier value, so when a format has the same field twice, the later one
    // counts.
    field = read;
    return field.has_value();
}

bool ReadField(TextCursor &cursor, const FormatToken &field, bool twelveHourClock, const LocaleWords &words,
               int referenceYear, bool inCalendar, MomentFields &fields)
{
    const qsizetype letters = field.text.size();
    switch (field.text.front().unicode()) {
    case u'd':
        // The weekday has to be a known name, but it is not compared with the date.
        if (field.IsNameField())
            return cursor.TakeWord(words.weekdays).has_value();
        return Keep(fields.day, cursor.Number(1, 2));
    case u'M':
        // A name field accepts the month in whichever form the word list holds, not just the
        // length the format asks for.
        return Keep(fields.month, field.IsNameField() ? cursor.TakeWord(words.months) : cursor.Number(1, 2));
    case u'y':
        if (letters == 2) {
            const std::optional<int> twoDigits = cursor.Number(2, 2);
            return Keep(fields.year, twoDigits ? std::optional(YearNearest(*twoDigits, referenceYear)) : std::nullopt);
        }
        // The Buddhist year of 9999 has five digits; the Persian and Hijri
        // years before their first are negative.
        if (inCalendar)
            return Keep(fields.year, cursor.SignedNumber(letters, 5));
        // "yyyy" demands four digits, while other lengths take one to four.
        return Keep(fields.year, cursor.Number(letters == 4 ? 4 : 1, 4));
    case u'G':
        return inCalendar && Keep(fields.era, cursor.TakeWord(words.eras));
    case u'h':
    case u'H':
        // "H" counts to 24 even beside an AM/PM field; the marker is then read but does not change
        // the hour.
        fields.twelveHourClock = twelveHourClock && field.text.front() == u'h';
        return Keep(fields.hour, cursor.Number(1, 2));
    case u'm':
        return Keep(fields.minute, cursor.Number(1, 2));
    case u's':
        return Keep(fields.second, cursor.Number(1, 2));
    case u'z':
        // Milliseconds must be there but are dropped, as a Moment holds whole seconds.
        return cursor.Number(1, 3).has_value();
    case u't':
        cursor.SkipWord();
        return true;
    case u'A':
    case u'a':
        return Keep(fields.amPmMarker, cursor.TakeWord(words.amPmMarkers));
    }
    return false;
}

struct Number {
    int value;
    qsizetype digits;
};

// Takes the one AM/PM marker out of `text`, if it has one.
void TakeAmPmMarker(QString &text, const LocaleWords &words, MomentFields &fields)
{
    const Word<AmPmMarker> *marker
        = LongestWord(words.plainAmPmMarkers, [&text](QStringView word) { return text.contains(word); });
    if (!marker)
        return;
    // The blank keeps the numbers on either side apart: "5pm30" becomes "5 30", not "530". The
    // marker has to go before NumbersOf runs, which refuses text with letters.
    text.replace(text.indexOf(marker->text), marker->text.size(), u" "_s);
    fields.amPmMarker = marker->value;
    fields.twelveHourClock = true;
}

// The numbers of `text`, or nothing when anything but separators stands between them.
std::optional<QList<Number>> NumbersOf(QStringView text)
{
    QList<Number> numbers;
    for (qsizetype i = 0; i < text.size();) {
        if (IsAsciiDigit(text[i])) {
            Number number{0, 0};
            while (i < text.size() && IsAsciiDigit(text[i])) {
                // Nine digits still fit an int. Further ones leave the value alone but are
                // counted, so the caller can refuse the number by its length.
                if (number.digits < 9)
                    number.value = number.value * 10 + (text[i].unicode() - u'0');
                ++number.digits;
                ++i;
            }
            numbers.append(number);
            continue;
        }
        const CodePoint codePoint = CodePointAt(text, i);
        // A letter, as in a month name, means the text is not in plain numbers. Other characters
        // separate, including "-", so a number here is never negative.
        if (QChar::isLetterOrNumber(codePoint.value))
            return std::nullopt;
        i += codePoint.length;
    }
    return numbers;
}

} // namespace

std::optional<Moment> ReadMomentByFormat(QStringView foldedText, const QList<FormatToken> &format, bool twelveHourClock,
                                         const LocaleWords &words, int referenceYear, const CalendarDates *calendar)
{
    TextCursor cursor(foldedText);
    MomentFields fields;
    cursor.SkipBlanks();
    for (const FormatToken &token : format) {
        const bool read = token.kind == FormatToken::Kind::Literal
            ? cursor.Literal(token.text)
            : ReadField(cursor, token, twelveHourClock, words, referenceYear, calendar != nullptr, fields);
        if (!read)
            return std::nullopt;
    }
    cursor.SkipBlanks();
    // The format must account for the whole text; anything left over means that it was written
    // some other way.
    if (!cursor.AtEnd())
        return std::nullopt;
    return fields.ToMoment(calendar);
}

std::optional<Moment> ReadMomentFromNumbers(QStringView foldedText, const QList<QChar> &dateFieldOrder,
                                            const LocaleWords &words, int referenceYear)
{
    MomentFields fields;
    QString text = foldedText.toString();
    TakeAmPmMarker(text, words, fields);

    const std::optional<QList<Number>> numbers = NumbersOf(text);
    // Three numbers for the date and two or three for the time; with fewer or more there is no
    // telling which is which.
    if (!numbers || numbers->size() < 5 || numbers->size() > 6)
        return std::nullopt;
    const QList<Number> date = numbers->first(3);
    const QList<Number> time = numbers->sliced(3);

    // A number of three digits or more can only be the year; the others take
    // the places of day and month in the format's order.
    const auto isLong = [](const Number &number) { return number.digits > 2; };
    QList<QChar> order = dateFieldOrder;
    const auto longNumbers = std::count_if(date.begin(), date.end(), isLong);
    if (longNumbers > 1)
        return std::nullopt;
    if (longNumbers == 1) {
        // The year moves to where the long number stands and the other two keep their order. With
        // the order d, M, y, the date "2026-03-04" is read as y, d, M: 3 April 2026.
        order.removeAll(u'y');
        order.insert(std::find_if(date.begin(), date.end(), isLong) - date.begin(), u'y');
    }

    for (qsizetype i = 0; i < 3; ++i) {
        const Number &number = date[i];
        if (number.digits > 4)
            return std::nullopt;
        if (order[i] == u'd') {
            fields.day = number.value;
        } else if (order[i] == u'M') {
            fields.month = number.value;
        } else {
            // The count of digits decides, not the value: "26" is completed to a year near the
            // reference, while "0026" is the year 26.
            fields.year = number.digits <= 2 ? YearNearest(number.value, referenceYear) : number.value;
        }
    }
    // Hours, minutes and seconds have at most two digits each; their ranges are left to ToMoment.
    if (std::any_of(time.begin(), time.end(), isLong))
        return std::nullopt;
    fields.hour = time[0].value;
    fields.minute = time[1].value;
    fields.second = time.size() == 3 ? time[2].value : 0;
    // No calendar is passed on, so the figures are taken as a Gregorian date.
    return fields.ToMoment();
}

} // namespace Countdown::detail

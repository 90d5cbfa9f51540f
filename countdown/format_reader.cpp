/*
 * Matches a folded text against the tokens of a format in a single pass from left to right,
 * without going back. A TextCursor holds the position; literals only move it, while fields also
 * store their values in a ReadFields, which becomes a Moment at the end. The first token that does
 * not fit ends the reading with no result, so a cursor left halfway through a failed token does no
 * harm.
 */
#include "format_reader.h"

#include "read_fields.h"
#include "text_folding.h"

#include <algorithm>

namespace Countdown {

namespace {

// Walks through a folded text from left to right.
class TextCursor {
public:
    explicit TextCursor(QStringView text) : m_text(text) {}

    bool AtEnd() const { return m_position == m_text.size(); }

    void SkipBlanks()
    {
        while (!AtEnd() && m_text[m_position] == u' ')
            ++m_position;
    }

    // Stopping at mostDigits lets fields stand side by side: "0102" read twice with a limit of 2
    // gives 1 and then 2. Callers ask for four digits at most, so the value cannot overflow.
    // Digits of other scripts are not taken here.
    std::optional<int> Number(int fewestDigits, int mostDigits)
    {
        int value = 0;
        int digits = 0;
        while (digits < mostDigits && !AtEnd() && m_text[m_position].isDigit()
               && m_text[m_position].unicode() < 128) {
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

    // Tells only whether a word was there, not which one.
    bool Word(const QList<QString> &words)
    {
        const qsizetype length = LongestWordAt(m_text, m_position, words);
        m_position += length;
        return length > 0;
    }

    // The longest name wins, so "june" is not cut off after "jun" with an "e" left over. Of equal
    // texts the first in the list wins: a "j" shared by January, June and July reads as January
    // when the months are listed in order.
    std::optional<int> MonthName(const QList<LocaleWords::MonthName> &months)
    {
        const QStringView rest = m_text.sliced(m_position);
        const LocaleWords::MonthName *best = nullptr;
        for (const LocaleWords::MonthName &name : months) {
            if (!name.text.isEmpty() && rest.startsWith(name.text)
                && (!best || name.text.size() > best->text.size()))
                best = &name;
        }
        if (!best)
            return std::nullopt;
        m_position += best->text.size();
        return best->month;
    }

    // An empty marker is ruled out first, since every text starts with it. When both markers fit,
    // the longer one is taken, and morning if they are equally long.
    std::optional<ReadFields::Half> Half(const LocaleWords &words)
    {
        const QStringView rest = m_text.sliced(m_position);
        const bool morning = !words.am.isEmpty() && rest.startsWith(words.am);
        const bool afternoon = !words.pm.isEmpty() && rest.startsWith(words.pm);
        if (afternoon && (!morning || words.pm.size() > words.am.size())) {
            m_position += words.pm.size();
            return ReadFields::Half::Afternoon;
        }
        if (morning) {
            m_position += words.am.size();
            return ReadFields::Half::Morning;
        }
        return std::nullopt;
    }

    // Stops at the next blank or the end and may skip nothing, so a missing zone name passes as
    // well.
    void SkipWord()
    {
        while (!AtEnd() && m_text[m_position] != u' ')
            ++m_position;
    }

private:
    // Only a view: the text must outlive the cursor.
    QStringView m_text;
    qsizetype m_position = 0;
};

// Stores -1 for a number or name that cannot be read, which works as a failure mark because the
// values read are never negative. Ranges are not checked at this step: a minute of 75 is stored as
// it stands. The field's text must not be empty.
bool ReadField(TextCursor &cursor, const FormatToken &field, bool twelveHourClock, const LocaleWords &words,
               int referenceYear, ReadFields &fields)
{
    const qsizetype letters = field.text.size();
    switch (field.text.front().unicode()) {
    case u'd':
        // A weekday name has to match one of the locale's, but it is not compared with the date.
        if (letters >= 3)
            return cursor.Word(words.weekdays);
        return (fields.day = cursor.Number(1, 2).value_or(-1)) >= 0;
    case u'M':
        if (letters >= 3)
            return (fields.month = cursor.MonthName(words.months).value_or(-1)) >= 0;
        return (fields.month = cursor.Number(1, 2).value_or(-1)) >= 0;
    case u'y':
        if (letters == 2) {
            const std::optional<int> twoDigits = cursor.Number(2, 2);
            fields.year = twoDigits ? YearNearest(*twoDigits, referenceYear) : -1;
        } else {
            // "yyyy" demands exactly four digits, while other lengths accept one to four.
            fields.year = cursor.Number(letters == 4 ? 4 : 1, 4).value_or(-1);
        }
        return fields.year >= 0;
    case u'h':
    case u'H':
        fields.twelveHourClock = twelveHourClock && field.text.front() == u'h';
        return (fields.hour = cursor.Number(1, 2).value_or(-1)) >= 0;
    case u'm':
        return (fields.minute = cursor.Number(1, 2).value_or(-1)) >= 0;
    case u's':
        return (fields.second = cursor.Number(1, 2).value_or(-1)) >= 0;
    case u'z':
        // Milliseconds have to be there but are not kept.
        return cursor.Number(1, 3).has_value();
    case u't':
        cursor.SkipWord();
        return true;
    case u'A':
    case u'a':
        if (const std::optional<ReadFields::Half> half = cursor.Half(words)) {
            fields.half = *half;
            return true;
        }
        return false;
    }
    return false;
}

} // namespace

std::optional<Moment> ReadMomentByFormat(QStringView foldedText, const QList<FormatToken> &format,
                                         const LocaleWords &words, int referenceYear)
{
    // As in QLocale::toString, "h" counts to 12 only where the format has a marker.
    const bool twelveHourClock = std::any_of(format.begin(), format.end(),
                                             [](const FormatToken &token) { return token.IsAmPmField(); });
    TextCursor cursor(foldedText);
    ReadFields fields;
    cursor.SkipBlanks();
    for (const FormatToken &token : format) {
        // The literal is folded like the text, or a difference that folding removes would make
        // them disagree.
        const bool read = token.kind == FormatToken::Kind::Literal
            ? cursor.Literal(FoldForMatching(token.text))
            : ReadField(cursor, token, twelveHourClock, words, referenceYear, fields);
        if (!read)
            return std::nullopt;
    }
    cursor.SkipBlanks();
    // Text left over means the format does not describe it: "10:30 5" fails against "HH:mm".
    if (!cursor.AtEnd())
        return std::nullopt;
    return fields.ToMoment();
}

} // namespace Countdown

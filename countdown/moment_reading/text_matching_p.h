// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Private to the countdown library: bringing a date-time text and the
// locale's words to one form, and finding words in it.

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringView>

namespace Countdown::detail {

inline bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The code point that starts at `index`, with the UTF-16 units it takes
// (two for a surrogate pair).
struct CodePoint {
    char32_t value;
    qsizetype length;
};
CodePoint CodePointAt(QStringView text, qsizetype index);
// Appends a code point, as a surrogate pair where it takes one.
void AppendCodePoint(QString &out, char32_t codePoint);

// Brings a date-time text, and the locale's words it is matched against, to one
// form: every decimal digit of any script becomes its ASCII digit, format
// characters (direction marks, joiners) go, any run of white space (no-break
// spaces included) becomes one blank, and letters are case-folded.
QString FoldForMatching(QStringView text);

// A word of a date-time text, folded, and what it stands for.
template <typename Value>
struct Word {
    QString text;
    Value value;
};

// Of `words`, the longest that `matches` accepts, so that a word holding
// another as its start wins; the first of equally long ones; none when none
// matches. Empty words never match.
template <typename Value, typename Matches>
const Word<Value> *LongestWord(const QList<Word<Value>> &words, Matches matches)
{
    const Word<Value> *longest = nullptr;
    for (const Word<Value> &word : words) {
        if (!word.text.isEmpty() && (!longest || word.text.size() > longest->text.size()) && matches(word.text))
            longest = &word;
    }
    return longest;
}

enum class AmPmMarker { Am, Pm };

// The words of a locale that date-time texts carry, folded for matching.
struct LocaleWords {
    QList<Word<AmPmMarker>> amPmMarkers;      // the locale's own
    QList<Word<AmPmMarker>> plainAmPmMarkers; // the locale's own, then "am" and "pm"
    QList<Word<int>> months;                  // long, short and narrow, format and stand-alone
    QList<Word<int>> weekdays;                // long and short, format and stand-alone
    QList<Word<int>> eras;                    // of the calendar the date is written in, where not the Gregorian one

    static LocaleWords AmPmOnly(const QLocale &locale);
    static LocaleWords All(const QLocale &locale);
};

} // namespace Countdown::detail

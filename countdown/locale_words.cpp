/*
 * Gathers a locale's AM/PM markers, month names and weekday names in folded form, so that they
 * compare directly with text folded the same way. LongestWordAt then finds which of such words a
 * text holds at a given place.
 */
#include "locale_words.h"

#include "text_folding.h"

namespace Countdown {

LocaleWords LocaleWords::AmPmOnly(const QLocale &locale)
{
    LocaleWords words;
    words.am = FoldForMatching(locale.amText()).trimmed();
    words.pm = FoldForMatching(locale.pmText()).trimmed();
    return words;
}

LocaleWords LocaleWords::All(const QLocale &locale)
{
    LocaleWords words = AmPmOnly(locale);
    for (const QLocale::FormatType type : {QLocale::LongFormat, QLocale::ShortFormat, QLocale::NarrowFormat}) {
        for (int month = 1; month <= 12; ++month) {
            words.months.append({FoldForMatching(locale.monthName(month, type)), month});
            // Some languages inflect a month's name beside a day number, so both forms are listed.
            words.months.append({FoldForMatching(locale.standaloneMonthName(month, type)), month});
        }
        if (type == QLocale::NarrowFormat)
            continue;  // a one-letter day name would swallow the next letter of anything
        for (int day = 1; day <= 7; ++day) {
            words.weekdays.append(FoldForMatching(locale.dayName(day, type)));
            words.weekdays.append(FoldForMatching(locale.standaloneDayName(day, type)));
        }
    }
    return words;
}

// Returns 0 when no word fits; an empty word never counts, as it is not longer than 0. The
// position must lie within the text or at its end.
qsizetype LongestWordAt(QStringView text, qsizetype position, const QList<QString> &words)
{
    qsizetype longest = 0;
    const QStringView rest = text.sliced(position);
    for (const QString &word : words) {
        if (word.size() > longest && rest.startsWith(word))
            longest = word.size();
    }
    return longest;
}

} // namespace Countdown

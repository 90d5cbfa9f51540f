// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text_matching_p.h"

using namespace Qt::StringLiterals;

namespace Countdown::detail {

void AppendCodePoint(QString &out, char32_t codePoint)
{
    if (QChar::requiresSurrogates(codePoint)) {
        out += QChar(QChar::highSurrogate(codePoint));
        out += QChar(QChar::lowSurrogate(codePoint));
    } else {
        out += QChar(char16_t(codePoint));
    }
}

CodePoint CodePointAt(QStringView text, qsizetype index)
{
    // A surrogate without its partner is given back as it is, with length 1, so a loop that adds
    // the length always moves on. `index` must lie inside the text.
    if (text[index].isHighSurrogate() && index + 1 < text.size() && text[index + 1].isLowSurrogate())
        return {QChar::surrogateToUcs4(text[index], text[index + 1]), 2};
    return {text[index].unicode(), 1};
}

QString FoldForMatching(QStringView text)
{
    QString folded;
    folded.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const CodePoint codePoint = CodePointAt(text, i);
        i += codePoint.length;

        if (QChar::category(codePoint.value) == QChar::Other_Format)
            continue;
        if (QChar::isSpace(codePoint.value)) {
            // Looks at what has been written, not at the character before, so blanks parted only
            // by a dropped direction mark become one as well. A blank at either end of the text
            // stays.
            if (!folded.endsWith(u' '))
                folded += u' ';
        } else if (QChar::isDigit(codePoint.value)) {
            // An Arabic-Indic three, for example, has the digit value 3 and becomes "3", so the
            // readers need to know ASCII digits only.
            folded += QChar(char16_t(u'0' + QChar::digitValue(codePoint.value)));
        } else {
            AppendCodePoint(folded, QChar::toCaseFolded(codePoint.value));
        }
    }
    return folded;
}

LocaleWords LocaleWords::AmPmOnly(const QLocale &locale)
{
    LocaleWords words;
    // Folding keeps a blank at the ends, hence the trimming. A locale without such a text gives an
    // empty word, which LongestWord passes over.
    words.amPmMarkers = {{FoldForMatching(locale.amText()).trimmed(), AmPmMarker::Am},
                         {FoldForMatching(locale.pmText()).trimmed(), AmPmMarker::Pm}};
    words.plainAmPmMarkers = words.amPmMarkers;
    // They come after the locale's own words, which therefore win among words of equal length.
    words.plainAmPmMarkers.append({{u"am"_s, AmPmMarker::Am}, {u"pm"_s, AmPmMarker::Pm}});
    return words;
}

LocaleWords LocaleWords::All(const QLocale &locale)
{
    // The eras stay empty here, as they belong to a calendar; MomentReader fills them in.
    LocaleWords words = AmPmOnly(locale);
    for (const QLocale::FormatType type : {QLocale::LongFormat, QLocale::ShortFormat, QLocale::NarrowFormat}) {
        for (int month = 1; month <= 12; ++month) {
            words.months.append({FoldForMatching(locale.monthName(month, type)), month});
            words.months.append({FoldForMatching(locale.standaloneMonthName(month, type)), month});
        }
        if (type == QLocale::NarrowFormat)
            continue; // a one-letter day name would swallow the next letter of anything
        for (int day = 1; day <= 7; ++day) {
            words.weekdays.append({FoldForMatching(locale.dayName(day, type)), day});
            words.weekdays.append({FoldForMatching(locale.standaloneDayName(day, type)), day});
        }
    }
    return words;
}

} // namespace Countdown::detail

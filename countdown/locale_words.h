#pragma once

#include <QList>
#include <QLocale>
#include <QString>

namespace Countdown {

// The words of a locale that date-time texts carry, folded for matching.
struct LocaleWords {
    struct MonthName {
        QString text;
        int month;
    };

    QString am;
    QString pm;
    QList<MonthName> months;  // long, short and narrow, format and stand-alone
    QList<QString> weekdays;  // long and short, format and stand-alone

    static LocaleWords AmPmOnly(const QLocale &locale);
    static LocaleWords All(const QLocale &locale);
};

// Length of the longest of `words` that stands in `text` at `position`, or 0.
qsizetype LongestWordAt(QStringView text, qsizetype position, const QList<QString> &words);

} // namespace Countdown

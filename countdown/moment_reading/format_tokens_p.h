// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Private to the countdown library: the pieces of a date-time format.

#include <QList>
#include <QString>
#include <QStringView>

namespace Countdown::detail {

// One piece of a Qt date-time format string ("dd.MM.yyyy", "h:mm:ss AP t").
struct FormatToken {
    enum class Kind { Literal, Field };
    Kind kind = Kind::Literal;
    // For a field, the letters as written ("dd", "MMM", "AP"); for a literal,
    // the text it stands for, with quoting undone.
    QString text;
    bool quoted = false;

    bool IsField(QChar letter) const { return kind == Kind::Field && text.front() == letter; }
    bool IsAmPmField() const { return IsField(u'A') || IsField(u'a'); }
    // "MMM" and longer, "ddd" and longer: month and day names rather than numbers.
    bool IsNameField() const { return (IsField(u'M') || IsField(u'd')) && text.size() >= 3; }
    friend bool operator==(const FormatToken &, const FormatToken &) = default;
};

// Splits a format the way QLocale::toString reads it: runs of one field
// letter, "AP"/"ap" as one field, quoted text and '' as literals.
QList<FormatToken> TokeniseDateTimeFormat(QStringView format);

// Puts tokens back into a format string that QLocale::toString renders the same.
QString FormatFromTokens(const QList<FormatToken> &tokens);

// A Moment has no time zone, so the zone field of a time format goes, together
// with the brackets, blanks or comma that only served it:
// "HH:mm:ss t" -> "HH:mm:ss", "t HH:mm:ss" -> "HH:mm:ss", "H:mm:ss (t)" -> "H:mm:ss".
QList<FormatToken> WithoutZoneField(QList<FormatToken> timeFormat);

// CLDR's day periods, "B" (上午, 中午, 晚上 ...) and "b" (am, pm, noon,
// midnight), which Qt 6.4 writes as the letters themselves: zh_TW's time is
// "Bh:mm:ss". The AM/PM field takes their place, the nearest that Qt writes,
// and with it "h" counts to 12 as the day period meant it to.
QList<FormatToken> WithDayPeriodsAsAmPm(const QList<FormatToken> &timeFormat);

// The order of day ('d'), month ('M') and year ('y') in a tokenised date
// format; a field the format lacks goes at the end.
QList<QChar> DateFieldOrder(const QList<FormatToken> &shortDateFormat);

} // namespace Countdown::detail

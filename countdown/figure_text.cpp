// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "figure_text.h"

#include "moment_reading/text_matching_p.h"

#include <iterator>
#include <limits>

namespace Countdown {

using detail::CodePointAt;

namespace {

bool IsBlank(char32_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

// What Arabic, Hebrew, Persian and Urdu locales put around a sign to keep it
// in front of the digits in a right-to-left line: LRM, RLM and ALM.
bool IsDirectionMark(char32_t c)
{
    return c == 0x200e || c == 0x200f || c == 0x061c;
}

// The sign's character as strtod takes it, or 0 when `c` is none.
char SignOf(char32_t c)
{
    if (c == u'+')
        return '+';
    return c == u'-' || c == 0x2212 ? '-' : 0;
}

} // namespace

QString FormatFigure(qint64 value, QStringView pattern, const RegionalSettings &settings)
{
    const qsizetype fewestDigits = pattern.count(u'0');
    const bool grouped = pattern.contains(u',');
    const char32_t zero = settings.zeroDigit.isEmpty() ? U'0' : CodePointAt(settings.zeroDigit, 0).value;

    // The digit values from the right; unsigned, so that the most negative
    // value has a magnitude too.
    int digits[32];
    qsizetype count = 0;
    quint64 magnitude = value < 0 ? 0 - quint64(value) : quint64(value);
    do {
        digits[count++] = int(magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    while (count < fewestDigits && count < qsizetype(std::size(digits)))
        digits[count++] = 0;

    QString text;
    text.reserve(count * 2 + (count / 3) * settings.groupSeparator.size() + settings.negativeSign.size());
    if (value < 0)
        text += settings.negativeSign.isEmpty() ? QStringLiteral("-") : settings.negativeSign;
    for (qsizetype i = count - 1; i >= 0; --i) {
        detail::AppendCodePoint(text, zero + char32_t(digits[i]));
        if (grouped && i > 0 && i % 3 == 0)
            text += settings.groupSeparator;
    }
    return text;
}

double LeadingNumber(QStringView text)
{
    QByteArray number;
    bool signAllowed = true;
    bool pointTaken = false;
    bool digitTaken = false;
    bool wholePartAboveZero = false;
    for (qsizetype i = 0; i < text.size();) {
        const auto [c, length] = CodePointAt(text, i);
        i += length;
        if (IsBlank(c) || (IsDirectionMark(c) && !digitTaken && !pointTaken))
            continue;
        if (signAllowed && SignOf(c)) {
            number += SignOf(c);
        } else if (QChar::isDigit(c)) {
            const int digit = QChar::digitValue(c);
            number += char('0' + digit);
            digitTaken = true;
            wholePartAboveZero = wholePartAboveZero || (!pointTaken && digit != 0);
        } else if (c == u'.' && !pointTaken) {
            number += '.';
            pointTaken = true;
        } else {
            break;
        }
        signAllowed = false;
    }
    if (!digitTaken)
        return 0.0;
    bool inRange = false;
    const double value = number.toDouble(&inRange);
    if (inRange || !wholePartAboveZero)
        return value; // too close to zero for a double reads as 0, as strtod has it
    // Too large for a double: an infinity of the number's sign, as strtod gives.
    const double infinity = std::numeric_limits<double>::infinity();
    return number.startsWith('-') ? -infinity : infinity;
}

QString SpokenFigure(QStringView figureText)
{
    QString spoken;
    spoken.reserve(figureText.size());
    bool digitTaken = false;
    bool significant = false; // a digit other than a padding zero has come
    char32_t lastZero = 0;
    for (qsizetype i = 0; i < figureText.size();) {
        const auto [c, length] = CodePointAt(figureText, i);
        i += length;
        if (!QChar::isDigit(c)) {
            if (!digitTaken)
                detail::AppendCodePoint(spoken, c); // the sign, with its direction marks
            continue;
        }
        digitTaken = true;
        if (!significant && QChar::digitValue(c) == 0) {
            lastZero = c;
            continue;
        }
        significant = true;
        detail::AppendCodePoint(spoken, c);
    }
    if (digitTaken && !significant)
        detail::AppendCodePoint(spoken, lastZero); // zero itself
    return spoken;
}

} // namespace Countdown

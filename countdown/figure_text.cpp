#include "figure_text.h"

#include "moment_reading/text_matching_p.h"

#include <iterator>
#include <limits>

namespace Countdown {

QString FormatFigure(qint64 value, QStringView pattern, const RegionalSettings &settings)
{
    const qsizetype fewestDigits = pattern.count(u'0');
    const bool grouped = pattern.contains(u',');

    // The digits from the right; unsigned, so that the most negative value
    // has a magnitude too.
    char16_t digits[32];
    qsizetype count = 0;
    quint64 magnitude = value < 0 ? 0 - quint64(value) : quint64(value);
    do {
        digits[count++] = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    while (count < fewestDigits && count < qsizetype(std::size(digits)))
        digits[count++] = u'0';

    QString text;
    text.reserve(count + (count / 3) * settings.groupSeparator.size() + 1);
    if (value < 0)
        text += u'-';
    for (qsizetype i = count - 1; i >= 0; --i) {
        text += QChar(digits[i]);
        if (grouped && i > 0 && i % 3 == 0)
            text += settings.groupSeparator;
    }
    return text;
}

double LeadingNumber(QStringView text)
{
    const auto isSkipped = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\n'; };
    QByteArray number;
    bool signAllowed = true;
    bool pointTaken = false;
    bool digitTaken = false;
    bool wholePartAboveZero = false;
    for (const QChar c : text) {
        if (isSkipped(c))
            continue;
        if (signAllowed && (c == u'-' || c == u'+')) {
            number += char(c.unicode());
        } else if (detail::IsAsciiDigit(c)) {
            number += char(c.unicode());
            digitTaken = true;
            wholePartAboveZero = wholePartAboveZero || (!pointTaken && c != u'0');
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
        return value;  // too close to zero for a double reads as 0, as strtod has it
    // Too large for a double: an infinity of the number's sign, as strtod gives.
    const double infinity = std::numeric_limits<double>::infinity();
    return number.startsWith('-') ? -infinity : infinity;
}

} // namespace Countdown

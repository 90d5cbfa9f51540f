#include "figure_text.h"

#include <iterator>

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
    for (const QChar c : text) {
        if (isSkipped(c))
            continue;
        if (signAllowed && (c == u'-' || c == u'+')) {
            number += char(c.unicode());
        } else if (c.unicode() >= u'0' && c.unicode() <= u'9') {
            number += char(c.unicode());
            digitTaken = true;
        } else if (c == u'.' && !pointTaken) {
            number += '.';
            pointTaken = true;
        } else {
            break;
        }
        signAllowed = false;
    }
    return digitTaken ? number.toDouble() : 0.0;
}

} // namespace Countdown

#include "figure_text.h"

namespace Countdown {

QString FormatFigure(qint64 value, QStringView pattern, const RegionalSettings &settings)
{
    const qsizetype fewestDigits = pattern.count(u'0');
    const bool grouped = pattern.contains(u',');

    // Unsigned, so that the most negative value has a magnitude too.
    quint64 magnitude = value < 0 ? 0 - quint64(value) : quint64(value);
    QString digits;
    do {
        digits.prepend(QChar(char16_t(u'0' + magnitude % 10)));
        magnitude /= 10;
    } while (magnitude > 0);
    if (digits.size() < fewestDigits)
        digits.prepend(QString(fewestDigits - digits.size(), u'0'));

    QString text;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (grouped && i > 0 && (digits.size() - i) % 3 == 0)
            text += settings.groupSeparator;
        text += digits[i];
    }
    return value < 0 ? u'-' + text : text;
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

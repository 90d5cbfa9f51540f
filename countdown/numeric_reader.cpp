/*
 * Reads a date and time from folded text that holds only digits, separators and perhaps one
 * morning or afternoon marker. The marker is taken out first, as its letters would make the split
 * into numbers fail; the first three numbers then become the date and the rest the time. Number
 * and digit counts are checked here, while ReadFields::ToMoment decides whether the figures name a
 * real moment. DateFieldOrder makes an order of the form the reader needs, with day, month and
 * year once each.
 */
#include "numeric_reader.h"

#include "read_fields.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Countdown {

namespace {

// `digits` counts leading zeros too, so "0099" has four digits and can only be the year, while
// "99" may be any date field.
struct Number {
    int value;
    qsizetype digits;
};

// Takes the one morning or afternoon marker out of `text`, if it has one.
bool TakeHalf(QString &text, const LocaleWords &words, ReadFields &fields)
{
    struct Marker {
        QString text;
        ReadFields::Half half;
    };
    QList<Marker> markers{{words.am, ReadFields::Half::Morning},
                          {words.pm, ReadFields::Half::Afternoon},
                          {u"am"_s, ReadFields::Half::Morning},
                          {u"pm"_s, ReadFields::Half::Afternoon}};
    // The longer first, so that a marker holding the other as a part wins.
    std::stable_sort(markers.begin(), markers.end(),
                     [](const Marker &a, const Marker &b) { return a.text.size() > b.text.size(); });
    for (const Marker &marker : markers) {
        if (marker.text.isEmpty())
            continue;
        // The search is case-sensitive, so the locale's words must be folded as the text is.
        const qsizetype at = text.indexOf(marker.text);
        if (at < 0)
            continue;
        // The blank keeps numbers on both sides of the marker from running together.
        text.replace(at, marker.text.size(), u" "_s);
        fields.half = marker.half;
        fields.twelveHourClock = true;
        return true;
    }
    return false;
}

// The numbers of `text`, or nothing when anything but separators stands between them.
std::optional<QList<Number>> NumbersOf(QStringView text)
{
    QList<Number> numbers;
    for (qsizetype i = 0; i < text.size();) {
        if (text[i].unicode() >= u'0' && text[i].unicode() <= u'9') {
            Number number{0, 0};
            while (i < text.size() && text[i].unicode() >= u'0' && text[i].unicode() <= u'9') {
                // Nine digits fit an int; further ones are only counted, which is enough for the
                // digit limits to reject the number later.
                if (number.digits < 9)
                    number.value = number.value * 10 + (text[i].unicode() - u'0');
                ++number.digits;
                ++i;
            }
            numbers.append(number);
            continue;
        }
        char32_t codePoint = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        // Digits of other scripts fail here too, so the text must be folded first. A minus sign
        // passes as a separator.
        if (QChar::isLetterOrNumber(codePoint))
            return std::nullopt;
        ++i;
    }
    return numbers;
}

} // namespace

QList<QChar> DateFieldOrder(const QList<FormatToken> &shortDateFormat)
{
    QList<QChar> order;
    for (const FormatToken &token : shortDateFormat) {
        if (token.kind != FormatToken::Kind::Field)
            continue;
        const QChar letter = token.text.front();
        // Three or more d stand for a weekday name, which is no place for a number.
        const bool dateField = letter == u'M' || letter == u'y' || (letter == u'd' && token.text.size() <= 2);
        if (dateField && !order.contains(letter))
            order.append(letter);
    }
    for (const QChar letter : {QChar(u'd'), QChar(u'M'), QChar(u'y')}) {
        if (!order.contains(letter))
            order.append(letter);
    }
    return order;
}

std::optional<Moment> ReadMomentFromNumbers(QStringView foldedText, const QList<QChar> &dateFieldOrder,
                                            const LocaleWords &words, int referenceYear)
{
    ReadFields fields;
    QString text = foldedText.toString();
    TakeHalf(text, words, fields);

    const std::optional<QList<Number>> numbers = NumbersOf(text);
    // Five numbers are a date and a time without seconds, six one with them.
    if (!numbers || numbers->size() < 5 || numbers->size() > 6)
        return std::nullopt;
    const QList<Number> date = numbers->first(3);
    const QList<Number> time = numbers->sliced(3);

    // A number of three digits or more can only be the year; the others take
    // the places of day and month in the format's order.
    QList<QChar> order = dateFieldOrder;
    const auto longNumbers = std::count_if(date.begin(), date.end(), [](const Number &n) { return n.digits > 2; });
    if (longNumbers > 1)
        return std::nullopt;
    if (longNumbers == 1) {
        const auto yearAt = std::find_if(date.begin(), date.end(), [](const Number &n) { return n.digits > 2; })
            - date.begin();
        // With the order d, M, y, the date "2000/03/04" gives y, d, M: day 3, month 4.
        order.removeAll(u'y');
        order.insert(yearAt, u'y');
    }

    for (qsizetype i = 0; i < 3; ++i) {
        const Number &number = date[i];
        if (number.digits > 4)
            return std::nullopt;
        if (order[i] == u'd') {
            fields.day = number.value;
        } else if (order[i] == u'M') {
            fields.month = number.value;
        } else {
            // Only one or two digits are widened to a full year: with reference year 2026, "99"
            // becomes 1999, but "099" stays year 99.
            fields.year = number.digits <= 2 ? YearNearest(number.value, referenceYear) : number.value;
        }
    }
    for (const Number &number : time) {
        if (number.digits > 2)
            return std::nullopt;
    }
    fields.hour = time[0].value;
    fields.minute = time[1].value;
    fields.second = time.size() == 3 ? time[2].value : 0;
    return fields.ToMoment();
}

} // namespace Countdown

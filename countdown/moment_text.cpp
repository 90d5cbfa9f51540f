#include "moment_text.h"

#include "moment_reading/format_tokens_p.h"
#include "moment_reading/readers_p.h"
#include "moment_reading/text_matching_p.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Countdown {

using namespace detail;

// A moment's format taken apart once: the short-date format, one blank and
// the time format without its zone, with the literals folded for matching.
struct MomentReader::Formats {
    QString timeFormatWithoutZone;
    QList<FormatToken> tokens;
    QList<QChar> dateFieldOrder;
    // As in QLocale::toString, "h" counts to 12 only where the format has an AM/PM marker.
    bool twelveHourClock = false;
    LocaleWords words;
};

MomentReader::MomentReader(const RegionalSettings &settings)
    : m_locale(settings.locale), m_shortDateFormat(settings.shortDateFormat),
      m_longTimeFormat(settings.longTimeFormat)
{
    auto formats = std::make_shared<Formats>();
    const QList<FormatToken> dateTokens = TokeniseDateTimeFormat(settings.shortDateFormat);
    const QList<FormatToken> timeTokens
        = WithDayPeriodsAsAmPm(WithoutZoneField(TokeniseDateTimeFormat(settings.longTimeFormat)));
    formats->timeFormatWithoutZone = FormatFromTokens(timeTokens);
    formats->dateFieldOrder = DateFieldOrder(dateTokens);
    formats->tokens = dateTokens + QList<FormatToken>{{FormatToken::Kind::Literal, u" "_s}} + timeTokens;
    for (FormatToken &token : formats->tokens) {
        if (token.kind == FormatToken::Kind::Literal)
            token.text = FoldForMatching(token.text);
    }
    const auto hasField = [&formats](auto isThatField) {
        return std::any_of(formats->tokens.cbegin(), formats->tokens.cend(), isThatField);
    };
    formats->twelveHourClock = hasField([](const FormatToken &token) { return token.IsAmPmField(); });
    // Month and day names are only collected for the formats that show them.
    formats->words = hasField([](const FormatToken &token) { return token.IsNameField(); })
        ? LocaleWords::All(settings.locale)
        : LocaleWords::AmPmOnly(settings.locale);
    m_formats = std::move(formats);
}

bool MomentReader::IsFor(const RegionalSettings &settings) const
{
    return settings.locale == m_locale && settings.shortDateFormat == m_shortDateFormat
        && settings.longTimeFormat == m_longTimeFormat;
}

QString MomentReader::MomentText(QDate date, QTime time) const
{
    return m_locale.toString(date, m_shortDateFormat) + u' ' + m_locale.toString(time, m_formats->timeFormatWithoutZone);
}

std::optional<Moment> MomentReader::MomentFromText(QStringView text, int referenceYear) const
{
    const Formats &formats = *m_formats;
    const QString folded = FoldForMatching(text);
    if (std::optional<Moment> moment
        = ReadMomentByFormat(folded, formats.tokens, formats.twelveHourClock, formats.words, referenceYear))
        return moment;
    return ReadMomentFromNumbers(folded, formats.dateFieldOrder, formats.words, referenceYear);
}

} // namespace Countdown

#include "moment_text.h"

#include "date_time_format.h"
#include "format_reader.h"
#include "locale_words.h"
#include "numeric_reader.h"
#include "text_folding.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Countdown {

QString MomentText(QDate date, QTime time, const RegionalSettings &settings)
{
    return settings.locale.toString(date, settings.shortDateFormat) + u' '
        + settings.locale.toString(time, TimeFormatWithoutZone(settings.longTimeFormat));
}

std::optional<Moment> MomentFromText(QStringView text, const RegionalSettings &settings, int referenceYear)
{
    QList<FormatToken> format = TokeniseDateTimeFormat(settings.shortDateFormat);
    format.append(FormatToken{FormatToken::Kind::Literal, u" "_s});
    format.append(TokeniseDateTimeFormat(TimeFormatWithoutZone(settings.longTimeFormat)));

    // Month and day names are only looked up for the formats that show them.
    const bool formatHasNames = std::any_of(format.begin(), format.end(), [](const FormatToken &token) {
        return (token.IsField(u'M') || token.IsField(u'd')) && token.text.size() >= 3;
    });
    const LocaleWords words = formatHasNames ? LocaleWords::All(settings.locale)
                                             : LocaleWords::AmPmOnly(settings.locale);

    const QString folded = FoldForMatching(text);
    if (std::optional<Moment> moment = ReadMomentByFormat(folded, format, words, referenceYear))
        return moment;
    return ReadMomentFromNumbers(folded, settings.shortDateFormat, words, referenceYear);
}

} // namespace Countdown

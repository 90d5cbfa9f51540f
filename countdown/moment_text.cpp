#include "moment_text.h"

#include "date_time_format.h"
#include "format_reader.h"
#include "locale_words.h"
#include "numeric_reader.h"
#include "text_folding.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Countdown {

namespace {

// A moment's format: the short-date format, one blank, the time format
// without its zone, taken apart. A refresh asks for the same formats every
// second, so the last one is kept.
struct MomentFormat {
    QString shortDateFormat;
    QString longTimeFormat;
    QString timeFormatWithoutZone;
    QList<FormatToken> tokens;
    QList<QChar> dateFieldOrder;
    bool hasNames = false;
};

const MomentFormat &MomentFormatFor(const RegionalSettings &settings)
{
    thread_local MomentFormat last;
    if (last.tokens.isEmpty() || last.shortDateFormat != settings.shortDateFormat
        || last.longTimeFormat != settings.longTimeFormat) {
        MomentFormat format{settings.shortDateFormat, settings.longTimeFormat,
                            TimeFormatWithoutZone(settings.longTimeFormat), {}, {}, false};
        format.tokens = TokeniseDateTimeFormat(settings.shortDateFormat);
        format.dateFieldOrder = DateFieldOrder(format.tokens);
        format.tokens.append(FormatToken{FormatToken::Kind::Literal, u" "_s});
        format.tokens.append(TokeniseDateTimeFormat(format.timeFormatWithoutZone));
        // Month and day names are only looked up for the formats that show them.
        format.hasNames = std::any_of(format.tokens.begin(), format.tokens.end(), [](const FormatToken &token) {
            return (token.IsField(u'M') || token.IsField(u'd')) && token.text.size() >= 3;
        });
        last = std::move(format);
    }
    return last;
}

} // namespace

QString MomentText(QDate date, QTime time, const RegionalSettings &settings)
{
    return settings.locale.toString(date, settings.shortDateFormat) + u' '
        + settings.locale.toString(time, MomentFormatFor(settings).timeFormatWithoutZone);
}

std::optional<Moment> MomentFromText(QStringView text, const RegionalSettings &settings, int referenceYear)
{
    const MomentFormat &format = MomentFormatFor(settings);
    const LocaleWords words = format.hasNames ? LocaleWords::All(settings.locale)
                                              : LocaleWords::AmPmOnly(settings.locale);
    const QString folded = FoldForMatching(text);
    if (std::optional<Moment> moment = ReadMomentByFormat(folded, format.tokens, words, referenceYear))
        return moment;
    return ReadMomentFromNumbers(folded, format.dateFieldOrder, words, referenceYear);
}

} // namespace Countdown

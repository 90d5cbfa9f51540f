#include "regional_settings.h"

namespace Countdown {

RegionalSettings RegionalSettings::FromLocale(const QLocale &locale)
{
    return RegionalSettings{locale,
                            locale.dateFormat(QLocale::ShortFormat),
                            locale.timeFormat(QLocale::LongFormat),
                            locale.groupSeparator(),
                            locale.zeroDigit(),
                            locale.negativeSign()};
}

} // namespace Countdown

/*
 * Turns collected figures into a checked Moment and widens two-digit years to full ones.
 */
#include "read_fields.h"

namespace Countdown {

std::optional<Moment> ReadFields::ToMoment() const
{
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0)
        return std::nullopt;

    int hourOfDay = hour;
    if (twelveHourClock) {
        if (half == Half::None || hour < 1 || hour > 12)
            return std::nullopt;
        // 12 AM becomes hour 0 and 12 PM hour 12.
        hourOfDay = hour % 12 + (half == Half::Afternoon ? 12 : 0);
    }

    const Moment moment{year, month, day, hourOfDay, minute, second};
    if (!moment.IsValid())
        return std::nullopt;
    return moment;
}

int YearNearest(int twoDigitYear, int referenceYear)
{
    // For 2026 the window is 1976 to 2075, so 75 gives 2075 and 76 gives 1976.
    const int earliest = referenceYear - 50;
    return earliest + ((twoDigitYear - earliest) % 100 + 100) % 100;
}

} // namespace Countdown

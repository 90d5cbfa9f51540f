#pragma once

#include "moment.h"

#include <optional>

namespace Countdown {

// The figures a reader has taken out of a date-time text, before they are
// checked and made into a Moment.
struct ReadFields {
    enum class Half { None, Morning, Afternoon };

    int year = -1;
    int month = -1;
    int day = -1;
    int hour = -1;
    int minute = -1;
    int second = 0;  // a time without seconds is at second 0
    Half half = Half::None;
    bool twelveHourClock = false;

    // The Moment these figures name, or nothing when they name none
    // (31 April, 13 PM, a missing field).
    std::optional<Moment> ToMoment() const;
};

// The year whose last two digits are `twoDigitYear`, nearest to `referenceYear`.
int YearNearest(int twoDigitYear, int referenceYear);

} // namespace Countdown

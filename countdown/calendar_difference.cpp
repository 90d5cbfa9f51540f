#include "calendar_difference.h"

#include "moment_text.h"

namespace Countdown {

namespace {

// The Moment's place on a count of the unit from a fixed origin; only
// differences of it mean anything.
qint64 Ordinal(CalendarUnit unit, const Moment &moment)
{
    const qint64 dayNumber = moment.Date().toJulianDay();
    switch (unit) {
    case CalendarUnit::Second:
        return ((dayNumber * 24 + moment.hour) * 60 + moment.minute) * 60 + moment.second;
    case CalendarUnit::Minute:
        return (dayNumber * 24 + moment.hour) * 60 + moment.minute;
    case CalendarUnit::Hour:
        return dayNumber * 24 + moment.hour;
    case CalendarUnit::Day:
        return dayNumber;
    case CalendarUnit::Month:
        return qint64(moment.year) * 12 + moment.month;
    }
    Q_UNREACHABLE();
}

} // namespace

std::optional<CalendarUnit> CalendarUnitFromText(QStringView unitText)
{
    if (unitText == u"s")
        return CalendarUnit::Second;
    if (unitText == u"n")
        return CalendarUnit::Minute;
    if (unitText == u"h")
        return CalendarUnit::Hour;
    if (unitText == u"d")
        return CalendarUnit::Day;
    if (unitText == u"m")
        return CalendarUnit::Month;
    return std::nullopt;
}

qint64 CalendarDifference(CalendarUnit unit, const Moment &start, const Moment &end)
{
    return Ordinal(unit, end) - Ordinal(unit, start);
}

std::optional<qint64> CalendarDifference(QStringView unitText, QStringView start, QStringView end,
                                         const RegionalSettings &settings, int referenceYear)
{
    const std::optional<CalendarUnit> unit = CalendarUnitFromText(unitText);
    const std::optional<Moment> startMoment = MomentFromText(start, settings, referenceYear);
    const std::optional<Moment> endMoment = MomentFromText(end, settings, referenceYear);
    if (!unit || !startMoment || !endMoment)
        return std::nullopt;
    return CalendarDifference(*unit, *startMoment, *endMoment);
}

} // namespace Countdown

// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "countdown_refresh.h"

#include "calendar_difference.h"
#include "figure_text.h"

namespace Countdown {

namespace {

const MomentReader &ReaderFor(CountdownWindow &window, const RegionalSettings &settings)
{
    if (!window.momentReader || !window.momentReader->IsFor(settings))
        window.momentReader.emplace(settings);
    return *window.momentReader;
}

} // namespace

void RefreshWindow(CountdownWindow &window, const Clock &clock, const RegionalSettings &settings)
{
    // One sample for both date and time: two reads would pair the old date
    // with the new day's time when midnight falls between them.
    const QDateTime now = clock();
    const QDate date = now.date();
    // A copy, so that it lasts this refresh even if one nested in a message box replaces the kept one.
    const MomentReader reader = ReaderFor(window, settings);
    window.today = reader.MomentText(date, now.time());
    window.orlavoday = TargetMomentText.toString();
    window.SetLabelText(LabelName::lToday, window.today);

    const std::optional<Moment> start = reader.MomentFromText(window.today, date.year());
    if (!start) {
        window.ReportUnreadableMoment(window.today, settings.locale.name());
        return;
    }
    const std::optional<Moment> target = reader.MomentFromText(window.orlavoday, date.year());
    if (!target) {
        window.ReportUnreadableMoment(window.orlavoday, settings.locale.name());
        return;
    }
    const auto figure = [&](CalendarUnit unit, QStringView pattern) {
        return FormatFigure(CalendarDifference(unit, *start, *target), pattern, settings);
    };

    window.SetLabelText(LabelName::lSeconds, figure(CalendarUnit::Second, HeadlinePattern));
    window.SetLabelText(LabelName::sSeconds, figure(CalendarUnit::Second, FigurePattern));
    window.SetLabelText(LabelName::sMinutes, figure(CalendarUnit::Minute, FigurePattern));
    window.SetLabelText(LabelName::sHours, figure(CalendarUnit::Hour, FigurePattern));
    window.SetLabelText(LabelName::sDays, figure(CalendarUnit::Day, FigurePattern));
    window.SetLabelText(LabelName::sMonths, figure(CalendarUnit::Month, FigurePattern));
    window.SetTimerPeriod(1000);

    // The test reads the figure as shown, so what the user sees decides.
    if (LeadingNumber(window.LabelText(LabelName::sSeconds)) > 0)
        return;
    window.AnnounceArrival();
}

} // namespace Countdown

// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "moment_text.h"
#include "regional_settings.h"

#include <QDateTime>
#include <QString>
#include <QStringView>
#include <functional>
#include <optional>

namespace Countdown {

inline constexpr QStringView TargetMomentText = u"01/01/2000 00:00:00";

// The names of the labels that a refresh writes, in the order it writes them.
namespace LabelName {
inline constexpr QStringView lToday = u"lToday";
inline constexpr QStringView lSeconds = u"lSeconds";
inline constexpr QStringView sSeconds = u"sSeconds";
inline constexpr QStringView sMinutes = u"sMinutes";
inline constexpr QStringView sHours = u"sHours";
inline constexpr QStringView sDays = u"sDays";
inline constexpr QStringView sMonths = u"sMonths";
} // namespace LabelName

// What the countdown needs of the window that shows it.
class CountdownWindow {
public:
    virtual ~CountdownWindow() = default;

    // The current moment as text at the last refresh, and the target as text.
    QString today;
    QString orlavoday;
    // The reader of the last refresh's formats, kept until the settings change.
    std::optional<MomentReader> momentReader;

    virtual void SetLabelText(QStringView labelName, const QString &text) = 0;
    virtual QString LabelText(QStringView labelName) const = 0;
    virtual void SetTimerPeriod(int milliseconds) = 0;

    // The target is reached: the window makes its announcement and ends the program.
    virtual void AnnounceArrival() = 0;
    // `text` did not read back as a moment under the locale named `localeName`;
    // the window shows no figures from it and ends the program.
    virtual void ReportUnreadableMoment(const QString &text, const QString &localeName) = 0;
};

using Clock = std::function<QDateTime()>;

// Samples the clock once, writes the current moment and the distance to the
// target into the window's labels, keeps the one-second timer going and
// announces the arrival once the seconds figure is no longer above zero.
void RefreshWindow(CountdownWindow &window, const Clock &clock, const RegionalSettings &settings);

} // namespace Countdown

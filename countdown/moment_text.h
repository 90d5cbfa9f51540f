// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "moment.h"
#include "regional_settings.h"

#include <QString>
#include <memory>
#include <optional>

namespace Countdown {

// Writes a moment as text under the user's settings and reads such texts back.
//
// Why not QLocale::toDateTime: in Qt 6.4 it reads back its own texts in only
// 415 of the 624 locales Qt knows, and the target text "01/01/2000 00:00:00"
// in 163. So the reading is our own (moment_reading/): a format reader that
// follows the settings' formats field by field and reads every locale's own
// texts, and a number reader for texts in plain numbers such as the target
// text. Both are tested over every locale; keep them.
//
// A reader is built once for a set of formats, as parsing them and collecting
// the locale's month and day names costs many times a read; a refresh keeps
// it until the settings change.
class MomentReader {
public:
    explicit MomentReader(const RegionalSettings &settings);

    // Whether `settings` have the locale and formats this reader was built for.
    bool IsFor(const RegionalSettings &settings) const;

    // The date in the short-date format (or, in another calendar than the
    // Gregorian one, as ICU writes it in that calendar), one blank, the time
    // of day in the long time format less its time-zone field and with
    // CLDR's day periods written as AM/PM; the time is written at midnight too.
    QString MomentText(QDate date, QTime time) const;

    // Reads a date-and-time text back into a Moment: every text MomentText
    // makes, in the settings' calendar, and any text in plain numbers such
    // as "01/01/2000 00:00:00", always Gregorian. A two-digit year is the
    // one nearest to (Gregorian) `referenceYear`. Nothing when the text
    // names no moment.
    std::optional<Moment> MomentFromText(QStringView text, int referenceYear) const;

private:
    struct Formats;
    QLocale m_locale;
    QString m_shortDateFormat;
    QString m_longTimeFormat;
    QString m_calendar;
    QLocale m_calendarLocale;
    std::shared_ptr<const Formats> m_formats;
};

} // namespace Countdown

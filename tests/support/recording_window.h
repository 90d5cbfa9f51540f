// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "countdown_refresh.h"

#include <QHash>
#include <QList>
#include <QStringList>

namespace TestSupport {

// A window that records what refreshes do to it.
class RecordingWindow : public Countdown::CountdownWindow {
public:
    // Keeps every write in order, repeats included, while labels holds just the latest text of
    // each label.
    QList<QString> writeOrder;
    QHash<QString, QString> labels;
    int timerPeriod = 0;
    int arrivals = 0;
    // Stays null until a report comes; the report's second argument is not kept.
    QString unreadableText;

    void SetLabelText(QStringView labelName, const QString &text) override
    {
        writeOrder.append(labelName.toString());
        labels.insert(labelName.toString(), text);
    }
    // A label not yet written reads as a null string, and asking for it adds no entry to labels.
    QString LabelText(QStringView labelName) const override { return labels.value(labelName.toString()); }
    void SetTimerPeriod(int milliseconds) override { timerPeriod = milliseconds; }
    void AnnounceArrival() override { ++arrivals; }
    void ReportUnreadableMoment(const QString &text, const QString &) override { unreadableText = text; }

    // lSeconds, then the five figure lines.
    QStringList Figures() const
    {
        using namespace Countdown::LabelName;
        // Has six entries even before the first refresh, because unwritten labels give null
        // strings.
        return {LabelText(lSeconds), LabelText(sSeconds), LabelText(sMinutes),
                LabelText(sHours),   LabelText(sDays),    LabelText(sMonths)};
    }
};

} // namespace TestSupport

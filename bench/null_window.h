// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "countdown_refresh.h"

// A window that keeps only the last text it was given, so that a benchmark
// times the refresh and nothing of a window's.
class NullWindow : public Countdown::CountdownWindow {
public:
    void SetLabelText(QStringView, const QString &text) override { m_last = text; }
    QString LabelText(QStringView) const override { return m_last; }
    void SetTimerPeriod(int) override {}
    void AnnounceArrival() override {}
    void ReportUnreadableMoment(const QString &, const QString &) override {}

private:
    QString m_last;
};

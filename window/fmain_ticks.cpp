// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

// How the window follows the clock: Timer1's ticks, the refresh they run and
// the labels it writes.

#include "fmain.h"

#include "figure_text.h"
#include "fitted_label.h"
#include "tick_schedule.h"
#include "window_accessibility.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>

void fMain::Timer1_Timer()
{
    // Armed for the whole second, a tick can still find the wall clock in
    // the second before, when the clock was set back a little meanwhile: that
    // second's figures are on the screen already, so only wait out its rest.
    const qint64 now = m_clock().toMSecsSinceEpoch();
    if (Countdown::TickIsEarly(now, m_tickDueMs, m_timerPeriod)) {
        Timer1->start(int(m_tickDueMs - now), m_tickDueMs);
        return;
    }
    RefreshCountdown();
    if (HasEnded())
        return;
    PaintChangesNow();
    // Armed again once the pixels are out: a Qt timer rounds the wait up to
    // whole milliseconds from when the event loop next waits, so the
    // refresh's own arming would let the paint's fraction of a millisecond
    // push the next tick past the second.
    ArmTimer1();
}

void fMain::PaintChangesNow()
{
    // The labels whose text changed have asked for a paint, which Qt would
    // deliver only after the event loop turns; deliver it now. It paints just
    // those labels, and the backing store's flush sends their pixels over the
    // X connection at once.
    QCoreApplication::sendPostedEvents(this, QEvent::UpdateRequest);
}

void fMain::RefreshCountdown()
{
    if (HasEnded())
        return;
    const Countdown::RegionalSettings settings = m_settings();
    // The date line reads in the direction of its formats' language, which
    // need not be the window's: Persian digits and slashes alone would read
    // left to right, the time before the date.
    static_cast<FittedLabel *>(lToday)->SetTextDirection(settings.textDirection);
    Countdown::RefreshWindow(*this, m_clock, settings);
    AnnounceLastSeconds();
}

void fMain::AnnounceLastSeconds()
{
    // The last ten seconds are said as they come, each once, in the words a
    // screen reader hears for the figure; the arrival message says the rest.
    const QString shown = sSeconds->text();
    const double left = Countdown::LeadingNumber(shown);
    if (left < 1 || left > LastSecondsAnnounced || left == m_lastSecondAnnounced)
        return;
    m_lastSecondAnnounced = left;
    Announce(lSeconds, Countdown::SpokenFigure(shown));
}

void fMain::SetLabelText(QStringView labelName, const QString &text)
{
    m_labelsByName.value(labelName.toString())->SetText(text);
}

QString fMain::LabelText(QStringView labelName) const
{
    return m_labelsByName.value(labelName.toString())->text();
}

void fMain::SetTimerPeriod(int milliseconds)
{
    m_timerPeriod = milliseconds;
    ArmTimer1();
}

void fMain::ArmTimer1()
{
    if (m_timerPeriod <= 0) {
        Timer1->stop();
        return;
    }
    // Setting the period again keeps the phase: every tick is due on a whole
    // multiple of the period on the wall clock, which also catches up with
    // clock changes and resume from suspend within one period. The timer
    // never fires before its due moment, so the tick lands on the second,
    // not before it.
    const qint64 now = m_clock().toMSecsSinceEpoch();
    m_tickDueMs = Countdown::NextTickAt(now, m_timerPeriod);
    Timer1->start(int(m_tickDueMs - now), m_tickDueMs);
}

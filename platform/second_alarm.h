// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QtGlobal>

class QSocketNotifier;
class QTimer;

// Wakes the window once, when a wait is over: the window's Timer1.
//
// Qt's timers count whole milliseconds, round the wait up and sleep in
// poll(), which Linux lets run up to 0.1 % long, so a one-second tick would
// land a millisecond or so after the second. On the system's clock under
// Linux the wait is a kernel timer instead, aimed to the nanosecond at the
// wall-clock moment it is for; the event loop sleeps on its descriptor with
// no timeout of its own. Elsewhere, and on a clock a test brings, it is a
// QTimer. Where the kernel will not make or set its timer (a sandbox may
// refuse it), the wait is a QTimer from then on, aimed at the wall-clock
// moment as closely as whole milliseconds allow.
class SecondAlarm : public QObject {
    Q_OBJECT

public:
    enum class Aim {
        Wait,      // the wait in milliseconds, as given
        WallClock, // the system wall clock's due moment, where it can
    };

    explicit SecondAlarm(Aim aim, QObject *parent = nullptr);
    ~SecondAlarm() override;

    // Wakes once, `milliseconds` from now; starting again replaces the wait.
    void start(int milliseconds);
    // The same, for the wall clock's moment `dueMs` (milliseconds since the
    // epoch), which lies `milliseconds` ahead by the caller's reading.
    void start(int milliseconds, qint64 dueMs);
    void stop();
    bool isActive() const;
    // The wait it was last given, in milliseconds.
    int interval() const { return m_interval; }
    // Whether the wait is the kernel timer, rather than a QTimer.
    bool UsesKernelTimer() const { return m_timerFd >= 0; }

signals:
    void timeout();

private:
    void UseQtTimer();
    void StartQtTimer(int milliseconds, qint64 dueMs);
    bool ArmKernelTimer(qint64 nanoseconds);
    bool SetKernelTimer(qint64 nanoseconds); // 0 disarms; false when refused
    enum class KernelTimerCall { Create, Set };
    void KernelTimerRefused(KernelTimerCall call);
    void KernelTimerFired();

    Aim m_aim;
    int m_interval = 0;
    QTimer *m_timer = nullptr; // the portable path, and the fallback
    int m_timerFd = -1;        // the Linux path, while in use
    QSocketNotifier *m_notifier = nullptr;
    bool m_kernelTimerArmed = false;
};

// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "second_alarm.h"

#include <QDateTime>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

#ifdef Q_OS_LINUX
#include <cstdint>
#include <sys/timerfd.h>
#include <unistd.h>
#endif

namespace {

constexpr qint64 NanosecondsPerMs = 1'000'000;

// The wall clock to the nanosecond where the system has it. The caller's
// reading was whole milliseconds; this one has what that reading dropped.
// libfaketime fakes both alike.
qint64 WallClockNs()
{
#ifdef Q_OS_UNIX
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
#else
    return QDateTime::currentMSecsSinceEpoch() * NanosecondsPerMs;
#endif
}

} // namespace

SecondAlarm::SecondAlarm(Aim aim, QObject *parent) : QObject(parent), m_aim(aim)
{
#ifdef Q_OS_LINUX
    if (aim == Aim::WallClock) {
        // Relative on the monotonic clock: a timer on the wall clock would
        // wait as long as the clock was set back, and under libfaketime it
        // would need the faked moment translated.
        m_timerFd = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
        if (m_timerFd < 0) {
            KernelTimerRefused(KernelTimerCall::Create);
            return;
        }
        m_notifier = new QSocketNotifier(qintptr(m_timerFd), QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &SecondAlarm::KernelTimerFired);
        return;
    }
#endif
    UseQtTimer();
}

SecondAlarm::~SecondAlarm()
{
    delete m_notifier; // before the descriptor it watches
#ifdef Q_OS_LINUX
    if (m_timerFd >= 0)
        close(m_timerFd);
#endif
}

void SecondAlarm::UseQtTimer()
{
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &SecondAlarm::timeout);
}

void SecondAlarm::start(int milliseconds)
{
    m_interval = milliseconds;
    if (UsesKernelTimer() && ArmKernelTimer(qint64(milliseconds) * NanosecondsPerMs))
        return;
    m_timer->start(milliseconds);
}

void SecondAlarm::start(int milliseconds, qint64 dueMs)
{
    if (m_aim != Aim::WallClock) {
        start(milliseconds);
        return;
    }
    m_interval = milliseconds;
    const qint64 waitNs = dueMs * NanosecondsPerMs - WallClockNs();
    if (UsesKernelTimer() && ArmKernelTimer(waitNs))
        return;
    // Rounded up to whole milliseconds, so that it never wakes before the moment.
    m_timer->start(int(std::max<qint64>(0, (waitNs + NanosecondsPerMs - 1) / NanosecondsPerMs)));
}

void SecondAlarm::stop()
{
    if (UsesKernelTimer() && SetKernelTimer(0))
        return;
    m_timer->stop();
}

bool SecondAlarm::isActive() const
{
    return UsesKernelTimer() ? m_kernelTimerArmed : m_timer->isActive();
}

bool SecondAlarm::ArmKernelTimer(qint64 nanoseconds)
{
    // A moment already past is due at once, not never: zero would disarm.
    return SetKernelTimer(std::max<qint64>(nanoseconds, 1));
}

bool SecondAlarm::SetKernelTimer([[maybe_unused]] qint64 nanoseconds)
{
#ifdef Q_OS_LINUX
    // Setting it also clears an expiry the event loop has not read yet.
    itimerspec wait{};
    wait.it_value.tv_sec = time_t(nanoseconds / 1'000'000'000);
    wait.it_value.tv_nsec = long(nanoseconds % 1'000'000'000);
    if (timerfd_settime(m_timerFd, 0, &wait, nullptr) != 0) {
        KernelTimerRefused(KernelTimerCall::Set);
        return false;
    }
    m_kernelTimerArmed = nanoseconds > 0;
    return true;
#else
    return false;
#endif
}

void SecondAlarm::KernelTimerRefused(KernelTimerCall call)
{
    const QString reason = QString::fromLocal8Bit(std::strerror(errno));
    QString line;
    if (call == KernelTimerCall::Create) {
        //: Written to standard error when the system refuses the program a timer of its own (in a sandbox,
        //: say); %1 is the system's reason, in the system's words (such as "Operation not permitted")
        line = tr("the kernel will not create a timer (%1); ticking on a Qt timer from now on");
    } else {
        //: As "the kernel will not create a timer (%1)...", for the timer it made but will not set (arm or stop)
        line = tr("the kernel will not set a timer (%1); ticking on a Qt timer from now on");
    }
    qWarning("SecondAlarm: %s", qUtf8Printable(line.arg(reason)));
    delete m_notifier;
    m_notifier = nullptr;
#ifdef Q_OS_LINUX
    // Closed, a timer that may still be armed can no longer wake anyone.
    if (m_timerFd >= 0)
        close(m_timerFd);
#endif
    m_timerFd = -1;
    m_kernelTimerArmed = false;
    UseQtTimer();
}

void SecondAlarm::KernelTimerFired()
{
#ifdef Q_OS_LINUX
    std::uint64_t expiries = 0;
    // Nothing to read when the timer was stopped or armed again after the
    // event loop saw it expire: that wake is not due any more.
    if (read(m_timerFd, &expiries, sizeof expiries) != ssize_t(sizeof expiries))
        return;
    m_kernelTimerArmed = false;
    emit timeout();
#endif
}

#include "second_alarm.h"

#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <cstring>
#include <cstdint>
#include <ctime>
#include <sys/timerfd.h>
#include <unistd.h>
#endif

namespace {

constexpr qint64 NanosecondsPerMs = 1'000'000;

} // namespace

SecondAlarm::SecondAlarm(Aim aim, QObject *parent) : QObject(parent)
{
#ifdef Q_OS_LINUX
    if (aim == Aim::WallClock) {
        // Relative on the monotonic clock: a timer on the wall clock would
        // wait as long as the clock was set back, and under libfaketime it
        // would need the faked moment translated.
        m_timerFd = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
        if (m_timerFd >= 0) {
            m_notifier = new QSocketNotifier(qintptr(m_timerFd), QSocketNotifier::Read, this);
            connect(m_notifier, &QSocketNotifier::activated, this, &SecondAlarm::KernelTimerFired);
            return;
        }
        qWarning("SecondAlarm: no kernel timer (%s); ticking on a Qt timer", std::strerror(errno));
    }
#else
    Q_UNUSED(aim);
#endif
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &SecondAlarm::timeout);
}

SecondAlarm::~SecondAlarm()
{
    delete m_notifier;  // before the descriptor it watches
#ifdef Q_OS_LINUX
    if (m_timerFd >= 0)
        close(m_timerFd);
#endif
}

void SecondAlarm::start(int milliseconds)
{
    m_interval = milliseconds;
    if (m_timer)
        m_timer->start(milliseconds);
    else
        ArmKernelTimer(qint64(milliseconds) * NanosecondsPerMs);
}

void SecondAlarm::start(int milliseconds, qint64 dueMs)
{
#ifdef Q_OS_LINUX
    if (!m_timer) {
        m_interval = milliseconds;
        // The caller's reading of the clock was whole milliseconds; this one
        // has the nanoseconds that reading dropped. libfaketime fakes them
        // alike.
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        const qint64 nowNs = qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
        ArmKernelTimer(dueMs * NanosecondsPerMs - nowNs);
        return;
    }
#else
    Q_UNUSED(dueMs);
#endif
    start(milliseconds);
}

void SecondAlarm::stop()
{
    if (m_timer)
        m_timer->stop();
    else
        SetKernelTimer(0);
}

bool SecondAlarm::isActive() const
{
    return m_timer ? m_timer->isActive() : m_kernelTimerArmed;
}

void SecondAlarm::ArmKernelTimer(qint64 nanoseconds)
{
    // A moment already past is due at once, not never: zero would disarm.
    SetKernelTimer(std::max<qint64>(nanoseconds, 1));
}

void SecondAlarm::SetKernelTimer([[maybe_unused]] qint64 nanoseconds)
{
#ifdef Q_OS_LINUX
    // Setting it also clears an expiry the event loop has not read yet.
    itimerspec wait{};
    wait.it_value.tv_sec = time_t(nanoseconds / 1'000'000'000);
    wait.it_value.tv_nsec = long(nanoseconds % 1'000'000'000);
    if (timerfd_settime(m_timerFd, 0, &wait, nullptr) != 0)
        qWarning("SecondAlarm: cannot set the kernel timer (%s)", std::strerror(errno));
    m_kernelTimerArmed = nanoseconds > 0;
#endif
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

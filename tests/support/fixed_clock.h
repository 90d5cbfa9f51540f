// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <memory>

namespace TestSupport {

// 14 April 1998, 11:17:13: the moment whose figures are worked out by hand.
inline const QDateTime WorkedExample({1998, 4, 14}, {11, 17, 13});

// A clock that stands at the moment the test sets. Copies share that moment,
// so a test can move the clock that a window already reads; it passes
// wherever a Countdown::Clock is asked for.
class FixedClock {
public:
    explicit FixedClock(const QDateTime &now = WorkedExample) : m_now(std::make_shared<QDateTime>(now)) {}

    void SetTo(const QDateTime &now) { *m_now = now; }
    QDateTime operator()() const { return *m_now; }

private:
    std::shared_ptr<QDateTime> m_now;
};

} // namespace TestSupport

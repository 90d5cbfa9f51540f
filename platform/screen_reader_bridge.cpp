// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screen_reader_bridge.h"

#include <QAccessible>
#include <QEventLoop>
#include <QTimer>

namespace {

// Ends the wait once Qt's bridge is active; the loop returns after the
// bridge has registered the program with the accessibility bus.
class BridgeActivation : public QAccessible::ActivationObserver {
public:
    explicit BridgeActivation(QEventLoop &loop) : m_loop(loop) { QAccessible::installActivationObserver(this); }
    ~BridgeActivation() override { QAccessible::removeActivationObserver(this); }
    BridgeActivation(const BridgeActivation &) = delete;
    BridgeActivation &operator=(const BridgeActivation &) = delete;

    void accessibilityActiveChanged(bool active) override
    {
        if (active)
            m_loop.quit();
    }

private:
    QEventLoop &m_loop;
};

} // namespace

void AwaitScreenReaderBridge(std::chrono::milliseconds limit)
{
    QEventLoop loop;
    const BridgeActivation activation(loop);
    // Asking also makes the bridge, where no widget has yet. It can only
    // become active as the loop below runs.
    if (QAccessible::isActive())
        return;
    QTimer::singleShot(limit, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

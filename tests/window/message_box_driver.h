// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

// Waits, from inside the event loop of whatever is about to open a message
// box, for that box to appear; then lets `inspect` look at it and dismisses it.
// Returns a flag that tells whether the box was seen.
inline std::shared_ptr<bool> WhenMessageBoxOpens(std::function<void(QMessageBox *)> inspect)
{
    auto seen = std::make_shared<bool>(false);
    auto *poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, seen, inspect] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        *seen = true;
        inspect(box);
        box->button(QMessageBox::Ok)->click();
    });
    poll->start();
    return seen;
}

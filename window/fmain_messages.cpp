// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's messages: About, the arrival that ends the count, and the
// moment it cannot read; and the end of the program.

#include "fmain.h"

#include "messages.h"
#include "wayland_activation.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <memory>

void fMain::cmdAbout_Click()
{
    TakeEveryIconSize();
    const std::unique_ptr<QMessageBox> about(CreateAboutMessage(this));
    about->exec();
    RefreshCountdown();
}

void fMain::AnnounceArrival()
{
    // Ticks go on inside the message's own event loop; each after the target
    // comes here again, and one message is all the user should get.
    if (m_state != State::Counting)
        return;
    m_state = State::Arriving;
    // On Wayland the message may take the focus only with a token asked for
    // while this window still has it.
    const QByteArray activationToken = ActivationTokenFrom(this);
    hide();
    TakeEveryIconSize();
    const std::unique_ptr<QMessageBox> arrival(CreateArrivalMessage());
    // Where stay-on-top does not hold (Wayland), the message asks for the eye.
    arrival->show();
    ActivateWithToken(arrival.get(), activationToken);
    arrival->activateWindow();
    QApplication::alert(arrival.get());
    arrival->exec();
    EndProgram(State::Arrived);
}

void fMain::ReportUnreadableMoment(const QString &text, const QString &localeName)
{
    qCritical("%s", qUtf8Printable(UnreadableMomentText(text, localeName)));
    hide();
    TakeEveryIconSize();
    const std::unique_ptr<QMessageBox> message(CreateUnreadableMomentMessage(text, localeName));
    message->exec();
    EndProgram(State::Unreadable);
}

void fMain::EndProgram(State end)
{
    m_state = end;
    Timer1->stop();
    // Leaves every event loop, also a message box's; before the main loop
    // has started, the caller of Form_Load sees HasEnded().
    QCoreApplication::exit(ExitCode());
}

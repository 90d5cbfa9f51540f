// SPDX-FileCopyrightText: 2026 Pellmoor
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringView>

class QMessageBox;
class QWidget;

// The maker's contact address, the last line of both messages. It lies in a
// reserved domain, so that it never reaches a real mailbox.
inline constexpr QStringView ContactAddress = u"orlavo@pellmoor.example";

QString AboutMessageText();
QString ArrivalMessageText();
// Why the program cannot count: `text` did not read back under `localeName`.
QString UnreadableMomentText(const QString &text, const QString &localeName);

// The About message, modal to the program's windows; `parent` is the window.
QMessageBox *CreateAboutMessage(QWidget *parent);
// The arrival message, above the windows of every program.
QMessageBox *CreateArrivalMessage();
// The stop message of a moment that cannot be read back.
QMessageBox *CreateUnreadableMomentMessage(const QString &text, const QString &localeName);
